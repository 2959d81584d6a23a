/*
 * Supplies the timer's dispatch table, adding no members to it.
 */
#include "repository/smallcomponents/timer.h"

namespace repository {

const com::DispatchTable& Timer::dispatchTable() {
    static const auto table = serviceTable<Timer>();
    return table;
}

}  // namespace repository
