#pragma once

// Writes a test's fixture file: the bytes as given, replacing the file.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace testing_env {

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

}  // namespace testing_env
