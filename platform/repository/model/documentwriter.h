#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace repository {

class Project;

// The properties changed through a document's lets; a version number replaces the next one.
struct DocumentEdits {
    std::optional<QString> name;
    std::optional<QString> description;
    std::optional<QString> fileDirectory;
    std::optional<QString> versionNumber;
    std::optional<QString> versionLabel;
    std::optional<int32_t> itemLabel;
    std::optional<int32_t> flags;

    bool any() const { return name || description || fileDirectory || versionNumber || versionLabel || itemLabel || flags; }
};

// What one Document::Save stores.
struct DocumentChanges {
    int32_t key = 0;
    QString expectedVersion;  // the version read (stale check)
    QString versionReason;
    std::optional<int32_t> offlineStatus;
    struct FileInfo {
        QDateTime modified;
        int32_t size = 0;
        QString attributes;
    };
    std::optional<FileInfo> file;
    DocumentEdits edits;
};

// Document::Save in one transaction: the VLDOCUMENTS row (file data, offline state, the next
// version number, user, time and reason) and one VLDOCUMENTHISTORY row (a reason beyond the
// project's limit in VLOVERFLOWHISTORY, type 2).
class DocumentWriter {
public:
    explicit DocumentWriter(Project& project) : m_project(project) {}

    // Raises 0x8004047A when the stored version differs from the expected one and 0x8004004B
    // when the document no longer exists.
    void store(const DocumentChanges& changes);

private:
    Project& m_project;
};

}  // namespace repository
