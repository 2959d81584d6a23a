#pragma once

// Faults a test switches on for the model services' members, so that callers' failure paths
// can be reached: a member, named "<interface>.<member>" ("TessikModel.Save"), raises a number
// or gives Nothing from its n-th call on. Never global, never persisted: one plan a session.

#include <QHash>
#include <QSet>
#include <QString>

#include <cstdint>

namespace morvane {

class FaultPlan {
public:
    // From the fromCall-th call of member on (counted from when the fault is set), the member
    // raises number.
    void raise(const QString& member, int32_t number, int fromCall = 1);
    // From the fromCall-th call on, a member that gives an object gives Nothing and one that
    // gives a Boolean False (a refused CanSave).
    void giveNothing(const QString& member, int fromCall = 1);
    void clear(const QString& member) { m_faults.remove(member); }
    // The unit whose root has this id reads as held by another program (State 2, CanSave False).
    void holdUnit(const QString& rootId) { m_heldUnits.insert(rootId); }
    bool isUnitHeld(const QString& rootId) const { return m_heldUnits.contains(rootId); }
    void clearAll() {
        m_faults.clear();
        m_heldUnits.clear();
    }

    // Called as member begins: raises when a raise is due; true when the member is to give
    // Nothing (or False).
    bool enter(const QString& member);

private:
    struct Fault {
        int32_t number = 0;
        bool nothing = false;
        int fromCall = 1;
        int calls = 0;
    };

    QHash<QString, Fault> m_faults;
    QSet<QString> m_heldUnits;
};

}  // namespace morvane
