// The requirement tree of the finish step on the sample project, reached as a user would: every
// child requirement of the chosen type shows under the row of its parent.

#include "wizardrun.h"

#include "ui/listview.h"
#include "ui/treenode.h"
#include "ui/treeview.h"

#include <QSet>
#include <QStringList>

#include <string>

namespace msprojectwiz {
namespace {

class VlMSProjectWizRequirementTree : public wizardtesting::WizardRun {
public:
    // Through the task view: the tool's first task chosen, then the feature type.
    void toRequirementTree() {
        click(QStringLiteral("optSelAction(3)"));
        next();
        ASSERT_EQ(window->currentStep(), 6) << takeBoxes().join(u'\n').toStdString();
        schedule->control.call("Select", QStringLiteral("1"));
        click(QStringLiteral("cmdRefresh"));
        next();
        ASSERT_EQ(window->currentStep(), 4) << takeBoxes().join(u'\n').toStdString();
        auto* list = harness.find<ui::ListView>(*window, QStringLiteral("lTrace"));
        for (int i = 0; i < list->itemCount(); ++i)
            if (list->itemText(i).startsWith(u"Design"))
                harness.chooseRows(*window, QStringLiteral("lTrace"), {i});
        next();
        ASSERT_EQ(window->currentStep(), 3) << takeBoxes().join(u'\n').toStdString();
        harness.choose(*window, QStringLiteral("listReqtype"), QStringLiteral("FEAT: Feature"));
        next();
        ASSERT_EQ(window->currentStep(), 5) << takeBoxes().join(u'\n').toStdString();
    }
};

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

TEST_P(VlMSProjectWizRequirementTree, ChildRequirementsShowUnderTheirParents) {
    start({{QStringLiteral("Design"), QString()}, {QStringLiteral("Build"), QString()}});
    toActionStep();
    toRequirementTree();
    auto* tree = harness.find<ui::TreeView>(*window, QStringLiteral("lReqlist"));
    ASSERT_EQ(tree->topLevelNodes().size(), 1);
    const ui::TreeNode root = tree->topLevelNodes().front();
    EXPECT_EQ(root.text(), QStringLiteral("Feature"));
    QSet<QString> topTags;
    QSet<QString> childTags;
    for (const ui::TreeNode& top : root.children()) {
        topTags.insert(tagOf(top));
        collectChildTags(top, childTags);
    }
    QSet<QString> expectedTop;
    QSet<QString> expectedChildren;
    for (auto it = model.main().requirements.cbegin(); it != model.main().requirements.cend(); ++it)
        if (it.key().startsWith(u"FEAT"))
            (it.key().contains(u'.') ? expectedChildren : expectedTop).insert(it.key());
    ASSERT_FALSE(expectedChildren.isEmpty());
    EXPECT_EQ(listed(topTags), listed(expectedTop));
    EXPECT_EQ(listed(childTags), listed(expectedChildren));
}

INSTANTIATE_TEST_SUITE_P(Engines, VlMSProjectWizRequirementTree,
                         ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL), wizardtesting::engineName);

}  // namespace
}  // namespace msprojectwiz
