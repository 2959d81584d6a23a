// The package picker driven as a caller and a user would: VlPackagesGUI.Application
// created by its programmatic identifier, its window worked on the offscreen
// platform, the tree read from the sample project.

#include "dialogstesting.h"

#include "com/activation.h"
#include "com/dispatch.h"
#include "repository/database/database.h"
#include "repository/database/errors.h"
#include "repository/model/project.h"
#include "repository/model/servicecalls.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/screenshot.h"
#include "ui/testing/harness.h"
#include "ui/treeview.h"

#include <QTest>

#include <gmock/gmock.h>

namespace vlpackagesgui {
namespace {

using dialogs::testing::Component;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the picker through its entry object against a fresh sample project per test. A statement
// observer counts the child queries and can make them fail, which lets the tests check how often
// the tree reads as well as what it shows.
class PackagePickerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dialogs::testing::registerComponents(
            {Component::ResourceServices, Component::Utilities, Component::PackagesGUI});
    }
    void SetUp() override {
        repository::clearServiceCalls();
        sample.project().database().setStatementObserver([this](const QString& sql) {
            // Only the child query uses both aliases, so other statements on the database do not
            // disturb the count.
            if (sql.contains(QLatin1String("rp1")) && sql.contains(QLatin1String("rp2"))) {
                // Counted before the throw, so a failed query counts as well.
                ++childQueries;
                if (failChildQueries)
                    throw repository::DbError(-2147467259, QStringLiteral("The child query failed."));
            }
        });
    }
    // The observer captures the fixture, so it is removed before the fixture's members are
    // destroyed.
    void TearDown() override { sample.project().database().setStatementObserver({}); }

    int32_t package(const char* name) const { return sample.keys().packages.value(QString::fromUtf8(name)); }
    int32_t root() const { return sample.keys().project.rootPackageKey; }

    // DisplayBrowser on a new entry object, as the requirement window calls it;
    // `user` acts on the window while it waits.
    bool pick(int32_t& key, const ui::testing::Harness::Step& user, com::Ptr<com::Dispatchable> project = {},
              int32_t callerHwnd = 0) {
        // Registered before the call, because DisplayBrowser does not return until the window is
        // closed.
        if (user)
            harness.whenShown(QStringLiteral("frmPackagePicker"), user);
        const com::Ptr<com::Dispatchable> entry = com::createObject(u"VlPackagesGUI.Application");
        // An empty project argument means the sample project here; a test without any project has
        // to call the entry itself.
        com::Variant projectArg(project ? project : com::Ptr<com::Dispatchable>(sample.projectPtr()));
        com::Variant keyArg(key);
        const bool chosen = com::callMethod(*entry, "DisplayBrowser", com::Variant::byRef(projectArg),
                                            com::Variant::byRef(keyArg), callerHwnd).toBool();
        // The key comes back through the by-reference argument, so callers of pick see what
        // DisplayBrowser left in it.
        key = keyArg.toLong();
        return chosen;
    }

    static ui::TreeView& treeOf(ui::Form& form) { return *form.control<ui::TreeView>(QStringLiteral("tvPack")); }
    // A node is found by its package key followed by P: key 12 is node 12P.
    static ui::TreeNode nodeOf(ui::Form& form, int32_t key) { return treeOf(form).node(QString::number(key) + u'P'); }
    static QStringList childTexts(const ui::TreeNode& node) {
        QStringList texts;
        for (const ui::TreeNode& child : node.children())
            texts << child.text();
        return texts;
    }
    // A user's click on a node.
    static void clickNode(ui::Form& form, int32_t key) {
        ui::TreeView& tree = treeOf(form);
        ui::TreeNode node = nodeOf(form, key);
        // A failed assertion leaves only this helper; the calling step goes on.
        ASSERT_TRUE(node);
        // The click needs a point inside the viewport, which a node scrolled out of sight does not
        // have.
        node.ensureVisible();
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(node.modelIndex()).center());
    }

    dialogs::testing::SampleProject sample;
    ui::testing::Harness harness;
    int childQueries = 0;
    bool failChildQueries = false;
};

TEST_F(PackagePickerTest, EndingWithoutAChoiceKeepsTheKey) {
    const std::function<void(ui::Form&)> endings[] = {
        [this](ui::Form& f) { harness.click(f, QStringLiteral("cmdCancel")); },
        [this](ui::Form& f) { harness.pressKey(f, Qt::Key_Escape); },
        [](ui::Form& f) { f.close(); },
    };
    for (const auto& end : endings) {
        int32_t key = package("Functional");
        EXPECT_FALSE(pick(key, [&](ui::Form& f) {
            // Another package is selected first, so an ending that wrongly took over the selection
            // would change the key.
            clickNode(f, package("Features"));
            end(f);
        }));
        EXPECT_EQ(key, package("Functional"));
    }
}

TEST_F(PackagePickerTest, OkAnswersTrueOnlyForAnotherPackage) {
    struct Case {
        int32_t given;
        int32_t clicked;
        bool changed;
    };
    // Confirming the given package again counts as no change, while the root is a choice like any
    // other package.
    const Case cases[] = {{package("Features"), package("Features"), false},
                          {package("Features"), package("Views"), true},
                          {package("Features"), root(), true}};
    for (const Case& c : cases) {
        int32_t key = c.given;
        EXPECT_EQ(pick(key,
                       [&](ui::Form& f) {
                           if (c.clicked)
                               clickNode(f, c.clicked);
                           harness.click(f, QStringLiteral("cmdOK"));
                       }),
                  c.changed);
        EXPECT_EQ(key, c.changed ? c.clicked : c.given);
    }
}

TEST_F(PackagePickerTest, WithoutAGivenPackageOnlyTheRootsChildrenAreReadAndNothingIsSelected) {
    // Key 0 belongs to no package here, so there is no path to open below the root.
    int32_t key = 0;
    pick(key, [&](ui::Form& f) {
        const ui::TreeNode rootNode = nodeOf(f, root());
        EXPECT_EQ(rootNode.text(), sample.keys().name);
        EXPECT_TRUE(rootNode.expanded());
        EXPECT_TRUE(rootNode.checked());
        EXPECT_EQ(rootNode.image(), QVariant(QStringLiteral("open")));
        EXPECT_THAT(childTexts(rootNode),
                    ElementsAre(u"Documents", u"Features", u"Software Requirements", u"Tests", u"Use Cases", u"Views"));
        EXPECT_FALSE(treeOf(f).selectedItem());
        // The children are read before the root is expanded; the expansion then finds the root
        // checked and does not query again.
        EXPECT_EQ(childQueries, 1);
        harness.click(f, QStringLiteral("cmdCancel"));
    });
}

TEST_F(PackagePickerTest, TheGivenPackageIsOpenedWithOneQueryPerLevelOfItsPath) {
    int32_t key = package("Performance");  // three levels below the root
    pick(key, [&](ui::Form& f) {
        EXPECT_EQ(childQueries, 4);  // the root, its two ancestors below the root, the package itself
        const ui::TreeNode node = nodeOf(f, package("Performance"));
        EXPECT_TRUE(node.selected());
        EXPECT_TRUE(node.parent().expanded());
        EXPECT_TRUE(node.parent().parent().expanded());
        EXPECT_TRUE(node.checked());
        // Functional was listed as a child on the way down, but it is not on the path, so its own
        // children stay unread.
        EXPECT_FALSE(nodeOf(f, package("Functional")).checked());
        harness.click(f, QStringLiteral("cmdCancel"));
    });
}

TEST_F(PackagePickerTest, ChildrenLoadOnFirstExpansionBehindAPlaceholder) {
    int32_t key = 0;
    pick(key, [&](ui::Form& f) {
        ui::TreeNode useCases = nodeOf(f, package("Use Cases"));
        ui::TreeNode views = nodeOf(f, package("Views"));
        EXPECT_THAT(childTexts(useCases), ElementsAre(u"D"));  // an expand button before its children are read
        EXPECT_EQ(views.childCount(), 0);                      // no children: no expand button
        harness.expand(f, QStringLiteral("tvPack"), sample.keys().name + QStringLiteral("/Use Cases"));
        EXPECT_THAT(childTexts(useCases), ElementsAre(u"Actors", u"Flows"));
        EXPECT_EQ(useCases.image(), QVariant(QStringLiteral("open")));
        // One query for the root and one for Use Cases.
        EXPECT_EQ(childQueries, 2);
        useCases.setExpanded(false);
        EXPECT_EQ(useCases.image(), QVariant(QStringLiteral("closed")));
        useCases.setExpanded(true);
        EXPECT_EQ(useCases.image(), QVariant(QStringLiteral("open")));
        EXPECT_EQ(childQueries, 2);  // read once while the window lives
        harness.click(f, QStringLiteral("cmdCancel"));
    });
}

TEST_F(PackagePickerTest, AFailedChildQueryIsReportedAndQueriedAgainOnTheNextExpansion) {
    int32_t key = 0;
    pick(key, [&](ui::Form& f) {
        // Switched on only now, after the root's children have been read, so that just the
        // expansion of Tests fails.
        failChildQueries = true;
        // The answer is queued before the expansion, since the message box opens and waits inside
        // setExpanded.
        harness.answerNextMessageBox(1, QStringLiteral("The child packages could not be read."));
        ui::TreeNode tests = nodeOf(f, package("Tests"));
        tests.setExpanded(true);
        // The placeholder survives the failure and keeps the expand button; the unchecked state is
        // what allows a second query.
        EXPECT_THAT(childTexts(tests), ElementsAre(u"D"));
        EXPECT_FALSE(tests.checked());
        failChildQueries = false;
        // Collapsing first makes the next call a new expansion, which raises the handler again.
        tests.setExpanded(false);
        tests.setExpanded(true);
        EXPECT_THAT(childTexts(tests), ElementsAre(u"System", u"Unit"));
        harness.click(f, QStringLiteral("cmdCancel"));
    });
    EXPECT_EQ(harness.messageBoxes().last().request.title, u"Package Browser");
}

TEST_F(PackagePickerTest, AFailedQueryForTheRootsChildrenStillOpensTheWindowWithTheRootAlone) {
    failChildQueries = true;
    // Once when the tree is built, once more when the root, not marked loaded, is expanded.
    harness.answerNextMessageBox(1, QStringLiteral("The child packages could not be read."));
    harness.answerNextMessageBox(1, QStringLiteral("The child packages could not be read."));
    int32_t key = 0;
    pick(key, [&](ui::Form& f) {
        // The failed query adds neither children nor a placeholder, so the root is the only node.
        EXPECT_EQ(treeOf(f).nodeCount(), 1);
        harness.click(f, QStringLiteral("cmdCancel"));
    });
}

TEST_F(PackagePickerTest, NoProjectOrAKeyOfNoPackage) {
    // Without a project no window is made, and the entry reports its own error under this text.
    harness.answerNextMessageBox(1, QStringLiteral("The package could not be chosen."));
    int32_t key = 5;
    com::Ptr<com::Dispatchable> entry = com::createObject(u"VlPackagesGUI.Application");
    com::Variant nothing{com::Ptr<com::Dispatchable>()};
    com::Variant keyArg(key);
    // The caller's window is left out here, as it is an optional argument.
    EXPECT_FALSE(com::callMethod(*entry, "DisplayBrowser", com::Variant::byRef(nothing), com::Variant::byRef(keyArg)).toBool());
    EXPECT_EQ(keyArg.toLong(), 5);

    key = 999999;  // no package has it: nothing is selected, the window opens
    pick(key, [&](ui::Form& f) {
        EXPECT_FALSE(treeOf(f).selectedItem());
        harness.click(f, QStringLiteral("cmdCancel"));
    });
    // Cancel gives back the key as it came in, even though no package has it.
    EXPECT_EQ(key, 999999);
}

TEST_F(PackagePickerTest, TheWindowIsLocalizedTopMostAndUsesTheResourceFonts) {
    // The end of the first entry releases the texts, so the second round also checks that a new
    // entry binds them again.
    for (int round = 0; round < 2; ++round) {  // the second pick on a fresh entry keeps its texts
        int32_t key = package("Functional");
        pick(key, [&](ui::Form& f) {
            EXPECT_EQ(f.caption(), u"Package Browser");
            EXPECT_EQ(f.control<ui::Label>(QStringLiteral("lblSelectPackage"))->caption(), u"Select a package:");
            // pick passes 0 as the caller's window here, which puts the picker top-most.
            EXPECT_TRUE(harness.services().stacking().isTopMost(f.hwnd()));
            EXPECT_EQ(treeOf(f).font().family(), u"MS Sans Serif");
            EXPECT_EQ(f.control<QWidget>(QStringLiteral("cmdOK"))->font().pointSize(), 9);
            harness.pressKey(f, Qt::Key_F1);
            harness.click(f, QStringLiteral("cmdCancel"));
        });
    }
    // One entry for each round's F1. The exact list works because SetUp clears the recorded calls.
    EXPECT_THAT(repository::serviceCalls(),
                ElementsAre(u"HelpViewer.ShowHelpTopic(com.kordan.veltra.help/reference/r_package_browser_dialog_box.html)",
                            u"HelpViewer.ShowHelpTopic(com.kordan.veltra.help/reference/r_package_browser_dialog_box.html)"));
}

TEST_F(PackagePickerTest, ACallersWindowPlacesThePickerBehindIt) {
    ui::Form caller(QStringLiteral("frmCaller"));
    int32_t key = 0;
    pick(
        key,
        [&](ui::Form& f) {
            // Exactly one request is expected, so the picker must not also be made top-most on the
            // way.
            EXPECT_THAT(harness.services().stacking().requestsFor(f.hwnd()),
                        ElementsAre(ui::testing::StackingRequest{ui::testing::StackingRequest::Kind::Behind, f.hwnd(), caller.hwnd()}));
            harness.click(f, QStringLiteral("cmdCancel"));
        },
        {}, caller.hwnd());
}

TEST_F(PackagePickerTest, ScreenshotOnTheSampleProject) {
    // A package deep in the tree is given so that the picture shows an opened path and a
    // selection.
    int32_t key = package("Performance");
    pick(key, [&](ui::Form& f) {
        EXPECT_TRUE(ui::Screenshot::save(f, dialogs::testing::screenshotPath(QStringLiteral("package-picker.png"))));
        harness.click(f, QStringLiteral("cmdCancel"));
    });
}

}  // namespace
}  // namespace vlpackagesgui
