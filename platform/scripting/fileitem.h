#pragma once

#include "com/dispatch.h"
#include "com/oledate.h"

#include <QString>

namespace scripting {

class Drive;
class Folder;

// What files and folders share, in the order their interfaces list it: Path
// (the default member), Name (Let renames in the same folder), ShortPath,
// ShortName (the same as Path and Name), Drive, ParentFolder, Attributes and
// the three dates. Attributes: 32 for a writable file, 33 read-only (owner
// write bit clear), + 2 for a hidden one (a dot name), 16 for a folder;
// setting changes only the read-only bit.
class FileItem : public virtual com::Dispatchable {
public:
    QString path() const { return m_path; }
    QString name() const;
    void setName(const QString& name);
    QString shortPath() const { return path(); }
    QString shortName() const { return name(); }
    com::Ptr<Drive> drive() const;
    com::Ptr<Folder> parentFolder() const;
    int32_t attributes() const;
    void setAttributes(int32_t attributes);
    com::Date dateCreated() const;
    com::Date dateLastModified() const;
    com::Date dateLastAccessed() const;

    static const com::DispatchTable& itemTable();

protected:
    FileItem(QString path, bool folder) : m_path(std::move(path)), m_folder(folder) {}
    ~FileItem() override = default;
    // Raises 53 (file) or 76 (folder) when the item is gone.
    void requireExists() const;
    // The path after a move to destination (into it when it ends with a
    // separator, or for files when it is a folder).
    void relocate(const QString& before, const QString& destination);
    // Delete, Copy and Move as files and folders both take them, each on its
    // own kind; Copy and Move raise 53 or 76 first when the item is gone.
    void removeItem(bool force) const;
    void copyItem(const QString& destination, com::Optional<bool> overwrite) const;
    void moveItem(const QString& destination);

    QString m_path;
    bool m_folder;
};

}  // namespace scripting
