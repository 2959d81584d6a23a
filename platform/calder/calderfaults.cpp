/*
 * Keeps at most one fault per object type and member, and decides at each late-bound call whether
 * it is due, answering or throwing in place of the member.
 */
#include "calder/calderfaults.h"

namespace calder {

// A new fault for the same member replaces the old one and restarts its count at 0.
void CalderFaultPlan::raise(const QString& type, com::DispId id, int32_t number, int fromCall) {
    m_faults.insert(key(type, id), Fault{Kind::Raise, number, fromCall, 0});
}

void CalderFaultPlan::giveNothing(const QString& type, com::DispId id, int fromCall) {
    m_faults.insert(key(type, id), Fault{Kind::Nothing, 0, fromCall, 0});
}

void CalderFaultPlan::giveFalse(const QString& type, com::DispId id, int fromCall) {
    m_faults.insert(key(type, id), Fault{Kind::False, 0, fromCall, 0});
}

std::optional<com::Variant> CalderFaultPlan::enter(const QString& type, com::DispId id) {
    const auto found = m_faults.find(key(type, id));
    // With fromCall 3, calls 1 and 2 pass; the third and later ones fault.
    if (found == m_faults.end() || ++found->calls < found->fromCall) {
        return std::nullopt;
    }
    switch (found->kind) {
    case Kind::Nothing:
        return com::Variant(com::Ptr<com::Dispatchable>());
    case Kind::False:
        return com::Variant(false);
    case Kind::Raise:
        break;
    }
    throw com::Error(found->number, QStringLiteral("Calder"),
                     QStringLiteral("%1 member %2 failed (a fault switched on for a test).").arg(type).arg(id));
}

}  // namespace calder
