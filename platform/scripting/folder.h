#pragma once

#include "scripting/fileitem.h"
#include "scripting/interfaces.h"

namespace scripting {

class FileCollection;
class TextStream;

// A folder (IFolder): the shared members of FileItem, then Type, Delete, Copy,
// Move, IsRootFolder, Size, SubFolders, Files and CreateTextFile.
class Folder final : public com::AutomationObject<Folder, IFolder>, public FileItem {
public:
    explicit Folder(QString path) : FileItem(std::move(path), true) {}

    QString type() const { return QStringLiteral("File folder"); }
    void remove(bool force);
    void copy(const QString& destination, com::Optional<bool> overwrite);
    void move(const QString& destination);
    bool isRootFolder() const;
    com::Variant size() const;
    com::Ptr<FileCollection> subFolders() const;
    com::Ptr<FileCollection> files() const;
    com::Ptr<TextStream> createTextFile(const QString& name, com::Optional<bool> overwrite, com::Optional<bool> unicode);

    static const com::DispatchTable& dispatchTable();
};

}  // namespace scripting
