/*
 * Reads the registry through one RegUtil object that remembers its current hive and path. open
 * sets both, and the GetValue or EnumValues call that follows works on that key, so open has to
 * come first. value turns a com::Error into an empty string, while values lets it reach the
 * caller.
 */
#include "registryreader.h"

#include "com/activation.h"
#include "com/error.h"
#include "vb/collection.h"

namespace vlwebcreateproj {

RegistryReader::RegistryReader() : m_regUtil(com::createObject(u"VlGeneralServices.RegUtil")) {}

void RegistryReader::open(int32_t hive, const QString& key, int32_t access) {
    m_regUtil.call("SetCurrHive", hive);
    m_regUtil.call("SetCurrPathWithAccess", key, access);
}

QString RegistryReader::value(int32_t hive, const QString& key, const QString& valueName, int32_t access) {
    try {
        open(hive, key, access);
        const com::LateBound regValue(com::createObject(u"VlGeneralServices.RegValue"));
        regValue.let("ValueName", valueName);
        // GetValue fills the RegValue object it is handed, so the data is read back through
        // regValue afterwards.
        com::Variant argument = regValue.variant();
        if (m_regUtil.call("GetValue", com::Variant::byRef(argument)).toBool())
            return regValue.get("Value").toString();
    } catch (const com::Error&) {
    }
    return {};
}

std::vector<std::pair<QString, QString>> RegistryReader::values(int32_t hive, const QString& key, int32_t access) {
    open(hive, key, access);
    com::Variant listed{com::Ptr<com::Dispatchable>(vb::Collection::create())};
    m_regUtil.call("EnumValues", com::Variant::byRef(listed));
    std::vector<std::pair<QString, QString>> result;
    const com::LateBound collection = com::LateBound::of(listed);
    // Item counts from 1. An empty holder gives n = 0 and so an empty list.
    for (int32_t i = 1, n = collection ? collection.get("Count").toLong() : 0; i <= n; ++i) {
        const com::LateBound regValue = collection.object("Item", i);
        result.emplace_back(regValue.get("ValueName").toString(), regValue.get("Value").toString());
    }
    return result;
}

}  // namespace vlwebcreateproj
