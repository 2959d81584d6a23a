#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/documents.h"
#include "repository/model/documentwriter.h"
#include "repository/model/modelobject.h"
#include "repository/model/project.h"

#include <optional>

namespace repository {

class Application;
class CalderItems;
class DocType;
class ElementPackage;
class Package;
class Project;
class User;

// Veltra40.Document: a requirement document of a project. A document taken offline
// (OFFLINESTATUS not 0) reports its file as the offline path.
class Document final : public ModelObject<Document, IDocument> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Document";
    static constexpr int32_t kClassId = 15;

    // A bring-online record an ended process left beside the file is settled first
    // (bringonline::settle); a backup that cannot be put back raises.
    Document(com::Ptr<Project> project, DocumentRow row);

    int32_t key() const { return m_row.key; }
    QString name() const { return m_pending.edits.name.value_or(m_row.name); }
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
    // Package as late-bound callers see it: the package interface.
    com::Ptr<ElementPackage> elementPackage() const;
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

    // The members the bridges reach (documentedits.cpp). The lets are held and stored by Save
    // (a version number replaces the next one); the file's date, flags and version, the item
    // label and the flag word are read from the row when first asked for. Permissions are the
    // rights on documents of the type. Delete removes the document with its history, links
    // and model items (0x800403E8 while requirements are in it). Nothing is stored for State
    // (""), StateCode (0), Revisions (Nothing); DBState is "InSync", ElementType 2 (a
    // document). SetEditOnline(edit) is held in the object; GetDunmoreShortcut(full, base)
    // answers "<base>?DocGUID=<GUID>" (or "?DocKey=<key>").
    int32_t permissions() const;
    QString description() const { return m_pending.edits.description.value_or(m_row.description); }
    void setName(const QString& name) { m_pending.edits.name = name; }
    void setDescription(const QString& description) { m_pending.edits.description = description; }
    QString fileDirectory() const { return m_pending.edits.fileDirectory.value_or(m_row.fileDirectory); }
    void setFileDirectory(const QString& directory) { m_pending.edits.fileDirectory = directory; }
    QString fileDateTime();
    QString fileFlags();
    int32_t fileVersion();
    void setVersionNumber(const QString& number) { m_pending.edits.versionNumber = number; }
    QString versionLabel() const { return m_pending.edits.versionLabel.value_or(m_row.versionLabel); }
    void setVersionLabel(const QString& label) { m_pending.edits.versionLabel = label; }
    int32_t versionUserKey() const { return m_row.versionUserKey; }
    QString state() const { return {}; }
    QString dbState() const { return QStringLiteral("InSync"); }
    bool isModified() const;
    bool isOfflineFullPath() const { return isOffline() && !fullPath().isEmpty(); }
    com::Ptr<Application> application() const;
    com::Ptr<com::Dispatchable> revisions() const { return {}; }
    com::Ptr<com::Dispatchable> revision(const com::Variant&, int32_t) const { return {}; }
    com::Ptr<com::Dispatchable> calderItem(const com::Variant& value, int32_t kind) const;
    bool itemLabel();
    void setItemLabel(bool label) { m_pending.edits.itemLabel = label ? 1 : 0; }
    int32_t stateCode() const { return 0; }
    com::Ptr<com::Dispatchable> requirements(int32_t) const;
    com::Ptr<com::Dispatchable> requirement(const com::Variant& value, int32_t kind, int32_t weight) const;
    int32_t elementType() const { return 2; }
    int32_t packageKey() const { return m_row.packageKey; }
    void remove();
    // SetFileInfo with the flag word as the last argument.
    bool setFileInfoWithFlags(const QString& dateText, int32_t size, const QString& attributes, int32_t infoFlags, int32_t flagWord);
    bool isMovePermitted() const;
    int16_t flags();
    void setFlags(int32_t flags) { m_pending.edits.flags = flags; }
    void setEditOnline(bool edit) { m_editOnline = edit; }
    QString dunmoreShortcut(bool full, const QString& base) const;

    static const com::DispatchTable& dispatchTable();

private:
    struct Pending {
        std::optional<QString> versionReason;
        std::optional<int32_t> offlineStatus;
        std::optional<DocumentChanges::FileInfo> file;
        bool bringingOnline = false;
        DocumentEdits edits;
    };
    // The row's columns the document list does not read.
    struct FileColumns {
        QDateTime fileDateTime;
        QString fileFlags;
        int32_t fileVersion = 0;
        int32_t itemLabel = 0;
        int32_t flags = 0;
    };
    const FileColumns& fileColumns();
    std::optional<FileColumns> m_fileColumns;
    bool m_editOnline = false;
    void requireChangeable(const char* member) const;

    com::Ptr<Project> m_project;
    DocumentRow m_row;
    Pending m_pending;
};

}  // namespace repository
