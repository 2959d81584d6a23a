/*
 * Links schedule tasks with requirements and removes such links, by way of a proxy requirement
 * that stands for the task. The task holds its proxy's key in the kProxyKey field, where a nonzero
 * number means linked. The two create functions find or make the proxy and hand it to
 * SetupTraceToRelation together with the requirement. The removing functions read their keys from
 * the Data texts of the selected trace rows, and DoRemoveTrace deletes a proxy that has no
 * relationships left. Results of late-bound calls are mostly declared empty, filled inside
 * checkStep and tested afterwards.
 */
#include "traces.h"

#include "clswizardutil.h"
#include "collectionwalk.h"
#include "enginetexts.h"
#include "modreqmsprj.h"
#include "tasklinks.h"
#include "tracerowtable.h"
#include "wizardstate.h"
#include "wizardwindow.h"

#include "com/hresult.h"
#include "ui/msgboxstyle.h"
#include "vb/conversions.h"

#include <vector>

namespace msprojectwiz {

namespace {

constexpr int32_t kByKey = 1;
constexpr int32_t kFetchWeight = 2;
constexpr int32_t kNoRefresh = 0;
constexpr int kDataKeyLength = 100;
constexpr int32_t kCreatingProxyFor = 8043;
constexpr int32_t kRemoveFailed = 8016;
constexpr int32_t kRequirementGoneBefore = 8098;
constexpr int32_t kRequirementGoneAfter = 8099;
// The repository's answer when a relationship or requirement it was asked to change is gone.
constexpr int32_t kRepositoryRefused = com::makeHresult(0x8004004B);
const QLatin1Char kBar('|');
const QLatin1String kRequirementRowData("1|");

using modReqMSPrj::checkStep;

// Has no checkStep of its own, so an error from the lookup reaches the caller. RemoveTrace depends
// on that for its result codes, while lookUpProxy wraps the call.
com::LateBound requirementByKey(const com::Variant& key) {
    return wizardState().project.object("GetRequirement", key, kByKey, kFetchWeight, kNoRefresh);
}

com::LateBound activeTasks() { return wizardState().msProject.object("ActiveProject").object("Tasks"); }

// The proxy named by a text; Nothing when there is none or the lookup fails.
com::LateBound lookUpProxy(const QString& key) {
    com::LateBound proxy;
    checkStep([&] { proxy = requirementByKey(key); });
    return proxy;
}

// Each field gets its own step, so that a failure on one does not keep the others from being
// cleared.
void clearLinkFields(const com::LateBound& task) {
    for (int32_t field : {taskfield::kProxyKey, taskfield::kProjectKey, taskfield::kProjectPath})
        checkStep([&] { task.call("SetField", field, QString()); });
}

void writeLinkFields(const com::LateBound& task, const com::LateBound& proxy) {
    checkStep([&] { task.call("SetField", taskfield::kProxyKey, proxy.get("Key").toLong()); });
    checkStep([&] { task.call("SetField", taskfield::kProjectKey, proxy.object("Project").get("Key").toLong()); });
    checkStep([&] { task.call("SetField", taskfield::kProjectPath, wizardState().wizard().txtLocation()); });
}

// The first task of the schedule whose field 63 reads exactly `key` loses its link.
void unlinkTaskOf(const QString& key) {
    checkStep([&] {
        const com::LateBound tasks = activeTasks();
        const int32_t count = tasks.get("Count").toLong();
        for (int32_t row = 1; row <= count; ++row) {
            const com::LateBound task = tasks.object("Item", row);
            // Blank lines of a schedule come back as Nothing and must be skipped. The comparison
            // is between texts, so the key has to be written just as the field shows it.
            if (!task.isNothing() && task.get("GetField", taskfield::kProxyKey).toString() == key) {
                clearLinkFields(task);
                // Leaves the lambda and with it the walk, so further tasks with the same key keep
                // their fields.
                return;
            }
        }
    });
}

// A new proxy for an unlinked task, linked with it, values both ways.
com::LateBound newProxyFor(clsWizardUtil& util, const com::LateBound& task, const QString& separator) {
    QString name;
    checkStep([&] {
        name = task.get("Name").toString();
        modReqMSPrj::L_Message(resourceText(kCreatingProxyFor) + separator + name);
    });
    const com::LateBound proxy = util.CreateProxyReq(wizardState().project, name);
    // Returned before any field is written, so the task does not get a link to a proxy that was
    // not made.
    if (proxy.isNothing())
        return proxy;
    // The task's key field is what later lookups go by: once it is written, the next call for this
    // task finds this proxy and makes no second one.
    writeLinkFields(task, proxy);
    QString changes;
    // Both mapper calls get the same changes text, which is not read here.
    checkStep([&] { util.m_attrMapper.UpdateAttrFromMSP(proxy, task, false, changes); });
    checkStep([&] { util.m_attrMapper.UpdateAttrFromVeltra(proxy, task, false, changes); });
    return proxy;
}

void showRequirementGone(const QString& label) {
    wizardState().wizard().messageBox(resourceText(kRequirementGoneBefore) + QLatin1Char(' ') + label +
                                          QLatin1Char(' ') + resourceText(kRequirementGoneAfter),
                                      ui::msgbox::OKOnly, QString());
}

}  // namespace

QString modReqMSPrj::GetRowDataKey(int32_t position) {
    const TraceRow& row = wizardState().wizard().traceRows().rowAt(position);
    // Takes everything after the first bar: "2|34" gives "34", "5|12|34" gives "12|34", and "3"
    // gives an empty text.
    return row.Data.section(kBar, 1).left(kDataKeyLength);
}

// Finds the parent by display order: the nearest row above that is one level shallower. For a task
// row at level 2 the walk passes its level 2 siblings and stops at the level 1 requirement row. A
// row at level 0 has no such row and gives an empty key.
QString modReqMSPrj::GetRelatedReqKey(int32_t position) {
    const TraceRowTable& rows = wizardState().wizard().traceRows();
    const int32_t level = rows.indentLevel(position);
    for (int32_t q = position - 1; q >= 0; --q)
        if (rows.indentLevel(q) == level - 1)
            return GetRowDataKey(q);
    return QString();
}

// Removes the relationships between the proxy and one requirement, saves the proxy, and then
// deletes it if nothing else is traced to or from it. The order matters: the counts that decide on
// the deletion are read after the relationships are gone.
void modReqMSPrj::DoRemoveTrace(const com::LateBound& proxy, const QString& requirementKey) {
    // The matching relationships are collected first and deleted afterwards, so that no
    // deletion moves a relationship past the walk.
    const auto removeMatching = [&](const char* direction, bool sourceToo) {
        std::vector<com::LateBound> doomed;
        checkStep([&] {
            // Converted inside the step, so a key text that is not a number ends the step with
            // nothing collected and nothing deleted.
            const int32_t key = vb::cLng(com::Variant(requirementKey));
            const com::LateBound relationships = proxy.object(direction);
            for (const com::Variant& member : membersOf(relationships)) {
                const com::LateBound relationship = relationships.object("Item", member, kByKey);
                if (relationship.isNothing())
                    continue;
                // In TracesFrom a match at either end counts; in TracesTo the destination alone is
                // compared.
                if ((sourceToo && relationship.get("SourceKey").toLong() == key) ||
                    relationship.get("DestinationKey").toLong() == key)
                    doomed.push_back(relationship);
            }
        });
        for (const com::LateBound& relationship : doomed)
            checkStep([&] { relationship.call("Delete"); });
    };
    removeMatching("TracesFrom", true);
    removeMatching("TracesTo", false);
    checkStep([&] { proxy.call("Save"); });
    checkStep([&] {
        // One remaining relationship in either direction keeps the proxy, and the task keeps its
        // link to it.
        if (proxy.object("TracesFrom").get("Count").toLong() != 0 || proxy.object("TracesTo").get("Count").toLong() != 0)
            return;
        // Read while the proxy still exists, since unlinkTaskOf needs the key after the deletion.
        const QString key = QString::number(proxy.get("Key").toLong());
        proxy.call("Delete");
        // In the same step as the deletion, so that an error from Delete skips it and the task
        // goes on pointing at a proxy that still exists.
        unlinkTaskOf(key);
    });
}

void modReqMSPrj::ExecuteRemoveIthTrace() {
    guard(QStringLiteral("ExecuteRemoveIthTrace"));
    reportForm(QStringLiteral("ExecuteRemoveIthTrace"), [] {
        WizardWindow& window = wizardState().wizard();
        for (int32_t position : window.selectedTraceRows()) {
            const QString data = window.traceRows().rowAt(position).Data;
            // The row must name both keys: "5|12|34" gives requirement 12 and proxy 34, while
            // "2|34" has one bar and raises the error. The error ends the loop, but removals made
            // for earlier rows stand.
            if (data.count(kBar) < 2)
                throw com::Error(com::kErrInvalidProcedureCall);
            const QString requirementKey = data.section(kBar, 1, 1).trimmed();
            const QString proxyKey = data.section(kBar, 2).left(kDataKeyLength);
            DoRemoveTrace(requirementByKey(proxyKey), requirementKey);
        }
    });
}

// Traces one requirement, the first selected, to every usable task in the schedule's active
// selection. Linked tasks have their link fields and attributes refreshed on the way; the others
// get a new proxy.
int32_t clsWizardUtil::CreateIthTraceForReqView() {
    modReqMSPrj::guard(QStringLiteral("CreateIthTraceForReqView"));
    modReqMSPrj::L_Position(0);
    ScheduleWizardState& state = wizardState();
    int32_t outcome = result::kNothingRan;
    com::LateBound requirement;
    checkStep([&] {
        if (!m_SelectedReq.empty())
            requirement = requirementByKey(m_SelectedReq.front());
    });
    com::LateBound selection;
    int32_t selected = 0;
    checkStep([&] {
        selection = state.msProject.object("ActiveSelection");
        selected = selection.get("Value").toLong();
    });
    // Items count from 1. If the selection could not be read, selected is still 0 and no task is
    // handled.
    for (int32_t i = 1; i <= selected; ++i) {
        com::LateBound task;
        checkStep([&] { task = selection.object("Tasks").object("Item", i); });
        if (task.isNothing())
            continue;
        QString field;
        checkStep([&] { field = task.get("GetField", taskfield::kProxyKey).toString(); });
        com::LateBound proxy;
        // Val reads a leading number and gives 0 for an empty text, so an empty field counts as
        // unlinked.
        if (vb::val(field) != 0) {
            proxy = lookUpProxy(field);
            if (proxy.isNothing()) {
                // The field names a proxy that can't be found. The task is unlinked and passed
                // over this time; with the field empty, a later run takes the branch that makes a
                // new proxy.
                clearLinkFields(task);
                continue;
            }
            writeLinkFields(task, proxy);
            QString changes;
            checkStep([&] { m_attrMapper.UpdateAttrFromMSP(proxy, task, false, changes); });
            checkStep([&] { m_attrMapper.UpdateAttrFromVeltra(proxy, task, false, changes); });
        } else {
            proxy = newProxyFor(*this, task, QStringLiteral(" "));
            if (proxy.isNothing())
                continue;
        }
        // Tested after the proxy work, so without a requirement the tasks still get their proxies
        // and updates, but no trace is made and the outcome stays kNothingRan.
        if (requirement.isNothing())
            continue;
        SetupTraceToRelation(requirement, proxy, false);
        modReqMSPrj::L_Complete();
        // One trace is enough for this result; tasks skipped later do not take it back.
        outcome = result::kDone;
    }
    return outcome;
}

// The reverse of the requirement view: many selected requirement nodes are traced to one task,
// that of the first selected trace row.
int32_t clsWizardUtil::CreateIthTraceForTaskView() {
    modReqMSPrj::guard(QStringLiteral("CreateIthTraceForTaskView"));
    modReqMSPrj::L_Position(0);
    ScheduleWizardState& state = wizardState();
    WizardWindow& window = state.wizard();
    for (const ReqTreeNode& node : window.reqTreeNodes()) {
        // skipAll is read again for each node, so setting it during the loop passes over the
        // remaining nodes.
        if (state.skipAll || !node.selected)
            continue;
        // Only a requirement row names a requirement: the root and task rows are passed over.
        const QString data = state.reqNodeData.value(node.index);
        if (!data.startsWith(kRequirementRowData))
            continue;
        const QString key = data.section(kBar, 1);
        com::LateBound requirement;
        checkStep([&] { requirement = requirementByKey(key); });
        if (requirement.isNothing()) {
            showRequirementGone(key);
            // Ends the whole run, not just this node; traces made for earlier nodes remain.
            return result::kNothingRan;
        }
        com::LateBound task;
        checkStep([&] {
            const QList<int32_t> rows = window.selectedTraceRows();
            // A task row's "4|7" gives "7", the unique id that the task is looked up by.
            if (!rows.isEmpty())
                task = activeTasks().object("UniqueID", modReqMSPrj::GetRowDataKey(rows.front()));
        });
        if (task.isNothing())
            continue;
        QString field;
        // Read again for each node on purpose: the proxy made for the first requirement has been
        // written to the field by then, and the next requirement finds it there.
        checkStep([&] { field = task.get("GetField", taskfield::kProxyKey).toString(); });
        const com::LateBound proxy =
            vb::val(field) != 0 ? lookUpProxy(field) : newProxyFor(*this, task, QString());
        if (proxy.isNothing())
            continue;
        SetupTraceToRelation(requirement, proxy, false);
        modReqMSPrj::L_Complete();
    }
    // Also the result when every node was passed over.
    return result::kDone;
}

int32_t clsWizardUtil::RemoveTrace() {
    modReqMSPrj::guard(QStringLiteral("RemoveTrace"));
    ScheduleWizardState& state = wizardState();
    WizardWindow& window = state.wizard();
    try {
        modReqMSPrj::L_Position(0);
        modReqMSPrj::L_Max(int32_t(m_selectedTask.size()));
        modReqMSPrj::L_Position(0);
        // Taken once before the loop; i counts from 1 because it doubles as the progress position.
        const QList<int32_t> rows = window.selectedTraceRows();
        for (int32_t i = 1; i <= rows.size(); ++i) {
            const int32_t position = rows[i - 1];
            const QString key = modReqMSPrj::GetRowDataKey(position);
            const com::LateBound proxy = requirementByKey(key);
            // With the proxy gone there are no relationships to remove, so clearing the task's
            // link fields is all that is left to do.
            if (proxy.isNothing())
                unlinkTaskOf(key);
            else
                modReqMSPrj::DoRemoveTrace(proxy, modReqMSPrj::GetRelatedReqKey(position));
            modReqMSPrj::L_Position(i);
        }
    } catch (const com::Error& e) {
        window.messageBox(resourceText(kRemoveFailed) + e.description(), ui::msgbox::Information, state.title);
        // A refusal by the repository has been shown in the message box and returns here; other
        // errors are also passed to ReportError and give a different result. In both cases the
        // rows handled before the error stay removed.
        if (e.number() == kRepositoryRefused)
            return result::kNotDone;
        modReqMSPrj::ReportError(QStringLiteral("RemoveTrace"), e);
        return result::kOtherProject;
    }
    modReqMSPrj::L_Complete();
    return result::kDone;
}

}  // namespace msprojectwiz
