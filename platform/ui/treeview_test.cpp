/*
 * Exercises the tree view's ordering, keys, children read on expansion and clicks, and the tab
 * control's captions and switch events, on real widgets. Each test creates its Harness before its
 * widgets and uses it to act on forms by control name and node path. The two helpers turn a raised
 * error or the order of the nodes into one value that an expectation can compare.
 */
#include "ui/controlerror.h"
#include "ui/form.h"
#include "ui/pane.h"
#include "ui/tabcontrol.h"
#include "ui/testing/harness.h"
#include "ui/testing/samplepropertiesform.h"
#include "ui/treeview.h"

#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

namespace {

using ui::ControlError;
using ui::TreeNode;
using ui::TreeView;
using ui::testing::Harness;
using ::testing::ElementsAre;
using Rel = TreeView::Relationship;

// Gives the number of the ControlError that f raises, or 0 when it raises nothing. Exceptions of
// other types pass through and fail the test.
int errorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const ControlError& e) {
        return e.number();
    }
    return 0;
}

QStringList keysInOrder(const TreeView& tree) {
    QStringList keys;
    for (const TreeNode& n : tree.nodes())
        keys << QStringLiteral("%1:%2").arg(n.index()).arg(n.key());
    return keys;
}

TEST(TreeViewTest, NodesGoWhereTheirRelationshipSaysAndIndexesCloseUp) {
    Harness harness;
    TreeView tree;
    tree.addNode(QString(), Rel::Last, QStringLiteral("1P"), QStringLiteral("Root"));
    tree.addNode(QStringLiteral("1P"), Rel::Child, QStringLiteral("3P"), QStringLiteral("Third"));
    // Next, Previous and First place a node among the siblings of the relative. The children of 1P
    // grow from 3P to 2P 3P, then 2P 3P 4P, and First relative to 4P puts 0P ahead of them all.
    tree.addNode(QStringLiteral("3P"), Rel::Previous, QStringLiteral("2P"), QStringLiteral("Second"));
    tree.addNode(QStringLiteral("3P"), Rel::Next, QStringLiteral("4P"), QStringLiteral("Fourth"));
    tree.addNode(QStringLiteral("4P"), Rel::First, QStringLiteral("0P"), QStringLiteral("Zeroth"));
    tree.addNode(QStringLiteral("2P"), Rel::Child, QStringLiteral("5P"), QStringLiteral("Below second"));

    QStringList children;
    for (const TreeNode& n : tree.node(QStringLiteral("1P")).children())
        children << n.text();
    EXPECT_THAT(children, ElementsAre(QStringLiteral("Zeroth"), QStringLiteral("Second"), QStringLiteral("Third"),
                                      QStringLiteral("Fourth")));
    EXPECT_EQ(tree.node(QStringLiteral("5P")).fullPath(), QStringLiteral("Root\\Second\\Below second"));
    EXPECT_EQ(tree.node(QStringLiteral("5P")).parent().key(), QStringLiteral("2P"));
    EXPECT_EQ(tree.node(QStringLiteral("3P")).next().key(), QStringLiteral("4P"));
    // The collection keeps the order of adding, not the order on screen: 0P is the first child but
    // was added fifth.
    EXPECT_EQ(keysInOrder(tree).join(QLatin1Char(' ')), QStringLiteral("1:1P 2:3P 3:2P 4:4P 5:0P 6:5P"));

    // Taken before the removal, to show that a handle already held turns invalid along with its
    // node.
    const TreeNode second = tree.node(QStringLiteral("2P"));
    tree.removeNode(QStringLiteral("2P"));  // with its child
    EXPECT_FALSE(second.isValid());
    EXPECT_FALSE(tree.node(QStringLiteral("5P")).isValid());
    // Items 3 (2P) and 6 (5P) are gone, so 4P moves from 4 to 3 and 0P from 5 to 4, while 1P and
    // 3P keep their numbers.
    EXPECT_EQ(keysInOrder(tree).join(QLatin1Char(' ')), QStringLiteral("1:1P 2:3P 3:4P 4:0P"));
    EXPECT_EQ(tree.nodeAt(3).key(), QStringLiteral("4P"));
}

TEST(TreeViewTest, KeyAndRelativeErrors) {
    Harness harness;
    TreeView tree;
    tree.addNode(QString(), Rel::Last, QStringLiteral("1P"), QStringLiteral("Root"));
    EXPECT_EQ(errorNumber([&] { tree.addNode(QString(), Rel::Last, QStringLiteral("1P"), QStringLiteral("Again")); }),
              ControlError::KeyNotUnique);
    // A key of digits alone is refused; the letter in "1P" is what makes that key acceptable.
    EXPECT_EQ(errorNumber([&] { tree.addNode(QString(), Rel::Last, QStringLiteral("12"), QStringLiteral("Number")); }),
              ControlError::InvalidKey);
    EXPECT_EQ(errorNumber([&] { tree.addNode(QStringLiteral("9P"), Rel::Child, QStringLiteral("2P"), QStringLiteral("x")); }),
              ControlError::ElementNotFound);
    EXPECT_EQ(errorNumber([&] { tree.removeNode(QStringLiteral("9P")); }), ControlError::ElementNotFound);
    // None of the refused calls may leave a node behind or take one away.
    EXPECT_EQ(tree.nodeCount(), 1);
}

TEST(TreeViewTest, ChildrenAreReadWhenANodeFirstExpands) {
    Harness harness;
    ui::testing::SamplePropertiesForm form(harness.services());
    form.showModeless();
    // Tabs count from 0, so this is the fourth tab.
    form.tabs->setCurrentTab(3);
    EXPECT_EQ(form.childReads, 1);  // the root's children, when the form loaded
    EXPECT_THAT(harness.children(form, QStringLiteral("tvPack"), QStringLiteral("Sample Project")),
                ElementsAre(QStringLiteral("Use Cases"), QStringLiteral("Features")));
    EXPECT_THAT(harness.children(form, QStringLiteral("tvPack"), QStringLiteral("Sample Project/Use Cases")),
                ElementsAre(QStringLiteral("D")));  // the placeholder shows the expand button

    harness.expand(form, QStringLiteral("tvPack"), QStringLiteral("Sample Project/Use Cases"));
    // The first expansion has replaced the placeholder "D" with the two real children, at the cost
    // of one more read.
    EXPECT_THAT(harness.children(form, QStringLiteral("tvPack"), QStringLiteral("Sample Project/Use Cases")),
                ElementsAre(QStringLiteral("Actors"), QStringLiteral("Flows")));
    EXPECT_EQ(form.childReads, 2);
    TreeNode useCases = form.tree->node(QStringLiteral("2P"));
    // The image follows the node's state: "open" while expanded, "closed" after collapsing.
    EXPECT_EQ(useCases.image(), QStringLiteral("open"));
    useCases.setExpanded(false);
    EXPECT_EQ(useCases.image(), QStringLiteral("closed"));
    useCases.setExpanded(true);  // read once only
    EXPECT_EQ(form.childReads, 2);
    EXPECT_EQ(useCases.index(), 2);
}

TEST(TreeViewTest, EnsureVisibleOpensTheAncestorsAndSelectingANodeClicks) {
    Harness harness;
    ui::testing::SamplePropertiesForm form(harness.services());
    form.showModeless();
    form.tabs->setCurrentTab(3);
    // Use Cases holds only a placeholder until it is expanded, so Flows (5P) has to be reached
    // this way before it can be looked up by key.
    harness.expand(form, QStringLiteral("tvPack"), QStringLiteral("Sample Project/Use Cases/Flows"));
    TreeNode flows = form.tree->node(QStringLiteral("5P"));
    // Both levels above Flows are closed, the inner one first, so ensureVisible() has to open more
    // than the direct parent.
    flows.parent().setExpanded(false);
    form.tree->node(QStringLiteral("1P")).setExpanded(false);
    flows.ensureVisible();
    EXPECT_TRUE(form.tree->node(QStringLiteral("1P")).expanded());
    EXPECT_TRUE(form.tree->node(QStringLiteral("2P")).expanded());

    QStringList clicked;
    // Connected only now, so that the list holds nothing but the result of the mouse click below.
    QObject::connect(form.tree, &TreeView::nodeClick, [&](const TreeNode& n) { clicked << n.key(); });
    // visualRect() is in viewport coordinates, which is why the click goes to viewport(). The
    // centre lies right of the rectangle's left edge, so the press counts as one on the node and
    // not on the expand button.
    const QRect r = form.tree->visualRect(flows.modelIndex());
    QTest::mouseClick(form.tree->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    EXPECT_THAT(clicked, ElementsAre(QStringLiteral("5P")));
    EXPECT_TRUE(flows.selected());
    EXPECT_EQ(form.tree->selectedItem(), flows);
}

TEST(TabControlTest, OneCaptionTextForAllTabsVisibilityAndSwitchEvents) {
    Harness harness;
    ui::Form form(QStringLiteral("frmTabs"), harness.services());
    auto* tabs = form.add<ui::TabControl>(QStringLiteral("vsTab1"), {120, 120, 6000, 3000});
    tabs->addPane(QStringLiteral("vsElasticText"));
    tabs->addPane(QStringLiteral("vsElasticRevision"));
    // The trailing separator makes no fourth tab, and caption() gives the text back without it.
    tabs->setCaption(QStringLiteral("General|Re&vision|Attributes|"));  // a third piece adds a tab
    EXPECT_EQ(tabs->tabCount(), 3);
    EXPECT_EQ(tabs->caption(), QStringLiteral("General|Re&vision|Attributes"));
    EXPECT_EQ(tabs->pane(0)->objectName(), QStringLiteral("vsElasticText"));

    QList<QPair<int, int>> switches;
    QObject::connect(tabs, &ui::TabControl::switched, [&](int to, int from) { switches << qMakePair(to, from); });
    form.showModeless();
    harness.choose(form, QStringLiteral("vsTab1"), QStringLiteral("Re&vision"));
    tabs->setCurrentTab(2);
    tabs->setTabVisible(1, false);
    // The harness reports a tab that cannot be chosen as a test failure. The macro expects that
    // failure with this text, and fails if it does not come.
    EXPECT_NONFATAL_FAILURE(harness.choose(form, QStringLiteral("vsTab1"), 1), "cannot be chosen");
    // Each pair is (to, from): 0 to 1 by the harness, then 1 to 2 by setCurrentTab(). Hiding tab 1
    // and the refused choice add no pair.
    EXPECT_THAT(switches, ElementsAre(qMakePair(1, 0), qMakePair(2, 1)));
    EXPECT_EQ(tabs->currentTab(), 2);
    // Three tabs have the indexes 0 to 2, so 3 is the first one out of range.
    EXPECT_EQ(errorNumber([&] { tabs->setCurrentTab(3); }), ControlError::InvalidPropertyIndex);
}

}  // namespace
