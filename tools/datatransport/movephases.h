#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace datatransport {

struct MoveContext;

// One phase of the move: a status text (0 for none), the table it copies and the query that
// selects the project's rows of it in the source (each row once), or an operation.
struct MovePhase {
    enum class Operation {
        Copy,
        CopyThenProjectFlags,
        CopyThenListDefaults,
        CopyThenNumericValues,
        ExternalProjects,         // no progress step
        QueriesAndViews,
        Packages,
        ConvertQueries,           // no progress step
        AttributeViewsAndKeyLog,
    };
    int32_t status = 0;
    QString table;
    QString query;
    Operation operation = Operation::Copy;
};

// The phases of a move of project `key`, in order.
std::vector<MovePhase> MovePhases(int32_t key);
// The query definitions and the saved views of project `key` (each row once).
QString QueryDefinitionsQuery(int32_t key);
QString ViewsQuery(int32_t key);

// The progress bar's maximum during a move.
inline constexpr int32_t kMoveProgressMax = 47;

}  // namespace datatransport
