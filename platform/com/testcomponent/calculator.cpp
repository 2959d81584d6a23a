/*
 * Implements a small Automation object and the table through which callers reach its methods by
 * name. Caption is registered under kDispIdValue, which makes it the default member.
 */
#include "calculator.h"

#include "com/numbertext.h"

namespace comtest {

// Summed as double, since 2147483647 + 1 would overflow int32_t before com::toLong could check the
// range.
int32_t Calculator::add(int32_t a, int32_t b) const { return com::toLong(double(a) + double(b)); }

bool Calculator::increment(int32_t& value, com::Optional<int32_t> step) {
    // An omitted step counts as 1. If the conversion throws, value keeps its old content.
    value = com::toLong(double(value) + step.value_or(1));
    return !step.has_value();
}

void Calculator::swap(com::Variant& a, com::Variant& b) { std::swap(a, b); }

QString Calculator::describe(const com::Variant& value) const {
    return value.isMissing() ? QStringLiteral("missing") : value.toString();
}

void Calculator::fail(int32_t number, const QString& source, const QString& description) {
    throw com::Error(number, source, description);
}

const com::DispatchTable& Calculator::dispatchTable() {
    // Built once, on the first call, and shared by later ones.
    static const auto table = com::DispatchTable::of<Calculator>(QStringLiteral("Calculator"))
        .method("Add", &Calculator::add)
        .method("Increment", &Calculator::increment)
        .method("Swap", &Calculator::swap)
        .method("Describe", &Calculator::describe)
        .method("Fail", &Calculator::fail)
        .get("Caption", &Calculator::caption, com::kDispIdValue)
        .let("Caption", &Calculator::setCaption)
        .get("Owner", &Calculator::owner)
        .set("Owner", &Calculator::setOwner);
    return table;
}

}  // namespace comtest
