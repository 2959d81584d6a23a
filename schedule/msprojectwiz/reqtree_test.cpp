// The requirement tree of the finish step on the sample project, reached as a user would: every
// child requirement of the chosen type shows under the row of its parent, and a task linked to
// a child requirement under that requirement's row, whichever way the proxy is traced.

#include "wizardfixture.h"
#include "wizardrun.h"

#include "wizardstate.h"

#include "ui/msgboxstyle.h"
#include "ui/treenode.h"
#include "ui/treeview.h"

#include <QSet>
#include <QTest>
#include <QStringList>

#include <string>

namespace msprojectwiz {
namespace {

// Where a click lands inside a row, from its left edge.
constexpr int kIntoTheRow = 20;

// The tags in order, as one text a failure shows.
std::string listed(const QSet<QString>& tags) {
    QStringList sorted(tags.cbegin(), tags.cend());
    sorted.sort();
    return sorted.join(u' ').toStdString();
}

QString tagOf(const ui::TreeNode& row) { return row.text().section(u':', 0, 0); }

// The tags of the requirement rows below `row`, each checked to name a child of its parent row.
void collectChildTags(const ui::TreeNode& row, QSet<QString>& tags) {
    for (const ui::TreeNode& child : row.children()) {
        const QString tag = tagOf(child);
        EXPECT_TRUE(tag.startsWith(tagOf(row) + u'.')) << child.text().toStdString() << " under " << row.text().toStdString();
        tags.insert(tag);
        collectChildTags(child, tags);
    }
}

class VlMSProjectWizRequirementTree : public wizardtesting::WizardRun {
public:
    // Through the task view: the tool's first task chosen, then the feature type.
    void toRequirementTree() {
        toTypeStep();
        chooseFeatures(5);
    }
    void toTypeStep() {
        click(QStringLiteral("optSelAction(3)"));
        next();
        ASSERT_EQ(window->currentStep(), 6) << takeBoxes().join(u'\n').toStdString();
        finishOnTasks(QStringLiteral("1"));
        ASSERT_EQ(window->currentStep(), 4) << takeBoxes().join(u'\n').toStdString();
        const int task = traceRowOf(QStringLiteral("Design"));
        ASSERT_GT(task, 0);
        harness.chooseRows(*window, QStringLiteral("lTrace"), {task});
        next();
    }
    ui::TreeNode treeRoot() {
        auto* tree = harness.find<ui::TreeView>(*window, QStringLiteral("lReqlist"));
        EXPECT_EQ(tree->topLevelNodes().size(), 1);
        return tree->topLevelNodes().value(0);
    }
    // The tree's rows in display order below the root.
    QList<ui::TreeNode> allRows() {
        QList<ui::TreeNode> found;
        QList<ui::TreeNode> pending = treeRoot().children();
        while (!pending.isEmpty()) {
            const ui::TreeNode node = pending.takeFirst();
            found.append(node);
            pending = node.children() + pending;
        }
        return found;
    }
    ui::TreeNode rowOf(const QString& tag) {
        for (const ui::TreeNode& node : allRows())
            if (tagOf(node) == tag)
                return node;
        return {};
    }
    // The rows of the task "Design" below the row of tag.
    int taskRowsOf(const QString& tag) {
        int count = 0;
        for (const ui::TreeNode& under : rowOf(tag).children())
            count += under.text() == QStringLiteral("Design") ? 1 : 0;
        return count;
    }
    void select(ui::TreeNode node) { node.setSelected(true); }
    // A click on the row, as a user's.
    void clickRow(const ui::TreeNode& node) {
        auto* tree = harness.find<ui::TreeView>(*window, QStringLiteral("lReqlist"));
        tree->scrollTo(node.modelIndex());
        const QRect r = tree->visualRect(node.modelIndex());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.left() + kIntoTheRow, r.center().y()));
    }
    // The first child requirement of the sample's features, by tag, one level down.
    QString firstChild() const {
        QStringList children;
        for (const QString& tag : featureTags(true))
            if (tag.count(u'.') == 1)
                children.append(tag);
        children.sort();
        return children.value(0);
    }
    int32_t keyOf(const QString& tag) const { return model.main().requirements.value(tag); }
    void setPriority(const QString& tag, const QString& value) {
        const com::LateBound req = wizardState().project.object("GetRequirement", keyOf(tag), 1);
        req.object("AttrValues").object("Item", QStringLiteral("Priority"), 4).let("Text", value);
        req.call("Save");
    }
    // The sample's feature tags: top-level ones, or those of child requirements at any depth.
    QSet<QString> featureTags(bool children) const {
        QSet<QString> tags;
        for (auto it = model.main().requirements.cbegin(); it != model.main().requirements.cend(); ++it)
            if (it.key().startsWith(u"FEAT") && it.key().contains(u'.') == children)
                tags.insert(it.key());
        return tags;
    }
};

TEST_P(VlMSProjectWizRequirementTree, ChildRequirementsShowUnderTheirParents) {
    start({{QStringLiteral("Design"), QString()}, {QStringLiteral("Build"), QString()}});
    toActionStep();
    toRequirementTree();
    const ui::TreeNode root = treeRoot();
    EXPECT_EQ(root.text(), QStringLiteral("Feature"));
    QSet<QString> topTags;
    QSet<QString> childTags;
    for (const ui::TreeNode& top : root.children()) {
        topTags.insert(tagOf(top));
        collectChildTags(top, childTags);
    }
    ASSERT_FALSE(featureTags(true).isEmpty());
    EXPECT_EQ(listed(topTags), listed(featureTags(false)));
    EXPECT_EQ(listed(childTags), listed(featureTags(true)));
}

TEST_P(VlMSProjectWizRequirementTree, ATaskLinkedToAChildRequirementShowsUnderIt) {
    start({{QStringLiteral("Design"), QString()}, {QStringLiteral("Build"), QString()}});
    toActionStep();
    // The child requirement traced to the second task from the requirement view.
    QStringList children(featureTags(true).cbegin(), featureTags(true).cend());
    children.sort();
    ASSERT_FALSE(children.isEmpty());
    const QString child = children.first();
    toTraceList();
    const int row = traceRowOf(child + u':');
    ASSERT_GT(row, 0);
    harness.chooseRows(*window, QStringLiteral("lTrace"), {row});
    click(QStringLiteral("optSelectAction(1)"));
    next();
    ASSERT_EQ(window->currentStep(), 6) << takeBoxes().join(u'\n').toStdString();
    finishOnTasks(QStringLiteral("2"));
    ASSERT_EQ(window->currentStep(), 9) << takeBoxes().join(u'\n').toStdString();
    ASSERT_FALSE(schedule->task(2).call("GetField", 63).toString().isEmpty());

    click(QStringLiteral("cmdAnotherAction"));
    ASSERT_EQ(window->currentStep(), 2);
    toRequirementTree();
    QStringList below;
    QList<ui::TreeNode> rows = treeRoot().children();
    while (!rows.isEmpty()) {
        const ui::TreeNode node = rows.takeFirst();
        rows.append(node.children());
        if (tagOf(node) == child)
            for (const ui::TreeNode& under : node.children())
                below.append(under.text());
    }
    EXPECT_TRUE(below.contains(QStringLiteral("Build"))) << below.join(u'\n').toStdString();
}

// A chosen row hands its own requirement's key at any depth; the root row and task rows 0.
TEST_P(VlMSProjectWizRequirementTree, AChosenRowHandsItsOwnKey) {
    start({{QStringLiteral("Design"), QString()}, {QStringLiteral("Build"), QString()}});
    toActionStep();
    toRequirementTree();
    const QString child = firstChild();
    ASSERT_FALSE(child.isEmpty());
    const struct {
        QString tag;  // empty: the root row
        int32_t key;
    } cases[] = {{QString(), 0}, {child.section(u'.', 0, 0), keyOf(child.section(u'.', 0, 0))}, {child, keyOf(child)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag.toStdString());
        const ui::TreeNode row = c.tag.isEmpty() ? treeRoot() : rowOf(c.tag);
        ASSERT_TRUE(row);
        select(row);
        EXPECT_EQ(window->selectedReqKeys(), QList<int32_t>{c.key});
    }
    // Finish on the child row traces the tool's task to the child itself.
    select(rowOf(child));
    next();
    ASSERT_EQ(window->currentStep(), 9) << takeBoxes().join(u'\n').toStdString();
    click(QStringLiteral("cmdAnotherAction"));
    toRequirementTree();
    const ui::TreeNode row = rowOf(child);
    ASSERT_TRUE(row);
    QStringList below;
    for (const ui::TreeNode& under : row.children())
        below.append(under.text());
    EXPECT_TRUE(below.contains(QStringLiteral("Design"))) << below.join(u'\n').toStdString();
    for (const ui::TreeNode& under : row.children())
        if (under.text() == QStringLiteral("Design")) {
            select(under);
            EXPECT_EQ(window->selectedReqKeys(), QList<int32_t>{0});
        }
}

// The task view: a task row or the root chosen in the tree names no requirement, so Finish asks
// for one (8080), stays on the step and makes no trace.
TEST_P(VlMSProjectWizRequirementTree, ATaskRowOrTheRootChosenIsNoRequirement) {
    start({{QStringLiteral("Design"), QString()}, {QStringLiteral("Build"), QString()}});
    toActionStep();
    toRequirementTree();
    const QString child = firstChild();
    ASSERT_FALSE(child.isEmpty());
    clickRow(rowOf(child));
    next();  // Finish: Design traced from the child
    ASSERT_EQ(window->currentStep(), 9) << takeBoxes().join(u'\n').toStdString();
    const com::LateBound designProxy =
        wizardState().project.object("GetRequirement", schedule->task(1).call("GetField", 63), 1, 2, 0);
    ASSERT_FALSE(designProxy.isNothing());

    // Build chosen in the task view; in the tree Design's row under the child, then the root.
    click(QStringLiteral("cmdAnotherAction"));
    click(QStringLiteral("optSelAction(3)"));
    next();
    finishOnTasks(QStringLiteral("2"));
    ASSERT_EQ(window->currentStep(), 4) << takeBoxes().join(u'\n').toStdString();
    harness.chooseRows(*window, QStringLiteral("lTrace"), {traceRowOf(QStringLiteral("Build"))});
    next();
    chooseFeatures(5);
    ui::TreeNode designRow;
    for (const ui::TreeNode& under : rowOf(child).children())
        if (under.text() == QStringLiteral("Design"))
            designRow = under;
    ASSERT_TRUE(designRow);
    for (const ui::TreeNode& row : {designRow, treeRoot()}) {
        SCOPED_TRACE(row.text().toStdString());
        clickRow(row);
        harness.answerNextMessageBox(ui::msgbox::AnswerOK);
        next();  // Finish
        EXPECT_EQ(takeBoxes(), QStringList{wizardtesting::text(8080)});
        EXPECT_EQ(window->currentStep(), 5);
        EXPECT_TRUE(schedule->task(2).call("GetField", 63).toString().isEmpty());
        EXPECT_EQ(designProxy.object("TracesFrom").get("Count").toLong() + designProxy.object("TracesTo").get("Count").toLong(), 1);
    }
}

// A schedule without tasks: the proxies reached from the shown children go and no task rows
// are left.
TEST_P(VlMSProjectWizRequirementTree, AnEmptyScheduleDeletesTheChildrensProxies) {
    start({{QStringLiteral("Design"), QString()}, {QStringLiteral("Build"), QString()}});
    toActionStep();
    toRequirementTree();
    const QString child = firstChild();
    select(rowOf(child));
    next();
    ASSERT_EQ(window->currentStep(), 9) << takeBoxes().join(u'\n').toStdString();
    const int32_t proxyKey = schedule->task(1).call("GetField", 63).toString().toInt();
    ASSERT_GT(proxyKey, 0);
    click(QStringLiteral("cmdAnotherAction"));
    toRequirementTree();
    ASSERT_EQ(taskRowsOf(child), 1);

    // Both tasks deleted in the tool; the check box rebuilds the tree twice.
    for (int32_t row : {2, 1})
        schedule->task(row).call("Delete");
    click(QStringLiteral("chkReqNoTask"));
    click(QStringLiteral("chkReqNoTask"));
    EXPECT_TRUE(wizardState().project.object("GetRequirement", proxyKey, 1).isNothing());
    EXPECT_EQ(taskRowsOf(child), 0);
}

// A proxy traced from one child and to another shows its task under both; once its task is
// gone it is deleted once and neither row keeps a task row.
TEST_P(VlMSProjectWizRequirementTree, AProxyTracedEitherWayShowsUnderEachChild) {
    start({{QStringLiteral("Design"), QString()}, {QStringLiteral("Build"), QString()}});
    toActionStep();
    toRequirementTree();
    QStringList children;
    for (const QString& tag : featureTags(true))
        if (tag.count(u'.') == 1)
            children.append(tag);
    children.sort();
    ASSERT_GE(children.size(), 2);
    select(rowOf(children[0]));
    next();
    ASSERT_EQ(window->currentStep(), 9) << takeBoxes().join(u'\n').toStdString();
    const int32_t proxyKey = schedule->task(1).call("GetField", 63).toString().toInt();
    ASSERT_GT(proxyKey, 0);
    // The second child is traced from the proxy: the proxy is the relationship's source.
    const com::LateBound second = wizardState().project.object("GetRequirement", keyOf(children[1]), 1);
    second.object("TracesFrom").object("Add", proxyKey, 1, com::Variant::missing(), 0, 0);
    second.call("Save");
    click(QStringLiteral("cmdAnotherAction"));
    toRequirementTree();
    EXPECT_EQ(taskRowsOf(children[0]), 1);
    EXPECT_EQ(taskRowsOf(children[1]), 1);

    for (int32_t row : {2, 1})
        schedule->task(row).call("Delete");
    click(QStringLiteral("chkReqNoTask"));
    click(QStringLiteral("chkReqNoTask"));
    EXPECT_TRUE(wizardState().project.object("GetRequirement", proxyKey, 1).isNothing());
    EXPECT_EQ(taskRowsOf(children[0]), 0);
    EXPECT_EQ(taskRowsOf(children[1]), 0);
    EXPECT_TRUE(takeBoxes().isEmpty());
}

// Under an attribute filter a matching child whose parent does not match is a top-level row.
TEST_P(VlMSProjectWizRequirementTree, AnAttributeFilterPromotesAnOrphanChild) {
    start({{QStringLiteral("Design"), QString()}});
    toActionStep();
    const QString child = firstChild();
    ASSERT_FALSE(child.isEmpty());
    QStringList others(featureTags(false).cbegin(), featureTags(false).cend());
    others.removeAll(child.section(u'.', 0, 0));
    others.sort();
    ASSERT_FALSE(others.isEmpty());
    const QString matchingRoot = others.first();
    for (const QString& tag : featureTags(false) + featureTags(true))
        setPriority(tag, tag == child || tag == matchingRoot ? QStringLiteral("High") : QStringLiteral("Low"));
    toTypeStep();
    ASSERT_EQ(window->currentStep(), 3) << takeBoxes().join(u'\n').toStdString();
    harness.choose(*window, QStringLiteral("listReqtype"), QStringLiteral("FEAT: Feature"));
    click(QStringLiteral("optAttrFilter(1)"));
    harness.choose(*window, QStringLiteral("cmbAttributes"), QStringLiteral("Priority"));
    harness.choose(*window, QStringLiteral("cmbListItems"), QStringLiteral("High"));
    next();
    ASSERT_EQ(window->currentStep(), 5) << takeBoxes().join(u'\n').toStdString();
    QSet<QString> top;
    for (const ui::TreeNode& row : treeRoot().children()) {
        top.insert(tagOf(row));
        EXPECT_TRUE(row.children().isEmpty()) << row.text().toStdString();
    }
    EXPECT_EQ(listed(top), listed({matchingRoot, child}));
    select(rowOf(child));
    EXPECT_EQ(window->selectedReqKeys(), QList<int32_t>{keyOf(child)});
}

INSTANTIATE_TEST_SUITE_P(Engines, VlMSProjectWizRequirementTree,
                         ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL), wizardtesting::engineName);

}  // namespace
}  // namespace msprojectwiz
