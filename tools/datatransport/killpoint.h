#pragma once

#include <QString>

namespace datatransport {

// The kill switch of the process tests: VL_DATATRANSPORT_KILL_AT names a point ("copied",
// "rewritten", or a table with the number of its copied row, "VLREQUIREMENTS:40"); the process
// ends itself with SIGKILL when the move reaches it.
void reachKillPoint(const QString& point);

}  // namespace datatransport
