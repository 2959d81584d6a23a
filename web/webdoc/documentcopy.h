#pragma once

// The plain copy of a repository document's file that offline and online
// editing hand to a user: made in a private folder inside the destination
// and renamed over the destination file only when complete, so a failure
// leaves the destination as it was. Word is closed in every outcome.

#include "applicationstate.h"

#include "workfolder.h"

#include <functional>

namespace vlwebdoc {

struct CopyRecipe {
    QString source;           // the member's source text
    bool lockSource = false;  // hold the repository's file from before the copy to the end
    bool online = false;      // the online macros, copied while the document is open
    // Writes the variables into the open copy; raises to fail.
    std::function<void(const ObjectPtr& wordDocument)> stamp;
};

class DocumentCopy {
public:
    // Raises 20201 of recipe.source wrapping the failure.
    static bool make(ApplicationState& state, const ObjectPtr& document, const QString& destDir, const CopyRecipe& recipe);
    // Copies `from` over `to` through a private file beside it. Raises `id`.
    static void copyFile(const QString& from, const QString& to, const QString& source, int32_t id);
    // A private folder beside `target`, on its file system.
    static WorkFolder workFolder(const QString& target, const QString& source, int32_t id);
    // Renames the finished `from` over `to`, refused while another opener holds `to`.
    static void place(const QString& from, const QString& to, const QString& source, int32_t id);
    // Raises `id` with the sharing violation when another opener holds `path`.
    static void requireUnheld(const QString& path, const QString& source, int32_t id);
};

// A copy of a document file taken before it is changed in place, in a
// private folder beside it; restore() puts it back whole.
class FileBackup {
public:
    // Raises `id` of `source` when the copy cannot be made.
    FileBackup(const QString& file, const QString& source, int32_t id);
    // False when the file could not be put back (it is held, or the disk refused).
    bool restore() noexcept;
    const QString& file() const { return m_file; }

private:
    QString m_file, m_source, m_copy;
    int32_t m_id;
    WorkFolder m_folder;
};

}  // namespace vlwebdoc
