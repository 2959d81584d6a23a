/*
 * Implements what a file adds to the shared FileItem members: its size, a type text, and opening
 * it as a text stream. Delete, Copy and Move pass straight on to FileItem, which knows from its
 * folder flag that it stands for a file.
 */
#include "scripting/file.h"

#include "scripting/fileerrors.h"
#include "scripting/textstream.h"

#include "win/path.h"

#include <QFileInfo>

#include <limits>

namespace scripting {

// 2147483647 bytes is still a Long, while 2147483648 becomes a Double.
com::Variant sizeValue(qint64 bytes) {
    if (bytes <= std::numeric_limits<int32_t>::max())
        return com::Variant(int32_t(bytes));
    return com::Variant(double(bytes));
}

com::Variant File::size() const {
    // QFileInfo gives size 0 for a missing file, so without this check a deleted file would look
    // empty instead of raising 53.
    requireExists();
    return sizeValue(QFileInfo(m_path).size());
}

// The type comes from the name alone and the file need not exist: "notes.txt" gives "TXT File", a
// name without extension "File".
QString File::type() const {
    const QString extension = win::Path::extension(m_path).mid(1);
    return extension.isEmpty() ? QStringLiteral("File") : extension.toUpper() + QStringLiteral(" File");
}

void File::remove(bool force) { removeItem(force); }
void File::copy(const QString& destination, com::Optional<bool> overwrite) { copyItem(destination, overwrite); }
void File::move(const QString& destination) { moveItem(destination); }

com::Ptr<TextStream> File::openAsTextStream(com::Optional<int32_t> mode, com::Optional<int32_t> format) {
    // Without arguments the file is opened for reading with TristateFalse as its format.
    return TextStream::open(m_path, mode.value_or(TextStream::ForReading), false, format.value_or(TextStream::TristateFalse));
}

const com::DispatchTable& File::dispatchTable() {
    static const auto table = com::DispatchTable::of<File>(QStringLiteral("File"))
        .inherit<FileItem>(FileItem::itemTable())
        .get("Size", &File::size)
        .get("Type", &File::type)
        .method("Delete", &File::remove)
        .method("Copy", &File::copy)
        .method("Move", &File::move)
        .method("OpenAsTextStream", &File::openAsTextStream);
    return table;
}

}  // namespace scripting
