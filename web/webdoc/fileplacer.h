#pragma once

// Moves finished files and folders into their place in one folder: each
// replaced entry is kept aside until commit(), so rollback() (or the end of
// an uncommitted placer) puts the folder back as it was.

#include <QString>

#include <vector>

namespace vlwebdoc {

class FilePlacer {
public:
    FilePlacer() = default;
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
    std::vector<Move> m_moves;
    bool m_committed = false;
};

}  // namespace vlwebdoc
