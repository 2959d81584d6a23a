/*
 * Carries out a folder's late-bound operations on the path held by the FileItem base. Delete, Copy
 * and Move go straight to that base, while the members that look inside the folder first call
 * requireExists. The two collections receive only the path and a kind, and a new text file is
 * handed on to TextStream.
 */
#include "scripting/folder.h"

#include "scripting/file.h"
#include "scripting/filecollection.h"
#include "scripting/fileerrors.h"
#include "scripting/textstream.h"

#include "win/path.h"

#include <QDirIterator>
#include <QFileInfo>

namespace scripting {

void Folder::remove(bool force) { removeItem(force); }
void Folder::copy(const QString& destination, com::Optional<bool> overwrite) { copyItem(destination, overwrite); }
void Folder::move(const QString& destination) { moveItem(destination); }

bool Folder::isRootFolder() const { return win::Path::removeTrailingSeparator(m_path) == u"/"; }

com::Variant Folder::size() const {
    requireExists();
    qint64 total = 0;
    // Hidden files count too. Only files are listed, so directories add nothing of their own.
    QDirIterator it(m_path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return sizeValue(total);
}

com::Ptr<FileCollection> Folder::subFolders() const {
    requireExists();
    return com::makeObject<FileCollection>(FileCollection::Folders, m_path);
}

com::Ptr<FileCollection> Folder::files() const {
    requireExists();
    return com::makeObject<FileCollection>(FileCollection::Files, m_path);
}

com::Ptr<TextStream> Folder::createTextFile(const QString& name, com::Optional<bool> overwrite, com::Optional<bool> unicode) {
    requireExists();
    // Left-out arguments mean overwrite and ANSI: a bare name replaces a file already there.
    return TextStream::create(win::Path::join(m_path, normalizedPath(name)), overwrite.value_or(true), unicode.value_or(false));
}

const com::DispatchTable& Folder::dispatchTable() {
    // Built once, on the first call. Scripts use the quoted names, so remove is reached as Delete,
    // a C++ keyword.
    static const auto table = com::DispatchTable::of<Folder>(QStringLiteral("Folder"))
        .inherit<FileItem>(FileItem::itemTable())
        .get("Type", &Folder::type)
        .method("Delete", &Folder::remove)
        .method("Copy", &Folder::copy)
        .method("Move", &Folder::move)
        .get("IsRootFolder", &Folder::isRootFolder)
        .get("Size", &Folder::size)
        .get("SubFolders", &Folder::subFolders)
        .get("Files", &Folder::files)
        .method("CreateTextFile", &Folder::createTextFile);
    return table;
}

}  // namespace scripting
