#pragma once

#include "repository/model/modelobject.h"

namespace repository {

// SystemUtilities: operating-system information. GetSystemInfo fills seven texts (system
// name, kernel release, major, minor and build number, platform "Linux", machine) and a
// further number (0). The settings VL_SYSTEM_PLATFORM and VL_SYSTEM_MAJOR (environment)
// replace the platform and the major version, so that callers' Windows NT 5 paths can be run.
// Also: the plain text of an HTML text, SQL literals, and the test that refuses a folder as
// the target of a report file.
class SystemUtilities final : public ModelObject<SystemUtilities> {
public:
    static constexpr const char16_t* kClassName = u"VlUtilities.SystemUtilities";
    static constexpr int32_t kClassId = 24;

    void getSystemInfo(QString& systemName, QString& release, QString& major, QString& minor, QString& build,
                       QString& platform, QString& machine, com::Variant& extra) const;

    // The text of an HTML text: tags dropped (script and style with their content), line
    // breaks for <br> and block ends, character references decoded. Never raises: a text it
    // cannot read gives "".
    QString htmlToText(QString& html) const;
    // The SQL literal of a value: whole numbers as digits, other numbers in invariant form,
    // Booleans 1/0, texts in single quotes with every quote doubled, dates as
    // 'yyyy-mm-dd hh:nn:ss', Null and Empty as NULL. Other kinds raise type mismatch (13).
    QString sqlValue(const com::Variant& value, com::Optional<int32_t> reserved) const;
    // True refuses `folder` as the target of a report file: it does not exist, is not a
    // writable folder, or is one of the system's own folders. `reason` gets the why ("" when
    // accepted).
    bool isRefusedFolder(const QString& folder, com::Optional<int32_t> reserved, com::Variant& reason) const;

    static const com::DispatchTable& dispatchTable();
};

}  // namespace repository
