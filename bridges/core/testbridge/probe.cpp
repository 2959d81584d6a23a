#include "probe.h"

#include "com/enumerator.h"
#include "com/error.h"

#include <stdexcept>

namespace bridgetest {

const com::DispatchTable& Other::dispatchTable() {
    static const auto table = com::DispatchTable::of<Other>(QStringLiteral("Other")).get("Name", &Other::name);
    return table;
}

void Probe::replace(com::Ptr<com::Dispatchable>& object, bool keep) const {
    if (!keep)
        object = com::Ptr<com::Dispatchable>(com::makeObject<Other>());
}

com::SafeArray Probe::bytes() const { return com::SafeArray::fromList({uint8_t(1), uint8_t(0), uint8_t(255)}, com::VarType::Byte); }

com::SafeArray Probe::names() const { return com::SafeArray::fromList({u"a", QString(), u""}, com::VarType::String); }

com::SafeArray Probe::keys() const {
    com::SafeArray table(com::VarType::Variant, {{1, 2}, {0, 2}});
    for (int32_t column = 1; column <= 2; ++column)
        for (int32_t row = 0; row <= 2; ++row)
            table.put({column, row}, com::Variant(column * 10 + row));
    return table;
}

void Probe::appendByte(com::Variant& bytes) const {
    std::vector<com::Variant> values;
    if (bytes.isArray())
        for (const com::Variant& b : bytes.toArray().values())
            values.push_back(b);
    values.push_back(com::Variant(uint8_t(7)));
    bytes = com::Variant(com::SafeArray::fromVector(std::move(values), com::VarType::Byte));
}

com::Variant Probe::newEnum() const {
    return com::Variant(com::makeObject<com::VariantEnumerator>(
        std::vector<com::Variant>{com::Variant(u"x"), com::Variant(int32_t(2)), com::Variant(m_child)}));
}

com::Variant Probe::badEnum() const { return com::Variant(m_child); }

void Probe::fail(int32_t number, const QString& source, const QString& description) const {
    throw com::Error(number, source, description);
}

void Probe::failAfter(QString& text) const {
    text = QStringLiteral("changed");
    throw com::Error(com::E_FAIL, QStringLiteral("Probe"), QStringLiteral("failed after a change"));
}

void Probe::crash() const { throw std::runtime_error("not a COM error"); }

const com::DispatchTable& ReorderedProbe::dispatchTable() {
    static const auto table = com::DispatchTable::of<ReorderedProbe>(QStringLiteral("ReorderedProbe"))
                                  .get("Key", &ReorderedProbe::key)
                                  .get("Name", &ReorderedProbe::name);
    return table;
}

const com::DispatchTable& Probe::dispatchTable() {
    static const auto table = com::DispatchTable::of<Probe>(QStringLiteral("Probe"))
        .get("Name", &Probe::name)
        .let("Name", &Probe::setName)
        .get("Key", &Probe::key)
        .get("Flag", &Probe::flag)
        .let("Flag", &Probe::setFlag)
        .method("Echo", &Probe::echo)
        .method("IsNullText", &Probe::isNullText)
        .method("Append", &Probe::append)
        .method("Increment", &Probe::increment)
        .method("Twice", &Probe::twice)
        .method("Toggle", &Probe::toggle)
        .method("Replace", &Probe::replace)
        .get("Child", &Probe::child)
        .get("Value", &Probe::value)
        .let("Value", &Probe::setValue)
        .method("SwapValue", &Probe::swapValue)
        .get("Bytes", &Probe::bytes)
        .get("Names", &Probe::names)
        .get("Keys", &Probe::keys)
        .method("AppendByte", &Probe::appendByte)
        .method("NewEnum", &Probe::newEnum)
        .method("BadEnum", &Probe::badEnum)
        .method("Fail", &Probe::fail)
        .method("FailAfter", &Probe::failAfter)
        .method("Crash", &Probe::crash);
    return table;
}

}  // namespace bridgetest
