#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/collectioncursor.h"
#include "repository/model/modelobject.h"
#include "repository/model/project.h"

#include <QDateTime>

#include <vector>

namespace repository {

class Document;
class Application;
class Project;

// One row of VLDOCUMENTS with its package.
struct DocumentRow {
    int32_t key = 0;
    QString guid;
    QString name;
    QString description;
    int32_t docTypeKey = 0;
    QString fileName;
    QString fileExtension;
    QString fileDirectory;
    int32_t offlineStatus = 0;
    QString versionNumber;
    QString versionLabel;
    int32_t versionUserKey = 0;
    QDateTime versionDateTime;
    QString versionReason;
    int32_t packageKey = 0;
};

// Veltra40.Documents: the documents of a project in key order, read with one statement.
class Documents final : public ModelObject<Documents, IDocuments>, public CursorMembers<Documents> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Documents";
    static constexpr int32_t kClassId = 15;

    // One statement; `key` > 0 reads that document only.
    static std::vector<DocumentRow> loadRows(Project& project, int32_t key = 0);

    explicit Documents(com::Ptr<Project> project);

    int32_t count() const { return int32_t(m_rows.size()); }
    // Item(x, k): k 1 key, 2 position from 1, 7 GUID (Nothing when absent); 3 name (raises
    // 0x800403F4 when no document has the name).
    com::Ptr<Document> item(const com::Variant& value, int32_t kind);
    com::SafeArray newEnum();

    // The members the bridges reach (documentsedits.cpp): a cursor over the list, Add(name,
    // file path, document type, its lookup kind (DocTypes::Item), description) storing a new
    // document at once, DocNameExists(name) (without case), Delete(x, k) the document Item(x, k)
    // names (Document::Delete; 0x800403F4 when none). Nothing is held unsaved: IsModified is
    // False, Save stores nothing, Revert and Refresh read the list again.
    com::Ptr<Application> application() const;
    com::Ptr<Project> project() const { return m_project; }
    bool isInKeyset(int32_t key) const;
    com::Ptr<Document> itemCurrent();
    int32_t currentKey() const;
    bool isModified() const { return false; }
    void save() {}
    void revert(bool);
    void refresh() { revert(true); }
    com::Variant enumerator();
    com::Ptr<Document> add(const QString& name, const QString& filePath, const com::Variant& docType, int32_t kind,
                           const QString& description);
    bool docNameExists(const QString& name) const;
    void remove(const com::Variant& value, int32_t kind);

    static const com::DispatchTable& dispatchTable();

private:
    std::vector<com::Variant> entries();

    com::Ptr<Project> m_project;
    std::vector<DocumentRow> m_rows;
};

}  // namespace repository
