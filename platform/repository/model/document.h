#pragma once

#include "repository/model/documents.h"
#include "repository/model/documentwriter.h"
#include "repository/model/modelobject.h"
#include "repository/model/project.h"

#include <optional>

namespace repository {

class CalderItems;
class DocType;
class Package;
class Project;
class User;

// Veltra40.Document: a requirement document of a project. A document taken offline
// (OFFLINESTATUS not 0) reports its file as the offline path.
class Document final : public ModelObject<Document> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Document";
    static constexpr int32_t kClassId = 15;

    Document(com::Ptr<Project> project, DocumentRow row) : m_project(std::move(project)), m_row(std::move(row)) {}

    int32_t key() const { return m_row.key; }
    QString name() const { return m_row.name; }
    QString guid() const { return m_row.guid; }
    QString filename() const { return m_row.fileName; }
    QString fileExtension() const { return m_row.fileExtension; }
    QString fullPath() const;
    QString fullOfflinePath() const { return isOffline() ? fullPath() : QString(); }
    bool isOffline() const { return m_row.offlineStatus != 0; }
    int32_t docTypeKey() const { return m_row.docTypeKey; }
    com::Ptr<DocType> docType() const;
    com::Ptr<Project> project() const { return m_project; }
    com::Ptr<Package> package() const;
    // The model items the document links to (read when asked).
    com::Ptr<CalderItems> calderItems() const;
    QString versionNumber() const { return m_row.versionNumber; }
    QString versionDateTime() const;
    com::Ptr<User> versionUser() const;
    QString versionReason() const { return m_pending.versionReason.value_or(m_row.versionReason); }
    void setVersionReason(const QString& value);
    QString nextVersionNumber() const;
    bool isPermitted(int32_t access) const;

    // Changes held on the object until Save.
    // BringingOnline: marks the pass that brings an offline document back online.
    bool bringingOnline() const { return m_pending.bringingOnline; }
    void setBringingOnline(bool value) { m_pending.bringingOnline = value; }
    // SetOfflineInfo(offlinePath, reason, offline): the document goes offline (True) or comes
    // online (False) with that version reason (an empty reason keeps the one held).
    bool setOfflineInfo(const QString& offlinePath, const QString& reason, bool offline);
    // SetFileInfo(date text, size, attributes as decimal text, flags): the working file's data.
    // A date text that is not a date raises 13.
    bool setFileInfo(const QString& dateText, int32_t size, const QString& attributes, std::optional<int32_t> flags);
    // Drops the held changes and reads the document again; True drops the BringingOnline mark too.
    void revert(std::optional<bool> all = std::nullopt);
    // Stores the held changes as the next version (one VLDOCUMENTHISTORY row), in one
    // transaction. Refusals: 0x800403E8 read-only or no right, 0x8004047A changed by another
    // session, 0x8004004B deleted; the project's save fault switch may inject a number.
    void save();
    // Reads the document again (unsaved changes stay).
    void refresh();

    static const com::DispatchTable& dispatchTable();

private:
    struct Pending {
        std::optional<QString> versionReason;
        std::optional<int32_t> offlineStatus;
        std::optional<DocumentChanges::FileInfo> file;
        bool bringingOnline = false;
    };
    void requireChangeable(const char* member) const;

    com::Ptr<Project> m_project;
    DocumentRow m_row;
    Pending m_pending;
};

}  // namespace repository
