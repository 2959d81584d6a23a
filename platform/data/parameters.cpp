/*
 * Keeps a command's parameters in the order they were appended, which is the order their values
 * are bound in. Lookup and removal share one search by name or index, so both fail in the same
 * way.
 */
#include "data/parameters.h"

#include "repository/database/errors.h"
#include "repository/dataservices/variantvalues.h"

namespace data {

void Parameters::append(com::Ptr<Parameter> parameter) {
    if (!parameter)
        throw com::Error(kErrWrongArguments, QStringLiteral("ADODB.Parameters"), QStringLiteral("No parameter to append."));
    m_items.push_back(std::move(parameter));
}

// A string is only ever a name, so "0" does not mean the first parameter. With duplicate names the
// first one wins.
size_t Parameters::position(const com::Variant& index) const {
    const com::Variant& key = index.value();
    if (key.isString()) {
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i]->name().compare(key.toString(), Qt::CaseInsensitive) == 0)
                return i;
    } else if (key.isNumeric()) {
        const int32_t i = key.toLong();
        // The sign is tested first, because a negative index cast to size_t would become a huge
        // number.
        if (i >= 0 && size_t(i) < m_items.size())
            return size_t(i);
    }
    throw repository::DbError(repository::dberr::ItemNotFound,
                              QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."),
                              QStringLiteral("ADODB.Parameters"));
}

com::Ptr<Parameter> Parameters::item(const com::Variant& index) const { return m_items[position(index)]; }

// The search throws before anything is erased. Later parameters move down one index.
void Parameters::remove(const com::Variant& index) { m_items.erase(m_items.begin() + ptrdiff_t(position(index))); }

// Element i belongs to the i-th marker, so the result has one entry per parameter, in order.
std::vector<QVariant> Parameters::values() const {
    std::vector<QVariant> result;
    result.reserve(m_items.size());
    for (const com::Ptr<Parameter>& p : m_items)
        result.push_back(repository::toDbValue(p->value()));
    return result;
}

const com::DispatchTable& Parameters::dispatchTable() {
    static const auto table = com::DispatchTable::of<Parameters>(QStringLiteral("Parameters"))
        .get("Item", &Parameters::item, com::kDispIdValue)
        .get("Count", &Parameters::count)
        .method("Append", &Parameters::append)
        .method("Delete", &Parameters::remove)
        .method("Refresh", &Parameters::refresh);
    return table;
}

}  // namespace data
