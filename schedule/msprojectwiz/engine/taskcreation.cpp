/*
 * Creates tasks in the schedule for the selected requirements and ties each task to a proxy
 * requirement in the repository. NewSchedule appends to the schedule, AddTasks inserts below a
 * chosen task; both fetch a requirement, let AnswerMemory decide whether it gets a task, and hand
 * it to AddReqToMSProject. Application and project come from the shared wizard state, which also
 * carries the skipAll flag from the question box to the loop of AddTasks. Calls to the schedule
 * and the repository mostly run inside checkStep, so results are preset and tested afterwards. The
 * attribute mapping has to be set up before the first task is made.
 */
#include "clswizardutil.h"

#include "collectionwalk.h"
#include "enginetexts.h"
#include "modreqmsprj.h"
#include "outlinelevel.h"
#include "tasklinks.h"
#include "tracerowtable.h"
#include "wizardstate.h"
#include "wizardwindow.h"

#include "ui/msgboxstyle.h"

#include <QSet>

namespace msprojectwiz {

namespace {

constexpr int32_t kByKey = 1;
constexpr int32_t kFetchWeight = 2;
constexpr int32_t kNoRefresh = 0;
constexpr int32_t kTagFormat = 2;
constexpr int32_t kTopLevel = 1;
constexpr int32_t kEventRoundsPerRequirement = 5;
constexpr int32_t kCustomYes = 200;
constexpr int32_t kCustomSkip = 202;
// The box texts come in pairs, with the tag or label of the requirement placed between the two
// halves.
constexpr int32_t kHasTaskBefore = 8037;
constexpr int32_t kHasTaskAfter = 8038;
constexpr int32_t kCreatingTask = 8044;
constexpr int32_t kCreatingProxyFor = 8045;
constexpr int32_t kRequirementGoneBefore = 8098;
constexpr int32_t kRequirementGoneAfter = 8099;
constexpr int32_t kProxyTextPrefix = 9944;
// The plain name counts as the first, so the first numbered one is "(2)".
constexpr int kFirstNumberedProxy = 2;
constexpr int32_t kProxyPageSize = 1000;
constexpr int32_t kProxyFetchMode = 2;

using modReqMSPrj::checkStep;

QString tagOf(const com::LateBound& requirement) { return requirement.get("Tag", kTagFormat).toString(); }

com::LateBound requirementByKey(int32_t key) {
    return wizardState().project.object("GetRequirement", key, kByKey, kFetchWeight, kNoRefresh);
}

// The answer the creating loops act on: a box answered with Apply to All stands for every
// later requirement that has a task, until one without a task replaces it.
class AnswerMemory {
public:
    bool creates(clsWizardUtil& util, const com::LateBound& requirement) {
        // Preset to skipping, and a question that fails returns false, so no task is made without
        // a definite answer.
        int32_t answer = clsWizardUtil::kSkipRequirement;
        if (!checkStep([&] { answer = util.ConfirmAddTask(requirement, m_applyToAll); }))
            return false;
        // The marker kRememberedAnswer is not stored, because it would overwrite the very answer
        // it stands for.
        if (m_applyToAll && answer != clsWizardUtil::kRememberedAnswer)
            m_remembered = answer;
        if (answer == clsWizardUtil::kRememberedAnswer)
            answer = m_remembered;
        return answer == clsWizardUtil::kAddTask || answer == clsWizardUtil::kHasNoTask;
    }

private:
    // Handed to ConfirmAddTask by reference; the question box sets it, and from then on no further
    // box is shown.
    bool m_applyToAll = false;
    int32_t m_remembered = 0;
};

// The task proxies the requirement traces to, in the order of its relationships; the first
// alone when `firstOnly`.
QList<com::LateBound> taskProxiesOf(const com::LateBound& requirement, bool firstOnly) {
    QList<com::LateBound> proxies;
    const com::LateBound relationships = requirement.object("TracesTo");
    for (const com::Variant& member : membersOf(relationships)) {
        const com::LateBound relationship = relationships.object("Item", member, kByKey);
        if (relationship.isNothing())
            continue;
        const com::LateBound destination = relationship.object("DestinationRequirement", 0);
        // A requirement may trace to ordinary requirements too; the prefix of the destination's
        // type is what marks a task proxy.
        if (!destination.isNothing() &&
            destination.object("ReqType").get("ReqPrefix").toString() == clsWizardUtil::kProxyTypePrefix) {
            proxies.append(destination);
            if (firstOnly)
                break;
        }
    }
    return proxies;
}

}  // namespace

// Finds a proxy name not yet taken, comparing without case and outer blanks. The names are read
// from the project once per object and then kept up to date here, so a proxy made elsewhere later
// is unknown and its name may still be returned. AddReqToMSProject handles the refusal that
// follows.
QString clsWizardUtil::freeProxyName(const QString& base) {
    if (!m_proxyNames) {
        // The set is created before the reading starts: it can be used below even when the reading
        // fails or there is no proxy type, and the reading is not tried again.
        m_proxyNames.emplace();
        checkStep([&] {
            const int32_t proxyType = modReqMSPrj::GetMSPTReqTypeKey();
            if (proxyType <= 0)
                return;
            const com::LateBound proxies = wizardState().project.object(
                "GetRequirements", proxyType, kByKey, kFetchWeight, kNoRefresh, kProxyPageSize, kProxyFetchMode);
            for (const com::Variant& member : membersOf(proxies)) {
                const com::LateBound proxy = proxies.object("Item", member, kByKey);
                if (!proxy.isNothing())
                    m_proxyNames->insert(proxy.get("Name").toString().trimmed().toLower());
            }
        });
    }
    QString name = base;
    // With "Task for REQ1" and "Task for REQ1 (2)" taken, n runs from 2 to 3 and the result is
    // "Task for REQ1 (3)".
    for (int n = kFirstNumberedProxy; m_proxyNames->contains(name.trimmed().toLower()); ++n)
        name = base + QStringLiteral(" (%1)").arg(n);
    // Reserved at once, so the next call on this object passes over the name even before the proxy
    // exists.
    m_proxyNames->insert(name.trimmed().toLower());
    return name;
}

// Asks only when the requirement already has a task and no answer for all has been given. One
// traced proxy settles the first point, so the search stops there.
int32_t clsWizardUtil::ConfirmAddTask(const com::LateBound& requirement, bool& applyToAll) {
    if (taskProxiesOf(requirement, true).isEmpty())
        return kHasNoTask;
    if (applyToAll)
        return kRememberedAnswer;
    ScheduleWizardState& state = wizardState();
    WizardWindow& window = state.wizard();
    const QString text = resourceText(kHasTaskBefore) + tagOf(requirement) + resourceText(kHasTaskAfter);
    const int32_t answer = window.customMessageBox(text, resourceText(texts::kTitle), applyToAll);
    window.processEvents();
    if (answer == kCustomYes)
        return kAddTask;
    // Skip without Apply to All gives false and the next requirement is looked at; Skip with it
    // gives true. An answer that is neither Yes nor Skip also gives true, and AddTasks then passes
    // over all that remain.
    state.skipAll = answer == kCustomSkip ? applyToAll : true;
    return kSkipRequirement;
}

int32_t clsWizardUtil::NewSchedule(bool) {
    modReqMSPrj::guard(QStringLiteral("NewSchedule"));
    ScheduleWizardState& state = wizardState();
    WizardWindow& window = state.wizard();
    bool ready = false;
    checkStep([&] { ready = m_attrMapper.SetupMapping(state.project); });
    if (!ready)
        return result::kOtherProject;
    AnswerMemory answers;
    const int32_t count = int32_t(m_SelectedReq.size());
    modReqMSPrj::L_Max(count);
    modReqMSPrj::L_Position(0);
    for (int32_t i = 1; i <= count; ++i) {
        modReqMSPrj::L_Position(i);
        for (int32_t round = 0; round < kEventRoundsPerRequirement; ++round)
            window.processEvents();
        com::LateBound requirement;
        checkStep([&] { requirement = requirementByKey(m_SelectedReq[size_t(i - 1)]); });
        // A requirement that cannot be fetched is passed over and the rest go on, whereas AddTasks
        // stops with a message.
        if (requirement.isNothing())
            continue;
        if (!answers.creates(*this, requirement))
            continue;
        // An empty anchor makes AddReqToMSProject append at the end and is left empty by it, so
        // the tasks follow the order of the selection.
        com::LateBound noAnchor;
        AddReqToMSProject(requirement, noAnchor, kTopLevel);
    }
    checkStep([&] {
        const com::LateBound tasks = state.msProject.object("ActiveProject").object("Tasks");
        // Task 1 gets the path of the project whichever requirements were skipped; in an empty
        // schedule there is no row to write to.
        if (tasks.get("Count").toLong() > 0) {
            const com::LateBound first = tasks.object("Item", 1);
            if (!first.isNothing())
                first.call("SetField", taskfield::kProjectPath, window.txtLocation());
        }
    });
    modReqMSPrj::L_Complete();
    return result::kDone;
}

int32_t clsWizardUtil::AddTasks(bool) {
    modReqMSPrj::guard(QStringLiteral("AddTasks"));
    ScheduleWizardState& state = wizardState();
    WizardWindow& window = state.wizard();
    modReqMSPrj::L_Position(0);
    bool ready = false;
    checkStep([&] { ready = m_attrMapper.SetupMapping(state.project); });
    if (!ready)
        return result::kNothingRan;
    window.processEvents();
    const int32_t count = int32_t(m_SelectedReq.size());
    modReqMSPrj::L_Max(count);
    AnswerMemory answers;

    com::LateBound anchor;
    checkStep([&] {
        // The chosen task is found by its unique ID, which stays the same when rows move. With no
        // choice, or a task that has gone, the anchor remains Nothing and the run ends before
        // anything is created.
        if (!m_selectedTask.empty())
            anchor = state.msProject.object("ActiveProject").object("Tasks").object("UniqueID", m_selectedTask.front().m_UID);
    });
    if (anchor.isNothing())
        return result::kOtherProject;
    checkStep([&] {
        const int32_t level = anchor.get("OutlineLevel").toLong();
        // Turns the relative choice into a level: below a task of level 2, -1, 0 and 1 give 1, 2
        // and 3, and -1 at level 1 stays 1. The result replaces the choice in the same member, so
        // the choice must be set again before another call.
        switch (m_outlineLevel) {
        case -1: m_outlineLevel = level > 1 ? level - 1 : 1; break;
        case 0: m_outlineLevel = level; break;
        case 1: m_outlineLevel = level + 1; break;
        default: break;
        }
    });

    for (int32_t i = 1; i <= count; ++i) {
        if (state.skipAll)
            continue;
        com::LateBound requirement;
        checkStep([&] { requirement = requirementByKey(m_SelectedReq[size_t(i - 1)]); });
        if (requirement.isNothing()) {
            QString label;
            const QList<int32_t> rows = window.selectedTraceRows();
            // The selected rows are taken to run parallel to the selected requirements. Both
            // indexes are checked, and without a matching row the label stays empty; "REQ12:
            // Design the parser" gives "REQ12".
            if (i - 1 < rows.size() && rows[i - 1] < window.traceRows().itemCount())
                label = window.traceRows().rowAt(rows[i - 1]).Text.section(QLatin1Char(':'), 0, 0);
            window.messageBox(resourceText(kRequirementGoneBefore) + QLatin1Char(' ') + label + QLatin1Char(' ') +
                                  resourceText(kRequirementGoneAfter),
                              ui::msgbox::OKOnly, QString());
            // Ends the whole run; tasks made for earlier requirements stay in the schedule.
            return result::kNothingRan;
        }
        // The anchor is passed by reference and moves to each new task, so the next one lands
        // below it and the selected order is kept.
        if (answers.creates(*this, requirement))
            AddReqToMSProject(requirement, anchor, m_outlineLevel);
        modReqMSPrj::L_Position(i);
    }
    modReqMSPrj::L_Complete();
    return result::kDone;
}

// Makes the row first, then the proxy, then the link fields, name, attributes and trace. If the
// proxy cannot be made, the row is taken out again; if the row cannot be made, the proxy is still
// created and saved, but gets no link and no trace.
void clsWizardUtil::AddReqToMSProject(const com::LateBound& requirement, com::LateBound& anchor, int32_t level) {
    modReqMSPrj::guard(QStringLiteral("AddReqToMSProject"));
    ScheduleWizardState& state = wizardState();
    checkStep([&] { modReqMSPrj::L_Message(resourceText(kCreatingTask)); });
    com::LateBound task;
    checkStep([&] {
        const com::LateBound tasks = state.msProject.object("ActiveProject").object("Tasks");
        // The new task takes the row right after the anchor: with the anchor in row 1 it becomes
        // row 2, and what stood there moves down.
        task = anchor.isNothing() ? tasks.object("Add", QString())
                                  : tasks.object("Add", QString(), anchor.get("ID").toLong() + 1);
    });
    if (!task.isNothing())
        mdlMain::SetIOutlineLevel(task, level);
    const com::LateBound before = anchor;
    // An empty anchor stays empty, which is how NewSchedule keeps appending.
    if (!anchor.isNothing())
        anchor = task;
    QString tag;
    checkStep([&] {
        tag = tagOf(requirement);
        modReqMSPrj::L_Message(resourceText(kCreatingProxyFor) + tag);
    });
    const com::LateBound proxy = CreateProxyReq(state.project, freeProxyName(resourceText(kProxyTextPrefix) + tag));
    if (proxy.isNothing()) {
        // No task is left without its link: the new row goes, and the anchor stays the last
        // task made.
        if (!task.isNothing())
            checkStep([&] { task.call("Delete"); });
        anchor = before;
        return;
    }
    checkStep([&] { proxy.call("Save"); });
    if (task.isNothing())
        return;
    checkStep([&] { task.call("SetField", taskfield::kProxyKey, proxy.get("Key").toLong()); });
    checkStep([&] { task.call("SetField", taskfield::kProjectKey, proxy.object("Project").get("Key").toLong()); });
    checkStep([&] { task.call("SetField", taskfield::kProjectPath, state.wizard().txtLocation()); });
    checkStep([&] {
        // A task name is a single line, while a requirement's text may hold line breaks and tabs.
        task.let("Name", modReqMSPrj::FlattenLineBreaks(tag + QStringLiteral(": ") + requirement.get("Text").toString()));
    });
    // Comes after the link fields and the name, so that the proxy takes its attributes from a
    // completed task.
    checkStep([&] {
        QString changes;
        m_attrMapper.UpdateAttrFromMSP(proxy, task, false, changes);
    });
    // This trace is what taskProxiesOf looks for; without it the requirement would count as having
    // no task the next time.
    SetupTraceToRelation(requirement, proxy, false);
}

}  // namespace msprojectwiz
