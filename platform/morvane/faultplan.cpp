/*
 * Keeps one fault per member and counts that member's calls until the fault is due.
 */
#include "morvane/faultplan.h"

#include "morvane/morvaneerrors.h"

namespace morvane {

// Setting a fault replaces the member's earlier one and starts the count again at 0.
void FaultPlan::raise(const QString& member, int32_t number, int fromCall) {
    m_faults.insert(member, Fault{number, false, fromCall, 0});
}

void FaultPlan::giveNothing(const QString& member, int fromCall) { m_faults.insert(member, Fault{0, true, fromCall, 0}); }

bool FaultPlan::enter(const QString& member) {
    const auto found = m_faults.find(member);
    if (found == m_faults.end()) {
        return false;
    }
    Fault& fault = *found;
    // With fromCall 3, calls 1 and 2 pass, and the third and every later one fail.
    if (++fault.calls < fault.fromCall) {
        return false;
    }
    if (fault.nothing) {
        return true;
    }
    throw com::Error(fault.number, QString::fromLatin1(kErrorSource),
                     QStringLiteral("%1 failed (a fault switched on for a test).").arg(member));
}

}  // namespace morvane
