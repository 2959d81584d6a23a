#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace repository::testing {

// Writes a file whole; false when it cannot be written.
inline bool writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

inline QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace repository::testing
