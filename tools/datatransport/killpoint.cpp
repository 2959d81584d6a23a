/*
 * Counts the calls for each named point and raises the chosen signal when the planned point has
 * come up the planned number of times; without a plan it returns at once.
 */
#include "killpoint.h"

#include <QHash>

#include <csignal>

namespace datatransport {

void reachKillPoint(const QString& point) {
    static const QString planned = qEnvironmentVariable("VL_DATATRANSPORT_KILL_AT");
    if (planned.isEmpty())
        return;
    static QHash<QString, int> reached;
    const int times = ++reached[point];
    const QString name = planned.section(u':', 0, 0);
    // "copied" alone gives 1, the first call; "copied:3" fires on the third.
    const int at = planned.contains(u':') ? planned.section(u':', 1).toInt() : 1;
    // VL_DATATRANSPORT_KILL_WITH names another signal to end with there ("INT", "TERM").
    static const QString with = qEnvironmentVariable("VL_DATATRANSPORT_KILL_WITH");
    if (name == point && times == at)
        std::raise(with == u"INT" ? SIGINT : with == u"TERM" ? SIGTERM : SIGKILL);
}

}  // namespace datatransport
