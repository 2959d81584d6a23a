#pragma once

#include <QString>

// The converted database is written beside the project database and put in its place whole: the
// old file gets its second name ".tac" first, then the new one is renamed over ".mdb". So ".mdb"
// is the old database or the new one at every moment, and the ".tac" copy stays.
namespace acc2kconv::databaseswap {

// The name under which this process has the converter write the new database.
QString convertingPath(const QString& mdb);

// What a stopped run left, as `removeLeftovers` found it.
enum class Leftover {
    None,      // nothing of a conversion, or only what is taken back
    Finished,  // the run put the new database in place and was stopped before its end
};

// Takes back what a run that was stopped left: its unfinished new databases, a ".tac" that is only
// a second name of the ".mdb" (a run stopped between its two steps), and a ".tac" without an
// ".mdb" (the database renamed by a run stopped before the converter wrote the new one). A swap's
// mark whose ".tac" is the old database it names, beside a new ".mdb", shows a finished conversion:
// the mark goes and that is answered.
Leftover removeLeftovers(const QString& mdb, const QString& tac);

// The mark of a swap under way (`<base>.mdb.swapping`): the old database's file identity, written
// whole before its second name is made and removed by `endSwap` once the new one is in place.
QString beginSwap(const QString& mdb);
void endSwap(const QString& mdb);

// Folds the database's write-ahead log into it and lets the log and its index go, as a last
// connection closing does. An empty text, or why not.
QString settle(const QString& database);

// What shows that a file was written or replaced: its identity, size and time of last change.
struct Stamp {
    quint64 file = 0;
    qint64 size = -1;
    qint64 modifiedNs = 0;
    bool operator==(const Stamp&) const = default;
};
Stamp stampOf(const QString& path);

// The two steps that put the new database in place. `keepAs` gives `mdb` its second name
// `tac`; `replace` then renames `converted` over `mdb`. Each answers an empty text, or why not
// (then nothing was changed).
QString keepAs(const QString& mdb, const QString& tac);
QString replace(const QString& converted, const QString& mdb);

}  // namespace acc2kconv::databaseswap
