#pragma once

#include "repository/generalservices/typedvalue.h"
#include "repository/generalservices/veltratoolsresult.h"
#include "scripting/dictionary.h"

#include <QString>

namespace datatransport {

// A view's property text as the product tools read it: the result (nothing when the text
// cannot be read) and its settings.
struct ParsedProperties {
    com::Ptr<repository::VeltraToolsResult> result;
    com::Ptr<scripting::Dictionary> settings;
};

ParsedProperties parseViewProperties(const QString& text);
// The named setting when the settings hold it as an object; nothing otherwise.
com::Ptr<repository::TypedValue> viewSetting(scripting::Dictionary& settings, const QString& name);

}  // namespace datatransport
