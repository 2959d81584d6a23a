/*
 * Keeps one process-wide table of faults by function name; without an entry, fault() answers none
 * and the real call goes ahead.
 */
#include "ldap/faultplan.h"

namespace seftldap {

FaultPlan& FaultPlan::current() {
    static FaultPlan plan;
    return plan;
}

std::optional<FaultPlan::Fault> FaultPlan::fault(const char* function) const {
    if (m_faults.empty())
        return std::nullopt;
    const auto found = m_faults.find(QString::fromLatin1(function));
    if (found == m_faults.end())
        return std::nullopt;
    return found->second;
}

}  // namespace seftldap
