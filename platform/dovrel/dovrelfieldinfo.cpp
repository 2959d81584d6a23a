/*
 * Converts between lists of texts and the variants automation callers exchange, and publishes a
 * field's value through them. textArray and textsOf mirror each other: a and b become a string
 * array and come back as the same two texts, and an empty list becomes Empty and comes back empty.
 */
#include "dovrel/dovrelfieldinfo.h"

#include "com/safearray.h"

namespace dovrel {

com::Variant textArray(const QStringList& texts) {
    if (texts.isEmpty())
        return com::Variant();
    std::vector<com::Variant> elements;
    for (const QString& t : texts)
        elements.emplace_back(t);
    return com::Variant(com::SafeArray::fromVector(std::move(elements), com::VarType::String));
}

QStringList textsOf(const com::Variant& v) {
    const com::Variant& value = v.value();
    // A single value gives a list of one, while Empty and Null give no texts at all.
    if (!value.isArray())
        return value.isEmpty() || value.isNull() ? QStringList() : QStringList{value.toString()};
    QStringList texts;
    for (const com::Variant& element : value.toArray().values())
        texts.append(element.toString());
    return texts;
}

com::Variant DovrelFieldInfo::getValueAsList() const { return textArray(m_values); }

const com::DispatchTable& DovrelFieldInfo::dispatchTable() {
    static const auto table = com::DispatchTable::of<DovrelFieldInfo>(QStringLiteral("DovrelFieldInfo"))
        .method("GetValue", &DovrelFieldInfo::getValue, 1)
        .method("GetValueAsList", &DovrelFieldInfo::getValueAsList, 2)
        .method("GetName", &DovrelFieldInfo::getName, 3);
    return table;
}

}  // namespace dovrel
