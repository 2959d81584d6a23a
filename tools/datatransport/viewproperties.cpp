/*
 * Turns a view's property text into settings and looks up single ones; viewSetting takes a
 * reference, so callers check that settings is not null first.
 */
#include "viewproperties.h"

#include "repository/generalservices/veltratools.h"

namespace datatransport {

ParsedProperties parseViewProperties(const QString& text) {
    const repository::VeltraTools tools;
    ParsedProperties parsed;
    parsed.result = com::objectAs<repository::VeltraToolsResult>(com::Variant(tools.parseSettings(com::Variant(text))));
    // Without a result there are no settings to ask for, and both members stay null.
    if (parsed.result)
        parsed.settings = com::objectAs<scripting::Dictionary>(com::Variant(parsed.result->settings()));
    return parsed;
}

com::Ptr<repository::TypedValue> viewSetting(scripting::Dictionary& settings, const QString& name) {
    const com::Variant key(name);
    // Reading a missing key's item in a scripting dictionary adds that key, so asking first keeps
    // the caller's settings unchanged.
    if (!settings.exists(key))
        return {};
    return com::objectAs<repository::TypedValue>(settings.item(key));
}

}  // namespace datatransport
