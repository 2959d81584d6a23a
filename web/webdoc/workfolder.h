#pragma once

// A private work folder inside a folder the service writes into, named
// ".<kind>-XXXXXX" (short, whatever the name of the file it prepares). While
// the object lives it holds its ".owner" file exclusively; the lock ends with
// the process, so removeStale() tells the folders of ended (killed)
// processes from those in use and removes them.

#include "win/filelock.h"

#include <QString>
#include <QTemporaryDir>

namespace vlwebdoc {

class WorkFolder {
public:
    // `kind`: "publishing" or "work".
    WorkFolder(const QString& parent, const QString& kind);
    WorkFolder(WorkFolder&&) noexcept = default;
    WorkFolder& operator=(WorkFolder&&) noexcept = default;

    bool isValid() const { return m_dir.isValid() && m_owner.isOpen(); }
    QString path() const { return m_dir.path(); }
    QString errorString() const { return m_dir.errorString(); }

    // Removes the work folders in `parent` that no living object holds; a
    // folder not yet marked is left alone for a minute after it was made.
    static void removeStale(const QString& parent);

private:
    QTemporaryDir m_dir;
    win::ExclusiveFile m_owner;  // after m_dir: released before the folder goes
};

}  // namespace vlwebdoc
