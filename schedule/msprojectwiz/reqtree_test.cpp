// The requirement tree of the finish step on the sample project, reached as a user would: every
// child requirement of the chosen type shows under the row of its parent, and a task linked to
// a child requirement under that requirement's row.

#include "wizardrun.h"

#include "ui/treenode.h"
#include "ui/treeview.h"

#include <QSet>
#include <QStringList>

#include <string>

namespace msprojectwiz {
namespace {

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
        click(QStringLiteral("optSelAction(3)"));
        next();
        ASSERT_EQ(window->currentStep(), 6) << takeBoxes().join(u'\n').toStdString();
        finishOnTasks(QStringLiteral("1"));
        ASSERT_EQ(window->currentStep(), 4) << takeBoxes().join(u'\n').toStdString();
        const int task = traceRowOf(QStringLiteral("Design"));
        ASSERT_GT(task, 0);
        harness.chooseRows(*window, QStringLiteral("lTrace"), {task});
        next();
        chooseFeatures(5);
    }
    ui::TreeNode treeRoot() {
        auto* tree = harness.find<ui::TreeView>(*window, QStringLiteral("lReqlist"));
        EXPECT_EQ(tree->topLevelNodes().size(), 1);
        return tree->topLevelNodes().value(0);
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

INSTANTIATE_TEST_SUITE_P(Engines, VlMSProjectWizRequirementTree,
                         ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL), wizardtesting::engineName);

}  // namespace
}  // namespace msprojectwiz
