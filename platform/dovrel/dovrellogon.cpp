#include "dovrel/dovrellogon.h"

#include "dovrel/dovrelerrors.h"
#include "dovrel/dovrelfaults.h"
#include "dovrel/dovrelsession.h"

namespace dovrel {

com::Ptr<DovrelSession> DovrelLogon::session() const {
    DovrelFaults::instance().enter(QStringLiteral("Session"));
    if (!m_session)
        raise(dverr::Failure, QStringLiteral("The logon has ended."));
    return m_session;
}

void DovrelLogon::logoff() {
    DovrelFaults::instance().enter(QStringLiteral("Logoff"));
    if (m_session)
        m_session->endSession();
    m_session.reset();
}

const com::DispatchTable& DovrelLogon::dispatchTable() {
    static const auto table = com::DispatchTable::of<DovrelLogon>(QStringLiteral("DovrelLogon"))
        .get("Session", &DovrelLogon::session, 1)
        .method("Logoff", &DovrelLogon::logoff, 2)
        .method("Close", &DovrelLogon::logoff, 3);
    return table;
}

}  // namespace dovrel
