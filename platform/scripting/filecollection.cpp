/*
 * Serves the drives, the subfolders or the files of a folder through one class, whose kind is
 * fixed at construction. names lists the current entries anew for Item, Count and the enumerator,
 * and make turns a listed name into a Drive, Folder or File object. Nothing is cached, so a Count
 * followed by an Item call may see different contents if the disk changed in between.
 */
#include "scripting/filecollection.h"

#include "scripting/drive.h"
#include "scripting/file.h"
#include "scripting/fileerrors.h"
#include "scripting/fileoperations.h"
#include "scripting/folder.h"

#include "win/path.h"

#include "com/enumerator.h"
#include "com/error.h"

#include <QDir>

namespace scripting {

QStringList FileCollection::names() const {
    if (m_kind == Drives)
        return Drive::mountPoints();
    // Hidden entries are included in both listings, and "." and ".." are left out of the folders.
    const auto filter = m_kind == Files ? QDir::Files | QDir::Hidden : QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden;
    return QDir(m_folder).entryList(filter, QDir::Name);
}

// For drives the name is already the full mount point. Files and folders are listed by bare name
// and need m_folder in front.
com::Ptr<com::Dispatchable> FileCollection::make(const QString& name) const {
    switch (m_kind) {
    case Drives:
        return com::makeObject<Drive>(name);
    case Folders:
        return com::makeObject<Folder>(win::Path::join(m_folder, name));
    case Files:
        return com::makeObject<File>(win::Path::join(m_folder, name));
    }
    return {};
}

com::Ptr<com::Dispatchable> FileCollection::item(const com::Variant& key) const {
    QString name = normalizedPath(key.toString());
    // Mount points are listed without a trailing separator, so "/data/" must become "/data" to be
    // found.
    if (m_kind == Drives)
        name = win::Path::removeTrailingSeparator(name);
    // The comparison is exact, including upper and lower case, and covers only direct entries of
    // the folder.
    if (!names().contains(name))
        raiseFileError(m_kind == Files ? com::kErrFileNotFound : m_kind == Folders ? com::kErrPathNotFound : com::kErrDeviceUnavailable,
                       name);
    return make(name);
}

// All objects are made before the enumerator is returned, so files added or deleted during the
// loop do not change what it visits.
com::Ptr<com::Dispatchable> FileCollection::newEnum() const {
    std::vector<com::Variant> objects;
    for (const QString& name : names())
        objects.emplace_back(make(name));
    return com::makeObject<com::VariantEnumerator>(std::move(objects));
}

// The name is taken relative to this folder. createFolder raises 58 when something by that name
// already exists.
com::Ptr<com::Dispatchable> FileCollection::add(const QString& name) {
    if (m_kind != Folders)
        throw com::Error(com::kErrMemberNotSupported);
    return com::makeObject<Folder>(fileops::createFolder(win::Path::join(m_folder, normalizedPath(name))));
}

com::Unknown* FileCollection::queryInterface(const com::Guid& iid) noexcept {
    // Though the class derives from all three interfaces, it admits only to the one of its kind: a
    // Files collection asked for IFolderCollection answers null. Every other id goes to the base
    // class.
    if (iid == IDriveCollection::kIid || iid == IFolderCollection::kIid || iid == IFileCollection::kIid) {
        const com::Guid& own = m_kind == Drives ? IDriveCollection::kIid
                               : m_kind == Folders ? IFolderCollection::kIid : IFileCollection::kIid;
        return iid == own ? static_cast<com::Unknown*>(static_cast<com::Object*>(this)) : nullptr;
    }
    return AutomationObject::queryInterface(iid);
}

const com::DispatchTable& FileCollection::dispatchTable() {
    static const auto table = com::DispatchTable::of<FileCollection>(QStringLiteral("Collection"))
        .method("Add", &FileCollection::add)
        .get("Item", &FileCollection::item, com::kDispIdValue)
        .method("_NewEnum", &FileCollection::newEnum, com::kDispIdNewEnum)
        .get("Count", &FileCollection::count);
    return table;
}

}  // namespace scripting
