/*
 * Holds parsed settings in a dictionary that callers may edit, and writes them back as text. The
 * text is built from the dictionary's present content on each call, so later edits show up in it.
 */
#include "repository/generalservices/veltratoolsresult.h"

#include "scripting/dictionary.h"

namespace repository {

VeltraToolsResult::VeltraToolsResult(const PropertySettings& settings) {
    const auto dictionary = com::makeObject<scripting::Dictionary>();
    for (const auto& [name, value] : settings)
        dictionary->setItem(com::Variant(name), value);  // a name given twice: the later value
    m_settings = dictionary;
}

QString VeltraToolsResult::settingsText() const {
    PropertySettings settings;
    // The dictionary is kept as a plain Dispatchable, so its members are called by name.
    const com::SafeArray keys = com::callMethod(*m_settings, com::MemberName("Keys")).toArray();
    for (int64_t i = 0; i < keys.elementCount(); ++i) {
        // The index counts from 0 and is shifted by the array's own lower bound.
        const com::Variant key = keys.get(int32_t(i) + keys.lowerBound());
        settings.emplace_back(key.toString(), com::getProperty(*m_settings, com::MemberName("Item"), key));
    }
    return writePropertyString(settings);
}

const com::DispatchTable& VeltraToolsResult::dispatchTable() {
    static const auto table = com::DispatchTable::of<VeltraToolsResult>(QStringLiteral("VeltraToolsResult"))
        .get("Settings", &VeltraToolsResult::settings)
        .get("SettingsText", &VeltraToolsResult::settingsText);
    return table;
}

}  // namespace repository
