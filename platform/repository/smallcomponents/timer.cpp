#include "repository/smallcomponents/timer.h"

namespace repository {

const com::DispatchTable& Timer::dispatchTable() {
    static const auto table = com::DispatchTable::of<Timer>(QStringLiteral("Timer"));
    return table;
}

}  // namespace repository
