#include "clswizardutil.h"

#include "modreqmsprj.h"
#include "tasklinks.h"
#include "wizardstate.h"

#include "com/variant.h"
#include "vb/conversions.h"

namespace msprojectwiz {

namespace {

constexpr int32_t kByKey = 1;
constexpr int32_t kByLabel = 4;
constexpr int32_t kHeaderToRepository = 9955;
constexpr int32_t kHeaderToSchedule = 9954;
constexpr int32_t kTaskHeading = 9944;
constexpr int32_t kProxyMissing = 8036;
constexpr int32_t kLookingForGoneTasks = 9942;
constexpr int32_t kTaskGone = 9941;
constexpr int32_t kProxyWillGo = 9940;
constexpr int32_t kFailedTasks = 9938;
const QString kLineBreak = QStringLiteral("\r\n");
// The schedule application's answer to a unique id it does not hold.
constexpr int32_t kNoSuchTask = 1101;

// The proxy key field 63 holds, 0 when the task is not linked; a text that starts as a number
// but is none ("12a") raises.
int32_t proxyKeyOf(const QString& field) {
    if (vb::val(field) == 0)
        return 0;
    return vb::cLng(com::Variant(field));
}

QString attrText(const com::LateBound& requirement, const QString& label) {
    const com::LateBound value = requirement.object("AttrValues").object("Item", label, kByLabel);
    return value.isNothing() ? QString() : value.get("Text").toString();
}

}  // namespace

QString clsWizardUtil::synchronizeTask(const com::LateBound& task, const QString& name,
                                       std::optional<QString>& schedulePath, bool fromMSProject, bool reportOnly) {
    ScheduleWizardState& state = wizardState();
    const int32_t proxyKey = proxyKeyOf(task.get("GetField", taskfield::kProxyKey).toString());
    if (proxyKey == 0)
        return QString();
    const QString heading = resourceText(kTaskHeading) + name.section(QLatin1Char(':'), 0, 0) + kLineBreak;
    // Only a Nothing answer means the proxy is gone; a raised error is the task's failure.
    const com::LateBound proxy = state.project.object("GetRequirement", proxyKey, kByKey, 2, 0);
    if (proxy.isNothing()) {
        if (!reportOnly)
            for (int32_t field : {taskfield::kProxyKey, taskfield::kProjectKey, taskfield::kProjectPath})
                task.call("SetField", field, QString());
        return heading + QLatin1Char('\t') + resourceText(kProxyMissing) + kLineBreak + kLineBreak;
    }
    proxy.call("Refresh", 0);
    QString changes;
    if (fromMSProject)
        m_attrMapper.UpdateAttrFromMSP(proxy, task, name, schedulePath, reportOnly, changes);
    else
        m_attrMapper.UpdateAttrFromVeltra(proxy, task, reportOnly, changes);
    return changes.isEmpty() ? QString() : heading + changes + kLineBreak;
}

QString clsWizardUtil::SYNCHRONIZE(bool fromMSProject, bool reportOnly) {
    using modReqMSPrj::checkStep;
    ScheduleWizardState& state = wizardState();
    QString report = resourceText(fromMSProject ? kHeaderToRepository : kHeaderToSchedule) + kLineBreak + kLineBreak;
    modReqMSPrj::L_Position(0);
    const com::LateBound schedule = state.msProject.object("ActiveProject");
    const com::LateBound tasks = schedule.object("Tasks");
    const int32_t rows = tasks.get("Count").toLong();
    modReqMSPrj::L_Max(rows);

    // A task that fails is listed and the run goes on with the next one.
    m_failures.clear();
    std::optional<QString> schedulePath;  // the tasks' schedule is the active one
    for (int32_t row = 1; row <= rows; ++row) {
        QString label;
        try {
            modReqMSPrj::L_Position(row);
            const com::LateBound task = tasks.object("Item", row);
            if (task.isNothing())
                continue;
            const QString name = task.get("Name").toString();
            label = name.section(QLatin1Char(':'), 0, 0);
            report += synchronizeTask(task, name, schedulePath, fromMSProject, reportOnly);
        } catch (const com::Error& e) {
            if (modReqMSPrj::isGoneError(e) || modReqMSPrj::isBusyError(e))
                modReqMSPrj::CheckMSProjectConnection();
            m_failures.append(QStringLiteral("%1 %2\t%3").arg(row).arg(label, e.description()));
        }
    }
    if (!m_failures.isEmpty()) {
        if (reportOnly)
            report += resourceText(kFailedTasks) + kLineBreak + m_failures.join(kLineBreak) + kLineBreak;
        // The schedule was not read through: no proxy is taken for gone on its word.
        modReqMSPrj::L_Complete();
        return report;
    }

    modReqMSPrj::L_Message(resourceText(kLookingForGoneTasks));
    const QString fullName = schedule.get("FullName").toString();
    for (const com::LateBound& proxy : m_proxyReqs) {
        if (proxy.isNothing())
            continue;
        QString file;
        QString taskId;
        if (!checkStep([&] {
                file = attrText(proxy, QStringLiteral("MSProjectFileName"));
                taskId = attrText(proxy, QStringLiteral("TaskId"));
            }))
            continue;
        if (file.isEmpty() || file != fullName)
            continue;
        // Gone only when the schedule says it holds no task of that id; a failing lookup, or a
        // proxy without a readable id, leaves the proxy alone.
        bool gone = false;
        if (!vb::isNumeric(com::Variant(taskId)))
            continue;
        try {
            gone = tasks.object("UniqueID", taskId.trimmed()).isNothing();
        } catch (const com::Error& e) {
            if (e.number() == kNoSuchTask)
                gone = true;
            else
                modReqMSPrj::CheckMSProjectConnection();
        }
        if (!gone)
            continue;
        if (reportOnly)
            checkStep([&] {
                report += proxy.get("Text").toString() + resourceText(kTaskGone) + kLineBreak + QLatin1Char('\t') +
                          resourceText(kProxyWillGo) + kLineBreak + kLineBreak;
            });
        else
            checkStep([&] { proxy.call("Delete"); });
    }
    modReqMSPrj::L_Complete();
    return report;
}

}  // namespace msprojectwiz
