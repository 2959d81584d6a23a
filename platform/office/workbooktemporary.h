#pragma once

// The hidden file a workbook is built in beside its target, ".~<name>.XXXXXX",
// held with an exclusive lock while the object lives. The lock ends with the
// process, so removeStale() tells the files of ended (killed) writes from
// those being written, and removes them.

#include "win/filelock.h"

#include <QString>
#include <QTemporaryFile>

#include <memory>

namespace office {

class WorkbookTemporary {
public:
    explicit WorkbookTemporary(const QString& target);

    bool isValid() const { return m_lock.isOpen(); }
    QString errorString() const { return m_error; }
    QString fileName() const { return m_file->fileName(); }
    // Once renamed into place: released, and not removed with the object.
    void keep() {
        m_lock.close();
        m_file->setAutoRemove(false);
    }

    // Removes the files beside `target` that no living writer holds.
    static void removeStale(const QString& target);

private:
    std::unique_ptr<QTemporaryFile> m_file;
    win::ExclusiveFile m_lock;  // after m_file: released before the file goes
    QString m_error;
};

}  // namespace office
