/*
 * Gives access to a session until the logon ends, and makes the association dialog and record form
 * on top of it. Each member first reports its name to DovrelFaults, so a test can make it fail
 * before it does anything. The dialog and the form get the session through session(), which makes
 * them raise Failure after a logoff.
 */
#include "dovrel/dovrellogon.h"

#include "dovrel/dovrelassociationdialog.h"
#include "dovrel/dovrelentity.h"
#include "dovrel/dovrelerrors.h"
#include "dovrel/dovrelfaults.h"
#include "dovrel/dovrelrecordform.h"
#include "dovrel/dovrelsession.h"

namespace dovrel {

// associationDialog and recordForm call this too, so their calls also count for a fault rule on
// "Session".
com::Ptr<DovrelSession> DovrelLogon::session() const {
    DovrelFaults::instance().enter(QStringLiteral("Session"));
    if (!m_session)
        raise(dverr::Failure, QStringLiteral("The logon has ended."));
    return m_session;
}

// A second call finds no session and ends nothing. If endSession raises, the reset is not reached
// and the logon keeps its session.
void DovrelLogon::logoff() {
    DovrelFaults::instance().enter(QStringLiteral("Logoff"));
    if (m_session)
        m_session->endSession();
    m_session.reset();
}

com::Ptr<com::Dispatchable> DovrelLogon::associationDialog() const {
    DovrelFaults::instance().enter(QStringLiteral("AssociationDialog"));
    return com::makeObject<DovrelAssociationDialog>(session());
}

com::Ptr<com::Dispatchable> DovrelLogon::recordForm(const QString& type, int32_t number, const com::Variant&,
                                                    const com::Variant&) const {
    DovrelFaults::instance().enter(QStringLiteral("RecordForm"));
    return com::makeObject<DovrelRecordForm>(session()->getEntityByNumber(type, number));
}

const com::DispatchTable& DovrelLogon::dispatchTable() {
    static const auto table = com::DispatchTable::of<DovrelLogon>(QStringLiteral("DovrelLogon"))
        .get("Session", &DovrelLogon::session, 1)
        .method("Logoff", &DovrelLogon::logoff, 2)
        .method("Close", &DovrelLogon::logoff, 3)
        .method("AssociationDialog", &DovrelLogon::associationDialog, 4)
        .method("RecordForm", &DovrelLogon::recordForm, 5);
    return table;
}

}  // namespace dovrel
