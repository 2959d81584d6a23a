#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace repository::testing {

// A number the source names as a resource-text id: the id, how it is named (a constant's or
// enum member's name, "array <name>", "call <function>", "string", "loop", "table",
// "QString::number") and the file, relative to the scanned root.
struct NamedTextId {
    int32_t id = 0;
    QString way;
    QString file;
};

// The ids that the non-test sources (.h, .cpp; not *_test.*, *_benchmark.* nor anything under a
// "testing" folder) below `folders` of `root` name in the ways this code names text ids: the
// first argument of a text reader (`text`, `resourceText`, `getResourceString`, ...) and the
// constants given to one, wherever they lie; the others only in [lowest, highest]:
// - integer constants (`constexpr qint32 kTitle = 1160;`, `const int32_t kX{5};`) and enum members;
// - flat constant arrays of numbers (`constexpr qint32 kTexts[] = {383, 384};`);
// - numeric string literals ("16508", tags and captions of controls);
// - numbers given as top-level arguments to calls of text readers, taggers and reporters
//   (`text(1234)`, `tagged(label, 105)`, `m_log.write(10044, ...)`, `raiseOwn(name, 1004)`);
// - the bounds and steps of a counted loop (`for (id = 10070; id <= 10074; ++id)`);
// - ids computed from a loop's variable for a call (`text(334 + i)` in `for (i = 0; i < 3; ++i)`);
// - table rows of one number beside other entries (`{NoAttr, 11053, {}}`).
// Comments are skipped. Geometry (rectangles of four numbers) is none of these.
std::vector<NamedTextId> scanTextIds(const QString& root, const QStringList& folders, int32_t lowest,
                                     int32_t highest);

// The source text without its comments (string and character literals kept).
QString withoutComments(const QString& source);

// The top-level arguments of the argument list that starts after `open` (the index of "(").
QStringList topLevelArguments(const QString& source, qsizetype open);

}  // namespace repository::testing
