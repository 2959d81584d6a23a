#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace repository {

class Database;

// View properties name attributes and requirement types by key ("attributeKeys",
// "columnWidths", "ReqTypeKey", "horizReqTypeKey"), and keys change when a project is made from
// a baseline. The export adds one setting naming the GUID of each such key,
//   ;exportKeyGuids=/d(a17=/g{…},t12=/g{…});
// ("a" an attribute, "t" a requirement type). A GUID after "/g" is what the baseline reader
// renews with the new project's GUIDs, so the converter finds the new keys by GUID and takes
// the setting out again. Keys of a type of another project (the settings marked with
// "externalProjectID" / "externalProjectIDHoriz") are left alone.
inline constexpr char16_t kKeyGuidsSetting[] = u"exportKeyGuids";

// The text with the setting added; unchanged when it does not parse or names no key with a GUID.
QString annotateViewProperties(const QString& text, const std::function<QString(int32_t)>& attributeGuid,
                               const std::function<QString(int32_t)>& reqTypeGuid);

// The text with the keys the setting names replaced by the keys their GUIDs have in `target`
// and the setting removed; keys whose GUID the target lacks stay. Every other setting comes back
// unchanged; a text without the setting, or one that does not parse, is given back as it is.
QString convertViewProperties(const QString& text, Database& target);

}  // namespace repository
