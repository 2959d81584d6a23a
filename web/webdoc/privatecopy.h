#pragma once

// A copy of a user's returned file in a private folder of the service's
// temporary folder, removed with the object: what is read or has macros
// removed is the copy, never the user's file.

#include <QString>
#include <QTemporaryDir>

#include <cstdint>

namespace vlwebdoc {

class PrivateCopy {
public:
    // Raises resource error `id` of `source` when the copy cannot be made.
    PrivateCopy(const QString& file, const QString& source, int32_t id);
    const QString& path() const { return m_path; }

private:
    QTemporaryDir m_folder;
    QString m_path;
};

}  // namespace vlwebdoc
