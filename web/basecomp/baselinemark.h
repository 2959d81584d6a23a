#pragma once

#include <QString>

namespace basecomp {

// A baseline is written file by file. Before a run writes its first file into a baseline
// folder it leaves the mark "BaselineIncomplete.mark" there, recording what the folder held
// (the names of its files and folders, the content of its "BaselineList.XML"); the mark goes
// last, after the read-only marking. A folder with the mark holds a baseline that is not
// whole: a run was killed or failed after it wrote into it.
inline constexpr char16_t kIncompleteMarkName[] = u"BaselineIncomplete.mark";

enum class BaselineState {
    None,        // no folder, or a folder without a baseline list
    Complete,    // a baseline list and no mark
    Incomplete,  // the mark: a run into the folder did not finish
};
BaselineState baselineState(const QString& folder);

// Leaves the mark, recording what the folder holds now (written whole: beside its name, then
// renamed). A mark there already (a run that began earlier) is kept.
void markIncomplete(const QString& folder);
// Removes the mark: the baseline is whole.
void markComplete(const QString& folder);
// After a run failed: removes the mark when the folder still holds what the mark records (the
// run wrote nothing), so a refused run leaves a whole baseline whole.
void unmarkIfUnchanged(const QString& folder) noexcept;
// Takes an incomplete folder back to what its mark records: files and folders the interrupted
// run added are removed, the baseline list is put back as it was, and the mark goes last.
// Raises 0x80040000 with message 2106 and the path when the mark cannot be read or a file
// cannot be removed or put back; the other procedures raise 2105 and the path when the mark
// cannot be written or removed.
void rollBackIncomplete(const QString& folder);

}  // namespace basecomp
