#pragma once

// The record, beside a repository document's file, of a bring-online that
// replaces it: the backup of the file as it was and the document's version
// before. It is written before the file is replaced and removed when the
// bring-online has ended either way. One found later means the process ended
// part-way: the rows were written in one database transaction, so either the
// document's row moved on (committed: the new file stays) or nothing was
// written (the backup goes back).

#include "applicationstate.h"

#include <QStringList>

namespace vlwebdoc {

class BringOnlineJournal {
public:
    // <folder>/.<file name>.bring-online
    static QString pathFor(const QString& file);
    // Raises `id` of `source` when it cannot be written.
    static void write(const QString& file, const QString& backup, const QString& version, const QString& source, int32_t id);
    static void remove(const QString& file) noexcept;
    // Finishes or undoes the replacement a journal of `file` records (the document's row is
    // read again); says which in the trace and the system log. Empty when there was none.
    // Raises `id` of `source` when the backup cannot be put back.
    static QString recover(ApplicationState& state, const ObjectPtr& document, const QString& file, const QString& source, int32_t id);
    // The same for the document's own file, when it lies under the service's roots.
    static QString recoverDocument(ApplicationState& state, const ObjectPtr& document, const QString& source, int32_t id);
    // The folders of the backups that journals in `folder` name: not stale while named.
    static QStringList heldBackupFolders(const QString& folder);
};

}  // namespace vlwebdoc
