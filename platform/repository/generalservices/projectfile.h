#pragma once

#include "repository/generalservices/projectfileentry.h"
#include "repository/generalservices/projectfilevalues.h"
#include "repository/model/toollock.h"
#include "win/profilefile.h"

#include <memory>

namespace repository {

// VlGeneralServices.ProjectFile: the sections and keys of a project file (".vls"), a database
// link file (".vll") or another settings file of that format, over win::ProfileFile: order,
// case, comments and blank lines stay as they were; names are found without regard to case;
// saving replaces the file atomically. Changes stay in the object until Save.
class ProjectFile final : public ServiceObject<ProjectFile> {
public:
    static constexpr const char16_t* kProgId = u"VlGeneralServices.ProjectFile";

    explicit ProjectFile(win::ProfileFile file) : m_file(std::move(file)) {}
    // Reads `path`; nothing when it cannot be read (a missing file, a folder).
    static com::Ptr<ProjectFile> open(const QString& path);

    QString keyValue(const QString& section, const QString& key) const;  // "" when missing
    // Creates a missing section or key. A name or value with a line break raises 5.
    void setValue(const QString& section, const QString& key, const QString& value, const com::Variant&,
                  const com::Variant&);
    void removeKey(const QString& section, const QString& key);
    com::Ptr<ProjectFileValues> sections() const;
    // The section as an entry whose Value is its ProjectFileValues; Nothing when missing.
    com::Ptr<ProjectFileEntry> section(const QString& name) const;
    // Nothing when the section or key is missing.
    com::Ptr<ProjectFileEntry> entry(const QString& section, const QString& key) const;
    void addSection(const QString& name, const com::Variant&, const com::Variant&);
    void removeSection(const QString& name);
    // "" saves to the file's own place; a name without folder writes a copy beside the file
    // (the object keeps its place); a relative path counts from the file's folder.
    void save(com::Optional<QString> fileName);

    QString location() const { return m_file.path(); }
    QString folder() const;    // with a trailing separator
    QString fileName() const;  // without folder

    const win::ProfileFile& profile() const { return m_file; }
    // Holds `lock` for as long as this object lives.
    void keepLock(std::unique_ptr<ToolLock> lock) { m_lock = std::move(lock); }

    static const com::DispatchTable& dispatchTable();

private:
    void checkFaultPlan() const;

    win::ProfileFile m_file;
    std::unique_ptr<ToolLock> m_lock;
};

}  // namespace repository
