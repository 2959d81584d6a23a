#pragma once

#include "com/dispatch.h"
#include "scripting/interfaces.h"

#include <QString>

namespace scripting {

// The drives, a folder's files or a folder's subfolders, listed at each call:
// Item by name (a drive by its path), _NewEnum over the objects as listed now,
// Count; Add makes a subfolder (subfolder collections only, else 438).
// A missing item is 53 (files), 76 (folders) or 68 (drives).
class FileCollection final : public com::AutomationObject<FileCollection>,
                             public IDriveCollection,
                             public IFolderCollection,
                             public IFileCollection {
public:
    enum Kind { Drives, Folders, Files };

    FileCollection(Kind kind, QString folder) : m_kind(kind), m_folder(std::move(folder)) {}

    com::Ptr<com::Dispatchable> item(const com::Variant& key) const;
    com::Ptr<com::Dispatchable> newEnum() const;
    int32_t count() const { return int32_t(names().size()); }
    com::Ptr<com::Dispatchable> add(const QString& name);

    static const com::DispatchTable& dispatchTable();
    // IDriveCollection, IFolderCollection or IFileCollection by kind.
    com::Unknown* queryInterface(const com::Guid& iid) noexcept override;

private:
    QStringList names() const;
    com::Ptr<com::Dispatchable> make(const QString& name) const;

    Kind m_kind;
    QString m_folder;
};

}  // namespace scripting
