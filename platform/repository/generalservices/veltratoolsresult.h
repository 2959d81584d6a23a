#pragma once

#include "repository/generalservices/propertystring.h"

#include "com/dispatch.h"

namespace repository {

// VlGeneralServices.VeltraToolsResult: the settings of one parsed view property string.
class VeltraToolsResult final : public com::AutomationObject<VeltraToolsResult> {
public:
    explicit VeltraToolsResult(const PropertySettings& settings);

    // A Scripting.Dictionary from setting name to TypedValue, in the text's order; changes made
    // to it and to its typed values are what SettingsText writes.
    com::Ptr<com::Dispatchable> settings() const { return m_settings; }
    QString settingsText() const;

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<com::Dispatchable> m_settings;
};

}  // namespace repository
