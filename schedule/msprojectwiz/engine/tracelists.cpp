/*
 * Fills the wizard's trace list with requirements and the tasks below them, or with the selected
 * tasks and their requirements. Both populate functions clear the same row table, add a root and
 * then append children by position; the first number of a row's Data text tells its kind. The
 * requirement view first stores all query matches in the shared wizard state, lists the top-level
 * keys as blank rows and then fills them, since the child filter reads those matches. Reading
 * links there can also delete stale proxies, so showing that list may change the project.
 */
#include "tracelists.h"

#include "collectionwalk.h"
#include "modreqmsprj.h"
#include "tasklinks.h"
#include "tracerowtable.h"
#include "wizardstate.h"
#include "wizardwindow.h"

#include "com/safearray.h"
#include "vb/conversions.h"

#include <QStringList>

namespace msprojectwiz::modReqMSPrj {

namespace {

constexpr int32_t kByKey = 1;
constexpr int32_t kByLabel = 4;
constexpr int32_t kFetchWeight = 2;
constexpr int32_t kNoRefresh = 0;
constexpr int32_t kTagFormat = 2;
constexpr int32_t kTraceStepCaption = 20;
constexpr int32_t kReqViewCaption = 2033;
constexpr int32_t kTaskViewCaption = 8052;
constexpr int32_t kReadingRequirements = 10004;
constexpr int32_t kNoTasks = 8056;
const QString kNoSelection = QStringLiteral("No tasks selected.");
// QueryFetch(1, 2, text, Nothing): requirement keys of the stored query form.
constexpr int32_t kReturnKeys = 1;
constexpr int32_t kStoredForm = 2;
// GetRequirements(keys, 12, 2, 0, 1000, 2): the top-level rows in one fetch.
constexpr int32_t kByKeyList = 12;
constexpr int32_t kFetchPageSize = 1000;
constexpr int32_t kFetchMode = 2;
// RelatedRequirement(requirement, 28) in the requirement view, (proxy, 0) in the task view.
constexpr int32_t kRelatedInView = 28;
constexpr int32_t kParentOfRequirement = 1;
// The schedule application's answer to a unique id it does not hold.
constexpr int32_t kNoSuchTask = 1101;

namespace icon {
constexpr int16_t kScheduleRoot = 1;
constexpr int16_t kTask = 2;
constexpr int16_t kRequirement = 3;
// The next two icons mark requirement rows in the task view, the two after them task rows in the
// requirement view.
constexpr int16_t kProxyTracesToRequirement = 4;
constexpr int16_t kRequirementTracesToProxy = 5;
constexpr int16_t kTaskTracedTo = 6;
constexpr int16_t kTaskTracingFrom = 7;
}  // namespace icon

WizardWindow& window() { return wizardState().wizard(); }
TraceRowTable& rows() { return window().traceRows(); }
// The record of the row added last. Records are taken by insertion while positions follow the
// tree, so call this directly after an add, before another row joins.
TraceRow& lastRecord() { return rows().record(rows().count() - 1); }

// An unnamed requirement is shown by its text: tag FEAT1 with text "Build" gives "FEAT1: Build".
QString tagAndName(const com::LateBound& requirement) {
    const QString name = requirement.get("Name").toString();
    const QString text = name.isEmpty() ? requirement.get("Text").toString() : name;
    return FlattenLineBreaks(requirement.get("Tag", kTagFormat).toString() + QStringLiteral(": ") + text);
}

com::Variant queryFetch(const QString& text) {
    return wizardState().project.get("QueryFetch", kReturnKeys, kStoredForm, text.trimmed(), com::Variant::missing());
}

// The rows of a query result (column 0, rows 0 to the upper bound); none for Empty.
std::vector<int32_t> keysOf(const com::Variant& result) {
    std::vector<int32_t> keys;
    if (!result.isArray())
        return keys;
    // The first dimension is the column and the second the row; both bounds are inclusive, so rows
    // 0 to 2 give three keys.
    const com::SafeArray& table = result.toArray();
    for (int32_t row = table.lowerBound(2); row <= table.upperBound(2); ++row)
        keys.push_back(table.get(table.lowerBound(1), row).toLong());
    return keys;
}

// Index of the last row, not the number of rows: five rows from 0 give 4, and an empty result
// gives -1, below that of any result with rows.
int32_t upperRow(const com::Variant& result) { return result.isArray() ? result.toArray().upperBound(2) : -1; }

// Whether the other end of a relationship is a task proxy of the active schedule whose task
// still holds the link; a stale proxy is deleted (and the shown requirement saved).
bool linkedTaskHolds(const com::LateBound& requirement, const com::LateBound& proxy) {
    ScheduleWizardState& state = wizardState();
    // Stays false when a step fails, so a proxy that cannot be read or belongs to another schedule
    // file is left out of the list but not deleted.
    bool isOurs = false;
    checkStep([&] {
        const com::LateBound values = proxy.object("AttrValues");
        if (values.get("Count").toLong() <= 0)
            return;
        if (proxy.object("ReqType").get("ReqPrefix").toString() != QStringLiteral("MSPT"))
            return;
        const QString file = values.object("Item", QStringLiteral("MSProjectFileName"), kByLabel).get("Text").toString();
        isOurs = file.toUpper() == state.msProject.object("ActiveProject").get("FullName").toString().toUpper();
    });
    if (!isOurs)
        return false;
    // The proxy is stale only when the schedule answers that it holds no task of its id, or the
    // task links another proxy; a lookup failing otherwise deletes nothing. A link field that
    // cannot be compared as a number counts as holding.
    bool holds = true;
    try {
        const com::LateBound tasks = state.msProject.object("ActiveProject").object("Tasks");
        // An empty schedule cannot hold the task, so the proxy counts as stale without a lookup.
        if (tasks.get("Count").toLong() <= 0) {
            holds = false;
        } else {
            const QString taskId =
                proxy.object("AttrValues").object("Item", QStringLiteral("TaskId"), kByLabel).get("Text").toString();
            com::LateBound task;
            try {
                task = tasks.object("UniqueID", taskId);
            } catch (const com::Error& e) {
                // Only this error leaves task as Nothing, which marks the proxy stale. Any other
                // goes to the outer handler, which checks the connection and returns before the
                // delete.
                if (e.number() != kNoSuchTask)
                    throw;
            }
            if (task.isNothing())
                holds = false;
            else
                checkStep([&] {
                    // With proxy key 42, a field of "42" keeps the proxy and "17" makes it stale;
                    // if the field cannot be read, holds stays true.
                    holds = vb::cLng(com::Variant(task.get("GetField", taskfield::kProxyKey).toString())) ==
                            proxy.get("Key").toLong();
                });
        }
    } catch (const com::Error&) {
        CheckMSProjectConnection();
        return false;
    }
    if (holds)
        return true;
    checkStep([&] { proxy.call("Delete"); });
    checkStep([&] { requirement.call("Save"); });
    return false;
}

// The task rows of a requirement row: first the proxies it traces to, then those tracing to it.
void scanLinkedTasks(int32_t parentPosition, const com::LateBound& requirement) {
    const std::pair<const char*, int16_t> directions[] = {{"TracesTo", icon::kTaskTracedTo},
                                                          {"TracesFrom", icon::kTaskTracingFrom}};
    for (const auto& [direction, smallIcon] : directions) {
        std::vector<com::Variant> members;
        com::LateBound relationships;
        checkStep([&] {
            relationships = requirement.object(direction);
            members = membersOf(relationships);
        });
        // The members were copied out beforehand, because linkedTaskHolds() may delete the proxy
        // at the far end of one during this loop.
        for (const com::Variant& member : members) {
            com::LateBound other;
            checkStep([&] {
                const com::LateBound relationship = relationships.object("Item", member, kByKey);
                if (!relationship.isNothing())
                    other = relationship.object("RelatedRequirement", requirement.variant(), kRelatedInView);
            });
            if (other.isNothing() || !linkedTaskHolds(requirement, other))
                continue;
            checkStep([&] {
                const QString name = other.get("Name").toString();
                rows().addChildItem(parentPosition, FlattenLineBreaks(name.isEmpty() ? other.get("Text").toString() : name));
                TraceRow& added = lastRecord();
                added.Data = QStringLiteral("2|%1").arg(other.get("Key").toLong());
                added.SmallIcon = smallIcon;
            });
        }
    }
}

// The children of a requirement, each shown (with everything below it) when `shown` lets it.
template <class Filter>
void showChildren(int32_t position, const com::LateBound& requirement, Filter shown) {
    // A failed read leaves this false and the requirement is shown without children.
    bool hasChildren = false;
    checkStep([&] { hasChildren = requirement.get("HasChildren", 0).toBool(); });
    if (!hasChildren)
        return;
    com::LateBound children;
    std::vector<com::Variant> members;
    checkStep([&] {
        children = requirement.object("Children");
        members = membersOf(children);
    });
    for (const com::Variant& member : members) {
        com::LateBound child;
        checkStep([&] {
            const com::LateBound relationship = children.object("Item", member, kByKey);
            if (!relationship.isNothing())
                child = relationship.object("RelatedRequirement", requirement.variant(), kRelatedInView);
        });
        // The filter decides only on direct children: ShowRequirementSubtree() calls back here
        // with a filter that accepts everything, so whatever lies below an accepted child is
        // listed, matching or not.
        if (!child.isNothing() && shown(child))
            ShowRequirementSubtree(position, child);
    }
}

}  // namespace

void InitTraceListView() { window().initTraceList(); }

bool IsKeyInQueryResult(int32_t key, const com::Variant& result) {
    for (int32_t found : keysOf(result))
        if (found == key)
            return true;
    return false;
}

// Finds matches that would have no place in the list because their parent is not shown, and
// returns their keys joined by commas. Example: all matches 5, 7 and 9, top level 5. Key 5 has no
// parent and is passed over; 7 at level 1 has parent 5, which is in the top level; 9 at level 2
// has parent 8, which is no match. The result is "9".
QString GetChildrenWithNoParent(const com::Variant& allMatches, const com::Variant& topLevel) {
    QStringList taken;
    reportForm(QStringLiteral("GetChildrenWithNoParent"), [&] {
        for (int32_t key : keysOf(allMatches)) {
            const com::LateBound requirement =
                wizardState().project.object("GetRequirement", key, kByKey, kFetchWeight, kNoRefresh);
            if (requirement.isNothing() || !requirement.get("HasParent", 0).toBool())
                continue;
            const com::LateBound relationship = requirement.object("Parent", kParentOfRequirement);
            const com::LateBound parent = relationship.isNothing()
                                              ? com::LateBound()
                                              : relationship.object("RelatedRequirement", requirement.variant(), 1);
            if (parent.isNothing())
                continue;
            const int32_t level = requirement.get("Level").toLong();
            const int32_t parentKey = parent.get("Key").toLong();
            if ((level == 1 && !IsKeyInQueryResult(parentKey, topLevel)) ||
                (level > 1 && !IsKeyInQueryResult(parentKey, allMatches)))
                taken.append(QString::number(key));
        }
    });
    return taken.join(QLatin1Char(','));
}

// Runs one more query over the top-level keys and the given ones together: top level 5 and keys
// "9" ask for "Requirement.Criteria(-1 in 5,9)". The keys must not be empty, or the list would end
// in a comma; PopulateTListForReqView() checks that. A failed query leaves the result Empty.
com::Variant AddReqsToQueryReturn(const QString& keys, const com::Variant& topLevel) {
    com::Variant result;
    reportForm(QStringLiteral("AddReqsToQueryReturn"), [&] {
        QStringList joined;
        for (int32_t key : keysOf(topLevel))
            joined.append(QString::number(key));
        joined.append(keys);
        result = queryFetch(QStringLiteral("Requirement.Criteria(-1 in ") + joined.join(QLatin1Char(',')) +
                            QLatin1Char(')'));
    });
    return result;
}

// Completes rows that so far carry only a key, from first to last inclusive and cut off at the end
// of the list.
void FillRequirementRows(int32_t first, int32_t last) {
    window().setBusyPointer(true);
    try {
        QStringList keys;
        // Keys are collected before any row is filled, because filling adds child rows and so
        // moves the rows after them.
        for (int32_t position = first; position <= last && position < rows().itemCount(); ++position)
            keys.append(QString::number(rows().rowAt(position).RequirementKey));
        if (!keys.isEmpty()) {
            const com::LateBound fetched = wizardState().project.object(
                "GetRequirements", keys.join(QLatin1Char(',')), kByKeyList, kFetchWeight, kNoRefresh, kFetchPageSize,
                kFetchMode);
            for (const com::Variant& member : membersOf(fetched)) {
                const com::LateBound requirement = fetched.object("Item", member, kByKey);
                // The row is found again by key, so the order in which the fetch returns the
                // requirements does not matter.
                if (!requirement.isNothing())
                    ShowRequirementView(requirement);
            }
        }
    } catch (const com::Error&) {
        // Rows not completed keep their empty text.
    }
    // Outside the try block, so the pointer is reset after a failed fetch too.
    window().setBusyPointer(false);
}

void ShowRequirementView(const com::LateBound& requirement) {
    int32_t key = 0;
    int32_t position = -1;
    checkStep([&] {
        key = requirement.get("Key").toLong();
        // The first row with the key is taken; a requirement without a row is ignored below.
        for (int32_t p = 0; p < rows().itemCount(); ++p)
            if (rows().rowAt(p).RequirementKey == key) {
                position = p;
                break;
            }
    });
    if (position < 0)
        return;
    // The reference is used up before scanLinkedTasks() adds records, which might move the storage
    // behind it.
    TraceRow& record = rows().record(rows().dataIndex(rows().keyAt(position)));
    checkStep([&] {
        const QString name = requirement.get("Name").toString();
        const QString text = requirement.get("Text").toString();
        if (!name.isEmpty() || !text.isEmpty())
            record.Text = tagAndName(requirement);
    });
    record.Data = QStringLiteral("1|%1").arg(key);
    record.SmallIcon = icon::kRequirement;
    scanLinkedTasks(position, requirement);
    const com::Variant allMatches = wizardState().allMatches;
    showChildren(position, requirement, [&](const com::LateBound& child) {
        return IsKeyInQueryResult(child.get("Key").toLong(), allMatches);
    });
}

// Adds a row for the requirement, then its task rows, then its children by way of showChildren(),
// which calls back here one level deeper. When no row could be added, everything below it is left
// out as well.
void ShowRequirementSubtree(int32_t parentPosition, const com::LateBound& requirement) {
    int32_t position = -1;
    checkStep([&] {
        const QString name = requirement.get("Name").toString();
        const QString text = FlattenLineBreaks(requirement.get("Tag", kTagFormat).toString() + QStringLiteral(": ") +
                                               (name.isEmpty() ? requirement.get("Text").toString() : name));
        // Set as soon as the row exists: if the key cannot be read afterwards, the links and
        // children are still listed.
        position = rows().addChildItem(parentPosition, text);
        TraceRow& added = lastRecord();
        const int32_t key = requirement.get("Key").toLong();
        added.Data = QStringLiteral("1|%1").arg(key);
        added.RequirementKey = key;
        added.SmallIcon = icon::kRequirement;
    });
    if (position < 0)
        return;
    scanLinkedTasks(position, requirement);
    showChildren(position, requirement, [](const com::LateBound&) { return true; });
}

void PopulateTListForReqView() {
    guard(QStringLiteral("PopulateTListForReqView"));
    ScheduleWizardState& state = wizardState();
    WizardWindow& window = state.wizard();
    window.setBusyPointer(true);
    reportForm(QStringLiteral("PopulateTListForReqView"), [&] {
        InitTraceListView();
        window.setStepCaption(kTraceStepCaption, resourceText(kReqViewCaption));
        window.clearTrace();
        const com::LateBound type = state.project.object("ReqType", window.queryReqTypeKey(), kByKey);
        rows().addRowData(1, QStringLiteral("R0"), type.get("Name").toString(), 0, 0, 0).Data = QStringLiteral("0|0");
        state.selectedTraceRow = 0;
        window.log().showStatusWindow(true, window);
        L_Message(resourceText(kReadingRequirements));
        // Two fetches: topLevel gives the rows to list, allMatches is kept in the state for the
        // child filter and must be set before the rows are filled.
        com::Variant topLevel = queryFetch(window.queryString());
        state.allMatches = queryFetch(window.constructQueryString(false));
        if (window.queryAttrKey() > 0) {
            const QString promoted = GetChildrenWithNoParent(state.allMatches, topLevel);
            if (!promoted.isEmpty()) {
                const com::Variant widened = AddReqsToQueryReturn(promoted, topLevel);
                // The widened result is taken only when it has more rows: an upper row of 1
                // replaces one of 0, while an equal one or a failed query (-1) keeps the first
                // result. Without any top-level rows it is taken in any case.
                if (!topLevel.isArray() || upperRow(widened) > upperRow(topLevel))
                    topLevel = widened;
            }
        }
        const std::vector<int32_t> keys = keysOf(topLevel);
        if (!keys.empty()) {
            L_Max(upperRow(topLevel) - 1);
            for (size_t i = 0; i < keys.size(); ++i) {
                L_Position(int32_t(i));
                // All rows go in blank first, which keeps their positions in one run; three keys
                // lie at 1 to 3 when the fill below starts.
                rows().addChildItem(0, QString());
                TraceRow& added = lastRecord();
                added.RequirementKey = keys[i];
                added.Data = QStringLiteral("1|%1").arg(keys[i]);
            }
            FillRequirementRows(1, int32_t(keys.size()));
        }
        window.refreshTrace();
        window.selectTraceRow(0);
        state.selectedTraceRow = 0;
    });
    window.setBusyPointer(false);
    window.refreshTrace();
    window.log().showStatusWindow(false, window);
}

void PopulateTlistForTaskView() {
    guard(QStringLiteral("PopulateTlistForTaskView"));
    ScheduleWizardState& state = wizardState();
    WizardWindow& window = state.wizard();
    window.setBusyPointer(true);
    checkStep([] { InitTraceListView(); });
    window.setStepCaption(kTraceStepCaption, resourceText(kTaskViewCaption));
    window.clearTrace();
    QString fullName;
    checkStep([&] { fullName = state.msProject.object("ActiveProject").get("FullName").toString(); });
    TraceRow& root = rows().addRowData(1, QStringLiteral("R0"), fullName, 0, icon::kScheduleRoot, 0);
    root.Data = QStringLiteral("3");
    // Ends the view with a single message below the root. It also resets the busy pointer, which
    // the early returns would otherwise leave set.
    const auto messageRow = [&](const QString& text) {
        rows().addChildItem(0, text);
        window.refreshTrace();
        window.setBusyPointer(false);
    };
    bool hasTasks = false;
    // If the count cannot be read, the schedule is treated as having no tasks.
    checkStep([&] { hasTasks = state.msProject.object("ActiveProject").object("Tasks").get("Count").toLong() != 0; });
    if (!hasTasks)
        return messageRow(resourceText(kNoTasks));
    com::LateBound selection;
    int32_t selected = 0;
    checkStep([&] {
        selection = state.msProject.object("ActiveSelection");
        // Tasks is read only when the selection has a value; otherwise the count stays 0 and the
        // message follows.
        if (selection.get("Value").toLong() != 0)
            selected = selection.object("Tasks").get("Count").toLong();
    });
    if (selected == 0)
        return messageRow(kNoSelection);
    for (int32_t i = 1; i <= selected; ++i) {
        com::LateBound task;
        checkStep([&] { task = selection.object("Tasks").object("Item", i); });
        if (task.isNothing())
            continue;
        int32_t taskPosition = -1;
        checkStep([&] {
            // Name and id are read before the row is added, so a failed read leaves no half-filled
            // row.
            const QString name = task.get("Name").toString();
            const int32_t uid = task.get("UniqueID").toLong();
            taskPosition = rows().addChildItem(0, name);
            TraceRow& added = lastRecord();
            added.Data = QStringLiteral("4|%1").arg(uid);
            added.SmallIcon = icon::kTask;
        });
        if (taskPosition < 0)
            continue;
        com::LateBound proxy;
        checkStep([&] {
            // The field holds the proxy's key as text. An empty field or a failed fetch leaves the
            // task row without children.
            const QString field = task.get("GetField", taskfield::kProxyKey).toString();
            if (!field.isEmpty())
                proxy = state.project.object("GetRequirement", field, kByKey, kFetchWeight, kNoRefresh);
        });
        if (proxy.isNothing())
            continue;
        // Seen from the proxy, so TracesFrom gives requirements that trace to the task and
        // TracesTo those it traces to.
        const std::pair<const char*, int16_t> directions[] = {{"TracesFrom", icon::kRequirementTracesToProxy},
                                                              {"TracesTo", icon::kProxyTracesToRequirement}};
        for (const auto& [direction, smallIcon] : directions) {
            com::LateBound relationships;
            std::vector<com::Variant> members;
            checkStep([&] {
                relationships = proxy.object(direction);
                members = membersOf(relationships);
            });
            for (const com::Variant& member : members)
                checkStep([&] {
                    // Each member has its own step, so one that fails does not stop the rest.
                    const com::LateBound relationship = relationships.object("Item", member, kByKey);
                    if (relationship.isNothing())
                        return;
                    const com::LateBound other = relationship.object("RelatedRequirement", proxy.variant(), 0);
                    if (other.isNothing())
                        return;
                    rows().addChildItem(taskPosition, tagAndName(other));
                    TraceRow& added = lastRecord();
                    // Both ends of the link are kept: requirement 12 reached through proxy 40
                    // gives "5|12|40".
                    added.Data = QStringLiteral("5|%1|%2").arg(other.get("Key").toLong()).arg(proxy.get("Key").toLong());
                    added.SmallIcon = smallIcon;
                });
        }
    }
    // The list shows the table's rows before the first is selected.
    window.refreshTrace();
    window.selectTraceRow(0);
    state.selectedTraceRow = 0;
    window.setActionOptionEnabled(0, false);
    window.setBusyPointer(false);
}

}  // namespace msprojectwiz::modReqMSPrj
