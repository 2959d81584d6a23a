#pragma once

#include "repository/exportengine/exportendpoint.h"

#include "com/dispatch.h"

namespace repository {

// VlExportEngine.ElementSource: where a request's result goes. FilePath (also Location) is the
// file to write, or for a project pass the folder (ending with a separator); empty for a report
// that is only returned. Kind identifies the target.
class ElementSource final : public com::AutomationObject<ElementSource, ExportEndpoint> {
public:
    static constexpr const char16_t* kProgId = u"VlExportEngine.ElementSource";

    const QString& filePath() const { return m_filePath; }
    void setFilePath(const QString& path) { m_filePath = path; }
    QString kind() const { return QStringLiteral("File"); }

    static const com::DispatchTable& dispatchTable();

private:
    QString m_filePath;
};

}  // namespace repository
