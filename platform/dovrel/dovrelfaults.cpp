/*
 * Keeps the fault rules and switches in one object per process; enter counts calls against each
 * matching rule and raises when one is due.
 */
#include "dovrel/dovrelfaults.h"

#include "dovrel/dovrelerrors.h"

namespace dovrel {

DovrelFaults& DovrelFaults::instance() {
    static DovrelFaults faults;
    return faults;
}

void DovrelFaults::raiseAt(const QString& member, int ordinal, int32_t number, const QString& description) {
    m_rules.push_back({member, ordinal, number, description});
}

void DovrelFaults::enter(QAnyStringView member) {
    for (Rule& rule : m_rules) {
        if (QAnyStringView::compare(rule.member, member, Qt::CaseInsensitive) != 0)
            continue;
        ++rule.calls;
        // With ordinal 2 the first call passes, the second raises and the third passes again.
        if (rule.ordinal == 0 || rule.calls == rule.ordinal)
            raise(rule.number, rule.description);
    }
}

void DovrelFaults::clear() { *this = DovrelFaults(); }

}  // namespace dovrel
