#pragma once

#include "clsattrmapper.h"
#include "clstaskref.h"

#include "com/latebound.h"
#include "com/variant.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace msprojectwiz {

namespace modReqMSPrj {
// The key of the task proxy type (the first type whose prefix is "MSPT", exactly), 0 when the
// project has none. Failures go to the caller.
int32_t GetMSPTReqTypeKey();
}  // namespace modReqMSPrj

// The engine object of one wizard action.
class clsWizardUtil {
public:
    static inline const QString kProxyTypePrefix = QStringLiteral("MSPT");

    std::vector<int32_t> m_SelectedReq;       // keys of the selected requirements
    std::vector<clsTaskRef> m_selectedTask;   // the selected tasks
    int32_t m_outlineLevel = 0;               // 0, 1 or -1 relative to the selected task
    std::vector<com::Variant> m_changedTasks; // emptied before every synchronisation report
    clsAttrMapper m_attrMapper;

    // Rebuilds the proxies in use: a proxy without a trace in either direction is deleted.
    void BuildTaskProxies();
    const std::vector<com::LateBound>& proxyReqs() const { return m_proxyReqs; }

    // Brings the linked tasks of the active schedule and their proxies in line (values from the
    // schedule when `fromMSProject`), unlinks tasks whose proxy is gone and deletes the proxies
    // of this schedule whose task it is known not to hold; in report mode it only describes
    // that. The report text.
    QString SYNCHRONIZE(bool fromMSProject, bool reportOnly);

    // A new, saved task proxy in the open project; Nothing on failure (reported).
    com::LateBound CreateProxyReq(const com::LateBound& project, const QString& text);
    // `requirement` traces to `proxy`; a trace that cannot be added is left out and the proxy
    // is then not saved.
    void SetupTraceToRelation(const com::LateBound& requirement, const com::LateBound& proxy, bool suspect);

private:
    std::vector<com::LateBound> m_proxyReqs;
};

}  // namespace msprojectwiz
