#include "repository/model/document.h"

#include "repository/model/doctype.h"
#include "repository/model/package.h"
#include "repository/model/project.h"
#include "repository/model/user.h"
#include "repository/model/versionnumber.h"

namespace repository {

QString Document::fullPath() const {
    QString folder = m_row.fileDirectory;
    folder.replace(u'\\', u'/');
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder + m_row.fileName + (m_row.fileExtension.isEmpty() ? QString() : u'.' + m_row.fileExtension);
}

com::Ptr<DocType> Document::docType() const {
    return m_project->docType(m_row.docTypeKey, 1);
}

com::Ptr<Package> Document::package() const {
    return m_row.packageKey > 0 ? m_project->getPackage(m_row.packageKey) : m_project->getRootPackage();
}

QString Document::versionDateTime() const {
    return localeDateTimeText(m_row.versionDateTime);
}

com::Ptr<User> Document::versionUser() const {
    return m_project->user(m_row.versionUserKey, 1);
}

bool Document::isPermitted(int32_t access) const {
    const Rights& rights = m_project->rights();
    return right::grants(rights.docType(m_row.docTypeKey) & rights.packageItself(m_row.packageKey), access);
}

const com::DispatchTable& Document::dispatchTable() {
    static const auto table = modelTable<Document>()
        .get("Key", &Document::key)
        .get("Name", &Document::name, com::kDispIdValue)
        .get("GUID", &Document::guid)
        .get("Filename", &Document::filename)
        .get("FileExtension", &Document::fileExtension)
        .get("FullPath", &Document::fullPath)
        .get("FullOfflinePath", &Document::fullOfflinePath)
        .get("IsOffline", &Document::isOffline)
        .get("DocTypeKey", &Document::docTypeKey)
        .get("DocType", &Document::docType)
        .get("Project", &Document::project)
        .get("Package", &Document::package)
        .get("VersionNumber", &Document::versionNumber)
        .get("VersionDateTime", &Document::versionDateTime)
        .get("VersionUser", &Document::versionUser)
        .get("VersionReason", &Document::versionReason)
        .method("IsPermitted", &Document::isPermitted);
    return table;
}

}  // namespace repository
