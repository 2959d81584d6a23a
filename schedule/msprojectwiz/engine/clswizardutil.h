#pragma once

#include "clsattrmapper.h"
#include "clstaskref.h"

#include "com/latebound.h"
#include "com/variant.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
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

    // Rebuilds the proxies in use: a proxy without a trace in either direction is deleted, or,
    // for a report that must write nothing, only kept aside for DeleteUntracedProxies.
    void BuildTaskProxies(bool deleteUntraced = true);
    // Deletes the untraced proxies the last rebuild kept aside.
    void DeleteUntracedProxies();
    const std::vector<com::LateBound>& proxyReqs() const { return m_proxyReqs; }

    // Brings the linked tasks of the active schedule and their proxies in line (values from the
    // schedule when `fromMSProject`), unlinks tasks whose proxy is gone and deletes the proxies
    // of this schedule whose task it is known not to hold; in report mode it only describes
    // that. A task that fails is listed in failures() (and in the report) and the run goes on;
    // after such a failure no proxy is deleted. The report text.
    QString SYNCHRONIZE(bool fromMSProject, bool reportOnly);
    // The tasks the last synchronisation could not handle: row, label, tab, the reason.
    const QStringList& failures() const { return m_failures; }

    // Answers of ConfirmAddTask.
    static constexpr int32_t kAddTask = 100;
    static constexpr int32_t kSkipRequirement = 101;
    static constexpr int32_t kHasNoTask = 103;
    static constexpr int32_t kRememberedAnswer = 104;

    // A task for each selected requirement, appended at the top level; 31, or 30 when the
    // mapping cannot be set up.
    int32_t NewSchedule(bool outline);
    // A task for each selected requirement below the selected task, at the outline level
    // chosen relative to it; 31, 30 when that task is gone, 0 when the mapping cannot be set up
    // or a selected requirement is gone.
    int32_t AddTasks(bool outline);
    // 103 when the requirement traces to no task proxy; 104 when `applyToAll` is already set;
    // otherwise the user's answer: 100 add, 101 skip (Skip All sets the program's skipAll).
    int32_t ConfirmAddTask(const com::LateBound& requirement, bool& applyToAll);
    // A new task for the requirement, appended or (with an anchor) right below the anchor, which
    // then becomes the new task; its proxy, link fields, name, first values and trace. A task
    // whose proxy cannot be made is removed again.
    void AddReqToMSProject(const com::LateBound& requirement, com::LateBound& anchor, int32_t level);

    // Links the first selected requirement with every task selected in the schedule: 31 when one
    // was linked, else 0.
    int32_t CreateIthTraceForReqView();
    // Links every requirement selected in the tree with the task of the first selected trace
    // row: 31, or 0 when a selected requirement is gone.
    int32_t CreateIthTraceForTaskView();
    // Removes the traces of the selected task rows of the requirement view: 31 done, 32 when the
    // repository refused (shown), 30 after any other failure (reported).
    int32_t RemoveTrace();

    // A new, saved task proxy in the open project; Nothing on failure (reported).
    com::LateBound CreateProxyReq(const com::LateBound& project, const QString& text);
    // `requirement` traces to `proxy`; a trace that cannot be added is left out and the proxy
    // is then not saved.
    void SetupTraceToRelation(const com::LateBound& requirement, const com::LateBound& proxy, bool suspect);

private:
    // `base`, or once a task proxy of the project holds it (names are unique without case),
    // `base` with the next free number " (2)", " (3)" ...; the name is then taken for this action.
    QString freeProxyName(const QString& base);
    // One linked task; `schedulePath` is its schedule's full path once read.
    QString synchronizeTask(const com::LateBound& task, const QString& name, std::optional<QString>& schedulePath,
                            bool fromMSProject, bool reportOnly);

    std::vector<com::LateBound> m_proxyReqs;
    std::vector<com::LateBound> m_untracedProxies;
    QStringList m_failures;
    // The names of the project's task proxies, lower case, read at the first new task's name.
    std::optional<QSet<QString>> m_proxyNames;
};

}  // namespace msprojectwiz
