#pragma once

#include "scripting/fileitem.h"
#include "scripting/interfaces.h"

namespace scripting {

class TextStream;

// A file (IFile): the shared members of FileItem, then Size, Type, Delete,
// Copy, Move and OpenAsTextStream.
class File final : public com::AutomationObject<File, IFile>, public FileItem {
public:
    explicit File(QString path) : FileItem(std::move(path), false) {}

    com::Variant size() const;
    QString type() const;
    void remove(bool force);
    void copy(const QString& destination, com::Optional<bool> overwrite);
    void move(const QString& destination);
    com::Ptr<TextStream> openAsTextStream(com::Optional<int32_t> mode, com::Optional<int32_t> format);

    static const com::DispatchTable& dispatchTable();
};

// A size as the file system object reports it: Long while it fits, else Double.
com::Variant sizeValue(qint64 bytes);

}  // namespace scripting
