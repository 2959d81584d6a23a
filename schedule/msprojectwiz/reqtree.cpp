// The requirement step's tree: the root row, a row per root requirement of the query, each
// completed with its matching children and their tasks in the open schedule.

#include "frmwizard.h"

#include "clswizardutil.h"
#include "collectionwalk.h"
#include "mdlmain.h"
#include "modreqmsprj.h"
#include "tasklinks.h"
#include "tracelists.h"
#include "wizardstate.h"

#include "com/error.h"
#include "com/safearray.h"
#include "ui/checkbox.h"
#include "ui/listview.h"
#include "ui/treeview.h"
#include "ui/services.h"
#include "ui/waitcursor.h"

#include <QCoreApplication>
#include <QHash>

namespace msprojectwiz {
namespace {

// Key of the root row. The keys of all other rows grow from it, such as R0-2 for its second child
// and R0-2-1 for the first child of that one.
constexpr auto kRootKey = "R0";
// Start of a requirement row's data, followed by the requirement's key, as in 1|57. Task rows
// start with 2| instead, and the root row's data is empty.
const QString kRequirementData = QStringLiteral("1|");
constexpr auto kRequirementImage = "I3";
constexpr auto kTaskImage = "I6";
constexpr int32_t kBuildingTree = 10004;
constexpr int kByKey = 1;
constexpr int kQueryOrder = 1;
constexpr int kQueryForm = 2;
constexpr int kByTypeKey = 1;
constexpr int kByQueryText = 4;
constexpr int kByQueryResult = 12;
constexpr int kFetchFlags = 2;
constexpr int kFetchLimit = 1000;
constexpr int kTagFormat = 2;
constexpr int kChildFlags = 28;
constexpr int kFirstRows = 10;
constexpr int kKeyTextLength = 100;
constexpr int kSelectionEventPasses = 6;
constexpr int32_t kLinkField = 63;
constexpr int32_t kNoSuchTask = 1101;

ScheduleWizardState& state() { return wizardState(); }

// Gives the tag, a colon and the name, or the requirement's text where the name is empty or not
// wanted. Top-level rows ask for the text, child rows for the name.
QString rowText(const com::LateBound& req, bool useName) {
    const QString tag = req.get("Tag", kTagFormat).toString();
    const QString name = useName ? req.get("Name").toString() : QString();
    return modReqMSPrj::FlattenLineBreaks(tag + QStringLiteral(": ") + (name.isEmpty() ? req.get("Text").toString() : name));
}

QString proxyText(const com::LateBound& proxy) {
    const QString name = proxy.get("Name").toString();
    return modReqMSPrj::FlattenLineBreaks(name.isEmpty() ? proxy.get("Text").toString() : name);
}

QString attrText(const com::LateBound& req, const QString& label) {
    constexpr int kByLabel = 4;
    const com::LateBound value = req.object("AttrValues").object("Item", label, kByLabel);
    // A missing attribute and an empty one give the same empty string.
    return value.isNothing() ? QString() : value.get("Text").toString();
}

// The requirements at the other end of the relationships of req.
QList<com::LateBound> relatedOf(const com::LateBound& relationships, const com::LateBound& req, int flags) {
    QList<com::LateBound> related;
    if (relationships.isNothing())
        return related;
    // The members are keys, not objects, so each relationship is looked up by its key; one that is
    // missing or has no other end is left out.
    for (const com::Variant& entry : membersOf(relationships)) {
        const com::LateBound relationship = relationships.object("Item", entry, kByKey);
        if (relationship.isNothing())
            continue;
        const com::LateBound other = relationship.object("RelatedRequirement", req.variant(), flags);
        if (!other.isNothing())
            related.append(other);
    }
    return related;
}

// The second dimension runs over the rows, so three rows give 2. Anything but an array gives -1,
// which callers take as an empty result.
int upperBound(const com::Variant& result) {
    if (!result.isArray())
        return -1;
    return result.toArray().upperBound(2);
}

}  // namespace

int32_t frmWizard::reqRowIndex(const ui::TreeNode& node) const { return node.index(); }

void frmWizard::growRowTables() {
    // Row indexes start at 1, so the tables need one entry more than there are nodes: with 3 nodes
    // they hold entries 0 to 3, and entry 0 stays unused.
    const int needed = m_lReqlist->nodeCount() + 1;
    while (m_reqRowKeys.size() < needed)
        m_reqRowKeys.append(0);
    while (state().reqNodeData.size() < needed)
        state().reqNodeData.append(QString());
}

// Position 0 is the root row and 1 the row shown below it. Positions shift whenever a row is added
// or removed above, so they must not be kept across such a change.
ui::TreeNode frmWizard::nodeAtPosition(int32_t position) const {
    ui::TreeNode root = m_lReqlist->node(QLatin1String(kRootKey));
    return mdlMain::GetNodeAt(root, position);
}

// A new row is the last of the tree's collection: its row index is the row count.
ui::TreeNode frmWizard::addChildRow(const ui::TreeNode& parent, const QString& text, const QString& image, int& index) {
    // The number comes from the present child count, so the third child of R0-2 becomes R0-2-3.
    // The key is unique only as long as no earlier child of this parent has been removed.
    const QString key = parent.key() + QLatin1Char('-') + QString::number(parent.childCount() + 1);
    ui::TreeNode node = m_lReqlist->addNode(parent, ui::TreeView::Relationship::Child, key, text,
                                            image.isEmpty() ? QVariant() : QVariant(image));
    // The tables grow before the index is handed back, so the caller can write to that entry at
    // once.
    growRowTables();
    index = m_lReqlist->nodeCount();
    return node;
}

// Rebuilds the tree in two passes: first an empty row for each root requirement of the query, then
// FillRowRange, which gives the rows their text, children and tasks.
void frmWizard::UpdatetlReqlist() {
    const com::LateBound type = state().project.object("ReqType", m_queryCriteria.ReqKey, kByKey);
    const QString typeName = type.isNothing() ? QString() : type.get("Name").toString();
    m_lReqlist->clear();
    // Two entries: the unused entry 0 and the root row, which is node 1 and carries no requirement
    // key.
    m_reqRowKeys = {0, 0};
    m_topRowKeys.clear();
    m_topRowOfReq.clear();
    state().reqNodeData = {QString(), QString()};
    ui::TreeNode root = m_lReqlist->addNode(QString(), ui::TreeView::Relationship::Last, QLatin1String(kRootKey), typeName);
    root.setExpanded(true);
    ProgressLog& progress = log();
    progress.showStatusWindow(true, *this);
    progress.status(resourceText(kBuildingTree));
    const auto fetch = [](const QString& text) {
        return state().project.call("QueryFetch", kQueryOrder, kQueryForm, text.trimmed(), com::Variant());
    };
    // The first query gives the requirements that become top-level rows, the second all that match
    // at any depth. The second result later decides which children are shown.
    com::Variant roots = fetch(m_queryCriteria.ConstructQueryString(true));
    state().allMatches = fetch(m_queryCriteria.ConstructQueryString(false));
    int last = upperBound(roots);
    if (last < 0) {
        progress.showStatusWindow(false, *this);
        return;
    }
    // Under an attribute filter a matching child whose parent does not match is a top-level row.
    if (m_queryCriteria.AttrKey > 0) {
        const QString orphans = modReqMSPrj::GetChildrenWithNoParent(state().allMatches, roots);
        if (!orphans.isEmpty()) {
            const com::Variant widened = modReqMSPrj::AddReqsToQueryReturn(orphans, roots);
            // The widened result is taken only if it really holds more rows; if the widening gave
            // no array, its bound is -1 and the roots stay as they were.
            if (upperBound(widened) > last) {
                roots = widened;
                last = upperBound(roots);
            }
        }
    }
    progress.maxProgress(last - 1);
    // Refers to the array inside roots, so it is taken only after roots may have been replaced
    // above.
    const com::SafeArray& rootRows = roots.toArray();
    for (int i = 0; i <= last; ++i) {
        progress.position(i);
        const int32_t key = rootRows.get(0, i).toLong();
        int index = 0;
        // The empty text marks a row as not yet completed; FillFirstRows looks for it.
        const ui::TreeNode row = addChildRow(root, QString(), QString(), index);
        m_reqRowKeys[index] = key;
        state().reqNodeData[index] = kRequirementData + QString::number(key);
        // The two maps are each other's reverse: FillRowRange goes from row to requirement,
        // ShowRequirementView from requirement back to row. A change to one has to be made in the
        // other.
        m_topRowKeys.insert(row.key(), key);
        m_topRowOfReq.insert(key, row.key());
    }
    // So far the tree holds only the root and its children, so positions 1 to childCount are
    // exactly the top-level rows.
    FillRowRange(1, root.childCount());
    progress.showStatusWindow(false, *this);
}

// Gathers the keys of the rows first and fills the rows afterwards. Filling adds children and can
// remove rows, which would shift the positions of the rows still to be visited.
void frmWizard::FillRowRange(int32_t first, int32_t last) {
    ui::WaitCursor wait(services().cursor());
    try {
        QStringList keys;
        ui::TreeNode node = nodeAtPosition(first);
        for (int32_t p = first; p <= last && node; ++p) {
            // A row that is not top-level has no entry in the map and adds the key 0.
            keys.append(QString::number(m_topRowKeys.value(node.key())));
            // GetNodeAt leaves its argument on a child of the result, so it gets a copy and the
            // walk goes on from what it returns.
            ui::TreeNode from = node;
            node = mdlMain::GetNodeAt(from, 1);
        }
        if (keys.isEmpty())
            return;
        // Rows with the keys 12 and 15 are asked for in one call, as Requirement.Criteria(-1 in
        // 12,15).
        const com::LateBound reqs = com::LateBound::of(state().project.call(
            "GetRequirements", QStringLiteral("Requirement.Criteria(-1 in ") + keys.join(QLatin1Char(',')) + QLatin1Char(')'),
            kByQueryText, kFetchFlags, 0, kFetchLimit, kFetchFlags));
        const com::LateBound all = com::LateBound::of(
            state().project.call("GetRequirements", state().allMatches, kByQueryResult, kFetchFlags, 0, kFetchLimit, kFetchFlags));
        if (reqs.isNothing())
            return;
        // Holds what one fill reads once and shares among its rows. It starts empty each time, so
        // no proxies or schedule path of an earlier fill are used.
        m_rowFill = RowFill();
        modReqMSPrj::checkStep([&] {
            if (const int32_t proxyType = modReqMSPrj::GetMSPTReqTypeKey(); proxyType > 0)
                m_rowFill.proxies = state().project.object("GetRequirements", proxyType, kByTypeKey, kFetchFlags, 0,
                                                           kFetchLimit, kFetchFlags);
            // Reached only if the read above did not fail. It is also set when there is no proxy
            // type, and then proxies stays empty, which means that this project has none.
            m_rowFill.proxiesRead = true;
        });
        for (const com::Variant& entry : membersOf(reqs)) {
            // A requirement the whole result holds is taken from it: what its rows read next
            // (children, traces) is then read for the whole result at once.
            com::LateBound req = all.isNothing() ? com::LateBound() : all.object("Item", entry, kByKey);
            if (req.isNothing())
                req = reqs.object("Item", entry, kByKey);
            if (!req.isNothing())
                ShowRequirementView(req, all);
        }
    } catch (const com::Error&) {
        // The rows not completed stay empty.
    }
}

void frmWizard::FillFirstRows() {
    const int32_t rows = m_lReqlist->nodeCount();
    // The node count includes the root, so 4 nodes end at position 3. With exactly 10 nodes
    // position 10 lies past the end, which gives a null node that the loop passes over.
    const int32_t last = rows >= kFirstRows ? kFirstRows : rows - 1;
    for (int32_t p = 1; p <= last; ++p) {
        const ui::TreeNode node = nodeAtPosition(p);
        // The first row without text starts the fill, and one call completes the rest of the
        // range.
        if (node && node.text().isEmpty()) {
            FillRowRange(p, last);
            return;
        }
    }
}

// The check box is read while rows are filled and can remove rows, so the tree has to be built
// again for either setting.
void frmWizard::chkReqNoTask_Click() {
    UpdatetlReqlist();
    FillFirstRows();
}

// Looks in both trace directions and stops at the first relationship whose other end has the task
// proxy type. Only the type of that end is asked for; the requirement itself is not fetched.
bool frmWizard::HasTaskTrace(const com::LateBound& req) {
    const int32_t proxyType = modReqMSPrj::GetMSPTReqTypeKey();
    for (const char* side : {"TracesFrom", "TracesTo"}) {
        const com::LateBound relationships = req.object(side);
        if (relationships.isNothing())
            continue;
        for (const com::Variant& entry : membersOf(relationships)) {
            const com::LateBound relationship = relationships.object("Item", entry, kByKey);
            if (!relationship.isNothing() && relationship.get("RelatedRequirementInfo", req.variant(), 1).toLong() == proxyType)
                return true;
        }
    }
    return false;
}

// Completes the top-level row of a requirement, or removes it when the check box asks for
// requirements without a task and this one has a trace to a proxy.
void frmWizard::ShowRequirementView(const com::LateBound& req, const com::LateBound& all) {
    const auto step = [](auto&& body) { return modReqMSPrj::checkStep(body); };
    const int32_t key = req.get("Key").toLong();
    // Only top-level rows carry a requirement key: the row is found by it.
    const QString rowKey = m_topRowOfReq.value(key);
    // A requirement without a top-level row is passed over; showChildRow adds it where it appears
    // as a child.
    ui::TreeNode row = rowKey.isEmpty() ? ui::TreeNode() : m_lReqlist->node(rowKey);
    if (!row)
        return;
    bool remove = false;
    if (m_chkReqNoTask->value() != 0) {
        // The traces are read only when the check box is set. If reading them fails, the row is
        // kept.
        try {
            remove = HasTaskTrace(req);
        } catch (const com::Error&) {
            remove = false;
        }
    }
    if (remove) {
        // The index is read while the row still exists. Both tables then drop that one entry, so
        // that later rows keep matching their data; this fits a row that has no children yet.
        const int index = reqRowIndex(row);
        m_reqRowKeys.removeAt(index);
        state().reqNodeData.removeAt(index);
        m_topRowKeys.remove(rowKey);
        m_topRowOfReq.remove(key);
        m_lReqlist->removeNode(row);
        return;
    }
    // Text, image and expansion form one step; if it fails, the children are still tried.
    step([&] {
        row.setText(rowText(req, false));
        row.setImage(QLatin1String(kRequirementImage));
        row.setExpanded(true);
    });
    for (const com::LateBound& child : childrenInResult(req, all))
        showChildRow(row, child, all, true);
}

// Gives the children of a requirement that the whole result also holds, so a child that does not
// match the query gets no row.
QList<com::LateBound> frmWizard::childrenInResult(const com::LateBound& req, const com::LateBound& all) const {
    const auto step = [](auto&& body) { return modReqMSPrj::checkStep(body); };
    QList<com::LateBound> children;
    com::LateBound relationships;
    std::vector<com::Variant> entries;
    if (!step([&] {
            relationships = req.object("Children");
            if (!relationships.isNothing())
                entries = membersOf(relationships);
        }))
        return children;
    // Each relationship is a step of its own, so one that cannot be read does not cost the others.
    // A return inside the step only moves on to the next relationship.
    for (const com::Variant& entry : entries)
        step([&] {
            const com::LateBound relationship = relationships.object("Item", entry, kByKey);
            if (relationship.isNothing())
                return;
            com::LateBound child;
            // For a child in another project the requirement itself is read first, and its own key
            // is then tested against the result.
            if (relationship.get("IsCrossProject").toBool()) {
                child = relationship.object("RelatedRequirement", req.variant(), 0);
                if (child.isNothing() || !all.call("IsInKeyset", child.get("Key")).toBool())
                    return;
            } else {
                // The child is the relationship's destination: only one the result holds is read.
                const com::Variant key = relationship.get("DestinationKey");
                if (!all.call("IsInKeyset", key).toBool())
                    return;
                child = all.object("Item", key, kByKey);
            }
            if (!child.isNothing())
                children.append(child);
        });
    return children;
}

// Takes the proxies from the set read once per fill. If that set could not be read, the other ends
// are fetched one by one, and taskRow sorts out those that are no task proxies.
QList<com::LateBound> frmWizard::proxiesTracedBy(const com::LateBound& req, const char* side) {
    const com::LateBound relationships = req.object(side);
    if (!m_rowFill.proxiesRead)
        return relatedOf(relationships, req, kChildFlags);
    QList<com::LateBound> proxies;
    if (relationships.isNothing())
        return proxies;
    const int32_t own = req.get("Key").toLong();
    for (const com::Variant& entry : membersOf(relationships)) {
        const com::LateBound relationship = relationships.object("Item", entry, kByKey);
        if (relationship.isNothing())
            continue;
        if (relationship.get("IsCrossProject").toBool()) {
            const com::LateBound other = relationship.object("RelatedRequirement", req.variant(), kChildFlags);
            if (!other.isNothing())
                proxies.append(other);
            continue;
        }
        // An end of this project that is no task proxy gives no row: it is not read.
        const int32_t source = relationship.get("SourceKey").toLong();
        // Works for both directions: with own key 40, a relationship from 40 to 91 gives 91, and
        // so does one from 91 to 40.
        const com::Variant other = source == own ? relationship.get("DestinationKey") : com::Variant(source);
        if (m_rowFill.proxies.isNothing() || !m_rowFill.proxies.call("IsInKeyset", other).toBool())
            continue;
        const com::LateBound proxy = m_rowFill.proxies.object("Item", other, kByKey);
        if (!proxy.isNothing())
            proxies.append(proxy);
    }
    return proxies;
}

void frmWizard::ShowRequirementView2(int32_t parentPosition, const com::LateBound& req, const com::LateBound& all, bool inKeyset) {
    // The position is turned into a node once; below that the recursion works with nodes, which do
    // not shift as rows are added.
    const ui::TreeNode parent = nodeAtPosition(parentPosition);
    if (parent)
        showChildRow(parent, req, all, inKeyset);
}

// The new row is the parent's last descendant, the row at the parent's position plus its
// descendants: the walk goes on from the row itself.
void frmWizard::showChildRow(const ui::TreeNode& parent, const com::LateBound& req, const com::LateBound& all, bool inKeyset) {
    const auto step = [](auto&& body) { return modReqMSPrj::checkStep(body); };
    ui::TreeNode row;
    // The text is read before the row is added, so a requirement whose text cannot be read leaves
    // no empty row. Without a row its tasks and children are skipped too.
    if (!step([&] {
            int index = 0;
            row = addChildRow(parent, rowText(req, true), QLatin1String(kRequirementImage), index);
            state().reqNodeData[index] = kRequirementData + QString::number(req.get("Key").toLong());
        }))
        return;
    // Task rows are added before child requirements, so they stand above them. A failure on one
    // side or with one proxy leaves the others to be tried.
    for (const char* side : {"TracesTo", "TracesFrom"}) {
        QList<com::LateBound> proxies;
        step([&] { proxies = proxiesTracedBy(req, side); });
        for (const com::LateBound& proxy : proxies) {
            step([&] { taskRow(row, req, proxy); });
        }
    }
    // Stays false if the question fails, and the row is then treated as a leaf.
    bool hasChildren = false;
    step([&] { hasChildren = req.call("HasChildren", 0).toBool(); });
    if (!hasChildren)
        return;
    // In this mode only children in the result are shown, at every depth. Otherwise all related
    // children are, whether they match or not; the mode is handed down unchanged.
    if (inKeyset) {
        for (const com::LateBound& child : childrenInResult(req, all))
            showChildRow(row, child, all, true);
        return;
    }
    QList<com::LateBound> children;
    step([&] { children = relatedOf(req.object("Children"), req, kChildFlags); });
    for (const com::LateBound& child : children)
        showChildRow(row, child, all, false);
}

// Does more than show a row: a proxy of the open schedule whose task is gone, or is linked to
// another proxy, is deleted from the repository. The early returns protect proxies that are not
// this schedule's to judge.
void frmWizard::taskRow(const ui::TreeNode& row, const com::LateBound& req, const com::LateBound& proxy) {
    if (proxy.object("AttrValues").get("Count").toLong() <= 0)
        return;
    if (proxy.object("ReqType").get("ReqPrefix").toString() != clsWizardUtil::kProxyTypePrefix)
        return;
    // Asked from the tool once per fill and then kept, as every proxy is compared with it.
    if (!m_rowFill.schedulePath)
        m_rowFill.schedulePath = state().msProject.object("ActiveProject").get("FullName").toString();
    // Paths are compared without regard to case. A proxy of another schedule leaves here, before
    // it could be deleted for having no task in this one.
    if (attrText(proxy, QStringLiteral("MSProjectFileName")).toUpper() != m_rowFill.schedulePath->toUpper())
        return;
    const int32_t proxyKey = proxy.get("Key").toLong();
    const com::LateBound tasks = state().msProject.object("ActiveProject").object("Tasks");
    // Stays false for a schedule without tasks, a TaskId that is no number or a task that does not
    // exist; each of these leads to the deletion below.
    bool linked = false;
    if (tasks.get("Count").toLong() > 0) {
        bool ok = false;
        const int32_t uid = attrText(proxy, QStringLiteral("TaskId")).toInt(&ok);
        com::LateBound task;
        if (ok) {
            // Any other error, such as a busy tool, leaves this function before the deletion, so a
            // passing failure costs no link.
            try {
                task = tasks.object("UniqueID", uid);
            } catch (const com::Error& e) {
                // Only an answer that no task has the id means the task is gone.
                if (e.number() != kNoSuchTask)
                    throw;
            }
        }
        if (!task.isNothing()) {
            bool isNumber = false;
            // With proxy key 91, a field holding 91 keeps the link. A field holding 92 shows that
            // the task now belongs to another proxy, and this one is deleted.
            const int32_t linkedKey = task.call("GetField", kLinkField).toString().trimmed().toInt(&isNumber);
            // A link field that holds no number cannot be compared: the link is kept.
            linked = !isNumber || linkedKey == proxyKey;
        }
    }
    if (linked) {
        int index = 0;
        addChildRow(row, proxyText(proxy), QLatin1String(kTaskImage), index);
        state().reqNodeData[index] = QStringLiteral("2|") + QString::number(proxyKey);
        return;
    }
    proxy.call("Delete");
    // The proxy also leaves the set shared by this fill, so that a later row tracing to it does
    // not find it there.
    if (!m_rowFill.proxies.isNothing())
        m_rowFill.proxies.call("Remove", proxyKey, kByKey);
    req.call("Save");
}

// Lists the rows in display order, each with its index in the tree's own collection. The two
// orders differ: R0-1 and R0-2 are added before R0-1-1, so the indexes come out as 1, 2, 4, 3.
QList<ReqTreeNode> frmWizard::reqTreeNodes() const {
    QList<ReqTreeNode> nodes;
    QHash<QString, int32_t> indexOf;
    int32_t index = 0;
    // The collection is numbered from 1 in the order it is walked, which gives the indexes without
    // searching for each row.
    for (const ui::TreeNode& node : m_lReqlist->nodes())
        indexOf.insert(node.key(), ++index);
    const ui::TreeNode selected = m_lReqlist->selectedItem();
    ui::TreeNode node = m_lReqlist->node(QLatin1String(kRootKey));
    while (node) {
        nodes.append({indexOf.value(node.key()), node == selected});
        ui::TreeNode from = node;
        node = mdlMain::GetNodeAt(from, 1);
    }
    return nodes;
}

bool frmWizard::requirementRowSelected() const {
    const ui::TreeNode selected = m_lReqlist->selectedItem();
    // An index outside the table gives an empty string, so it counts as no requirement, like the
    // root row.
    return selected && state().reqNodeData.value(reqRowIndex(selected)).startsWith(kRequirementData);
}

QList<int32_t> frmWizard::selectedReqKeys() {
    QList<int32_t> keys;
    try {
        // Step 5 reads the tree, where at most one row is selected; any other step reads the trace
        // list. No selection gives an empty list, which differs from a list holding 0.
        if (m_ICurStep == 5) {
            // A requirement row at any depth hands its own key; the root and task rows 0.
            const ui::TreeNode selected = m_lReqlist->selectedItem();
            if (selected) {
                const QString data = state().reqNodeData.value(reqRowIndex(selected));
                keys.append(data.startsWith(kRequirementData) ? data.mid(kRequirementData.size()).toInt() : 0);
            }
            return keys;
        }
        const int rows = m_lTrace->itemCount();
        log().maxProgress(rows - 1);
        for (int row = 0; row < rows; ++row) {
            if (m_lTrace->isSelected(row)) {
                // The list's item key leads to a data index and that to the record, so the result
                // does not depend on the order in which the list shows its rows.
                const int32_t index = m_traceRows.dataIndex(m_lTrace->itemKey(row));
                const QString data = m_traceRows.record(index).Data;
                const int bar = data.indexOf(QLatin1Char('|'));
                // Takes what follows the first bar, so 1|57 gives 57. Without a bar the position
                // is -1 and the whole text is read; text that is no number gives 0.
                keys.append(data.mid(bar + 1, kKeyTextLength).toInt());
            }
            log().position(row);
            for (int i = 0; i < kSelectionEventPasses; ++i)
                QCoreApplication::processEvents();
        }
    } catch (const com::Error& e) {
        modReqMSPrj::ReportError(QStringLiteral("GetSelectedReqs"), e);
    }
    // After an error the keys gathered up to that point are still handed back.
    return keys;
}

// True means the requirement is no longer there. An error answers false, so a requirement that
// could not be checked is not taken for deleted.
bool frmWizard::PerformDeleteReqCheck(int32_t requirementKey) {
    try {
        return com::LateBound::of(state().project.call("GetRequirement", requirementKey, kByKey, kFetchFlags, 0)).isNothing();
    } catch (const com::Error& e) {
        modReqMSPrj::ReportError(QStringLiteral("PerformDeleteReqCheck"), e);
        return false;
    }
}

void frmWizard::useTreeImagesForReqNames() {}

void frmWizard::updateReqTree() { UpdatetlReqlist(); }

}  // namespace msprojectwiz
