#pragma once

// Moves finished files and folders into their place in one folder: each
// replaced entry is kept aside, in a private folder of the caller's on the
// same file system, until commit(), so rollback() (or the end of an
// uncommitted placer) puts the folder back as it was. A process killed
// part-way leaves the replaced entries in that folder, which goes with it.

#include <QString>

#include <utility>
#include <vector>

namespace vlwebdoc {

class FilePlacer {
public:
    // `asideFolder` holds the replaced entries until commit().
    explicit FilePlacer(QString asideFolder) : m_aside(std::move(asideFolder)) {}
    FilePlacer(const FilePlacer&) = delete;
    FilePlacer& operator=(const FilePlacer&) = delete;
    ~FilePlacer();

    // Renames `from` to `to` (same file system); false when it cannot.
    bool place(const QString& from, const QString& to);
    void commit();
    void rollback();

private:
    struct Move {
        QString to;
        QString backup;  // empty when nothing stood at `to`
    };
    QString m_aside;
    std::vector<Move> m_moves;
    bool m_committed = false;
};

}  // namespace vlwebdoc
