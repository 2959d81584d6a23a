#pragma once

// The record, beside a repository document's file, of a bring-online that
// replaces the file: a backup of the file as it was, the document's version
// before and how far the replacement went. While the object lives it holds
// the record exclusively, so another process tells a replacement in progress
// from one whose process ended part-way. Its names do not grow with the file's
// (".bring-online-<hash of the file name>" and that with ".backup").
//
// The steps and the settling of a record an ended process left are the
// model's (repository/model/bringonlinerecord.h), which settles it whenever
// the document is opened; recover() settles it here too and says how.

#include "applicationstate.h"

#include "win/filelock.h"

namespace vlwebdoc {

class BringOnlineJournal {
public:
    // Settles a record an ended process left, then claims the record and backs
    // the file up. Raises `id` of `source` when that fails, also when another
    // bring-online of the file is in progress.
    BringOnlineJournal(ApplicationState& state, const ObjectPtr& document, const QString& file, const QString& source, int32_t id);
    // Removes the record and the backup, unless leave() was called: the file
    // is then as the backup has it or as the committed rows need it.
    ~BringOnlineJournal();
    BringOnlineJournal(const BringOnlineJournal&) = delete;
    BringOnlineJournal& operator=(const BringOnlineJournal&) = delete;

    // The rows are about to be committed. Raises `id` when it cannot be recorded.
    void finishing();
    bool isFinishing() const { return m_finishing; }
    // Puts the backup back over the file; false when it could not.
    bool restore() noexcept;
    // Keeps the record and the backup on disk for recover() and lets go of them.
    void leave() noexcept;

    // Settles the record of `file` that no living process holds: finishes the
    // replacement when the rows were committed, puts the backup back when not,
    // and says which in the trace and the system log (the text is returned;
    // empty when there was nothing to settle). Raises `id` of `source` when the
    // backup cannot be put back; the record then stays.
    static QString recover(ApplicationState& state, const ObjectPtr& document, const QString& file, const QString& source, int32_t id);
    // The same for the document's own file, when it lies under the service's roots.
    static QString recoverDocument(ApplicationState& state, const ObjectPtr& document, const QString& source, int32_t id);
    // The record's path for `file`; the backup is this with ".backup".
    static QString pathFor(const QString& file);

private:
    void writeStep(const char* step);

    QString m_file, m_path, m_source;
    int32_t m_id;
    win::ExclusiveFile m_hold;
    bool m_finishing = false;
    bool m_left = false;
};

}  // namespace vlwebdoc
