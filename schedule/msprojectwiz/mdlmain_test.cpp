// The program's start and shared operations: no display, the tree walks, the outline level on
// the scheduling tool in its own process, and the tool's class by the preferred version.

#include "mdlmain.h"
#include "wizardfixture.h"

#include "modreqmsprj.h"
#include "programend.h"
#include "usersettings.h"
#include "wizardstate.h"

#include "testing/testmodule.h"
#include "ui/testing/harness.h"
#include "ui/testing/nodisplayrun.h"
#include "ui/treeview.h"
#include "win/registry.h"

#include <gtest/gtest.h>

namespace msprojectwiz {
namespace {

using enginetesting::StandInSchedule;
using enginetesting::TestWizardWindow;

TEST(VlMSProjectWiz, EndsSayingThereIsNoDisplay) {
    ui::testing::expectEndsSayingThereIsNoDisplay(QStringLiteral(VL_MSPROJECTWIZ_PATH));
}

// Checks both results of GetNodeAt, the node reached and the node its argument is left on, and
// then the descendant counts on the same tree.
TEST(VlMSProjectWizMain, TreeWalksInDisplayOrder) {
    ui::testing::Harness harness;
    ui::TreeView tree;
    // R0 ── A ── A1 ── A1a
    //    │    └─ A2
    //    └─ B
    const auto add = [&](const QString& parent, const QString& key) {
        tree.addNode(parent, parent.isEmpty() ? ui::TreeView::Relationship::Last : ui::TreeView::Relationship::Child, key, key);
    };
    // Parents are added before their children, because addNode looks the parent up by its key.
    add({}, QStringLiteral("R0"));
    add(QStringLiteral("R0"), QStringLiteral("A"));
    add(QStringLiteral("A"), QStringLiteral("A1"));
    add(QStringLiteral("A1"), QStringLiteral("A1a"));
    add(QStringLiteral("A"), QStringLiteral("A2"));
    add(QStringLiteral("R0"), QStringLiteral("B"));
    // From R0 the steps pass A, A1, A1a, A2 and B, so 5 reaches the last row and 6 runs off the
    // end. The starts at A1a and B cover the climb to a parent's sibling and the climb past the
    // root.
    const struct {
        const char* from;
        int32_t steps;
        const char* reached;  // nullptr: past the last node
        const char* leftOn;   // the first child of the result, nullptr for none
    } cases[] = {
        {"R0", 0, "R0", "A"},   {"R0", 1, "A", "A1"},    {"R0", 3, "A1a", nullptr}, {"R0", 4, "A2", nullptr},
        {"R0", 5, "B", nullptr}, {"R0", 6, nullptr, nullptr}, {"A1a", 1, "A2", nullptr}, {"B", 1, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " +" + std::to_string(c.steps));
        // Fetched anew for each case, since GetNodeAt changes the node it is given.
        ui::TreeNode node = tree.node(QString::fromLatin1(c.from));
        const ui::TreeNode reached = mdlMain::GetNodeAt(node, c.steps);
        // A null node and an expected nullptr both become an empty string, so they compare equal.
        EXPECT_EQ(reached ? reached.key() : QString(), QString::fromLatin1(c.reached ? c.reached : ""));
        EXPECT_EQ(node ? node.key() : QString(), QString::fromLatin1(c.leftOn ? c.leftOn : ""));
    }
    // The node itself is not counted: R0 has A, A1, A1a, A2 and B below it, which makes 5.
    const struct {
        const char* node;
        int16_t descendants;
    } counts[] = {{"R0", 5}, {"A", 3}, {"A1", 1}, {"A1a", 0}, {"B", 0}};
    for (const auto& c : counts)
        EXPECT_EQ(mdlMain::CountDescendantNodes(tree.node(QString::fromLatin1(c.node))), c.descendants) << c.node;
}

// The wizard state is shared by the whole process, so each test starts from a reset state with its
// own window in it.
class VlMSProjectWizServers : public ::testing::Test {
protected:
    static void SetUpTestSuite() { common::testing::registerComponents(); }
    void SetUp() override {
        wizardtesting::resetState();
        wizardState().window = &window;
    }
    void TearDown() override {
        wizardState().msProject = {};
        // The window is a member of the fixture and dies with it; the shared pointer is cleared
        // first so that it never dangles.
        wizardState().window = nullptr;
    }
    TestWizardWindow window;
};

// The cases run in order on one task, each starting at the level the one before left: 1 to 2, 2
// again, 5 wanted but held at 2, back to 1, then 0 wanted but held at 1.
TEST_F(VlMSProjectWizServers, OutlineLevelStepsAndStopsWhereTheScheduleCannotGo) {
    StandInSchedule schedule;
    wizardState().msProject = schedule.app;
    // Rows: 1 at level 1, 2 below it.
    schedule.open({{QStringLiteral("Top"), QString()}, {QStringLiteral("Next"), QString()}, {QStringLiteral("Last"), QString()}});
    const com::LateBound third = schedule.task(3);
    const struct {
        const char* name;
        int32_t wanted;
        int32_t level;
    } cases[] = {
        {"one deeper", 2, 2}, {"unchanged", 2, 2}, {"deeper than the outline allows", 5, 2}, {"back up", 1, 1},
        {"above the top", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        schedule.control.call("ClearCalls");
        mdlMain::SetIOutlineLevel(third, c.wanted);
        EXPECT_EQ(third.get("OutlineLevel").toLong(), c.level);
        // Meeting the limit of the outline is a normal end, not an error, so no box may appear.
        EXPECT_TRUE(window.boxes.isEmpty());
    }
    // The level asked for is the level there: no outdent or indent at all.
    schedule.control.call("ClearCalls");
    // The task is at level 1 after the last case, so the loop in SetIOutlineLevel must not run
    // even once.
    mdlMain::SetIOutlineLevel(third, 1);
    const QString calls = schedule.control.get("Calls").toString();
    EXPECT_FALSE(calls.contains(QStringLiteral("OutlineIndent")) || calls.contains(QStringLiteral("OutlineOutdent"))) << calls.toStdString();
    wizardState().msProject = {};
}

// Loads the tool twice: first with the preferred class registered and no box expected, then with
// that class removed, so that the version-free class has to serve.
TEST_F(VlMSProjectWizServers, PreferredVersionUnregisteredGivesOneNotice) {
    StandInSchedule schedule;  // registers every class, and starts the tool
    ASSERT_EQ(win::writeString(win::HKEY_CURRENT_USER, modReqMSPrj::settingskey::kPreferences, QStringLiteral("MSProjectVersion"),
                               QStringLiteral("8")),
              win::ERROR_SUCCESS);
    ASSERT_TRUE(mdlMain::LoadMSProjectServer());
    EXPECT_TRUE(window.boxes.isEmpty());
    // COM merges the user's and the machine's class registrations, so the key has to go from both
    // for the class to be unknown.
    for (const win::HKEY root : {win::HKEY_CURRENT_USER, win::HKEY_LOCAL_MACHINE})
        win::regDeleteTree(root, QStringLiteral("Software\\Classes\\MSProject.Application.8"));
    // The first object is let go, so a filled member after the second load proves that the
    // fallback created one.
    wizardState().msProject = {};
    ASSERT_TRUE(mdlMain::LoadMSProjectServer());
    EXPECT_FALSE(wizardState().msProject.isNothing());
    ASSERT_EQ(window.boxes.size(), 1);
    // The notice is the resource text, a line break and a fixed sentence; checking its start and
    // its end covers both parts.
    EXPECT_TRUE(window.boxes[0].text.startsWith(wizardtesting::text(2042))) << window.boxes[0].text.toStdString();
    EXPECT_TRUE(window.boxes[0].text.endsWith(QStringLiteral("another version of MS Project which it will use.")));
    wizardState().msProject = {};
}

}  // namespace
}  // namespace msprojectwiz
