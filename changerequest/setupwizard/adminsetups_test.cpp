// The stored setups as grid actions and the out-of-box setup replacing them, on the sample
// project and the tracker stand-in with the out-of-box schema, both engines: setups stored
// through SetupStorage, loaded (only this project's entries), marked for deletion, split, and
// the replacement run by the real console tool and read back.
#include "actionexecuter.h"
#include "adminfixture_test.h"
#include "associationrows.h"
#include "dviaction.h"
#include "wizardmodule.h"

#include "setup.h"
#include "setupstorage.h"
#include "storedsetups_testing.h"
#include "ylsetup.h"

#include "com/object.h"

#include <algorithm>

namespace setupwizard {
namespace {

namespace ls = plexorlinkstorage;
using dovrel::testing::TrackerFixture;
using repository::Engine;

// The grid's rows: two heading rows, then the actions in order.
class Rows final : public AssociationRows {
public:
    // With the first action row at 2, two actions give 4 rows, of which rows 2 and 3 can be passed
    // to action().
    int rows() const override { return kFirstRow + int(actions.size()); }
    // A heading row or a row past the end makes at() throw, where AssocGrid::action() gives null.
    // The vector keeps ownership, and the returned pointer survives later additions because only
    // the unique_ptr moves.
    DVIAction* action(int row) const override { return actions.at(size_t(row - kFirstRow)).get(); }
    // The code under test is expected to append; a request for the top is reported as a failure,
    // yet the action still goes to the end.
    void addAction(std::unique_ptr<DVIAction> action, bool atTop) override {
        EXPECT_FALSE(atTop);
        actions.push_back(std::move(action));
    }
    // Nothing is drawn; the row is noted so that a test can compare the exact redraw requests and
    // their order. Since addAction() does not call this, added rows leave no entry.
    void fillActionRow(int row) override { drawn.push_back(row); }
    std::vector<int32_t> types() const {
        std::vector<int32_t> all;
        for (const auto& action : actions)
            all.push_back(action->actionType());
        return all;
    }
    std::vector<std::unique_ptr<DVIAction>> actions;
    std::vector<int> drawn;
};

// Fixture that pairs the real admin object with the in-memory grid. The engine is the test
// parameter, and each test gets a fresh fixture, so the grid starts empty.
class AdminSetups : public testing::AdminFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        useSampleAndTracker();
    }
    // Finds the attribute through FEAT, which must exist in the sample project. A label the lookup
    // does not find gives an empty string.
    QString guidOf(const QString& attrLabel) const {
        const auto feat = com::getProperty(*project, u"ReqType", QStringLiteral("FEAT"), int32_t(4)).toObject();
        const auto attr = com::getProperty(*feat, u"Attr", attrLabel, int32_t(4)).toObject();
        return attr ? com::getProperty(*attr, u"GUID").toString() : QString();
    }
    // Stores a setup of FEAT's attribute with the tracker's record type of the same name.
    void store(const QString& projectPath, const QString& attrLabel) {
        const auto feat = com::getProperty(*project, u"ReqType", QStringLiteral("FEAT"), int32_t(4)).toObject();
        const auto setup = com::makeObject<ls::Setup>();
        setup->setDVDatabase(TrackerFixture::kDatabase);
        setup->setDVEntityDefName(attrLabel);
        setup->setDVReqListAttName(QStringLiteral("Requirements_List"));
        // Two labels are expected: Defect gets its own back reference list, and any other label
        // gets the one for enhancement requests.
        setup->setDVBackReqListAttName(attrLabel == QStringLiteral("Defect") ? QStringLiteral("Defects_List")
                                                                              : QStringLiteral("EnhancementRequests_list"));
        setup->setDVRepoProjectAttName(QStringLiteral("KAProject"));
        setup->setDVModifyAction(QStringLiteral("Modify"));
        setup->setDVDialogTitle(QStringLiteral("Linked records"));
        setup->setHelpFileName(QStringLiteral("dvi.hlp"));
        // The two help contexts differ on purpose of the checks: 7 must come back as the DV one
        // and 8 as the YL one, so swapped fields would show.
        setup->setDVHelpContextId(7);
        setup->setYLHelpContextId(8);
        const auto entry = com::makeObject<ls::YLSetup>();
        entry->setYLProjectName(admin.vlProjName());
        // The path comes from the caller while the name is that of the loaded project, which lets
        // a test store an entry that differs from this project by its path alone.
        entry->setYLProjectPath(projectPath);
        entry->setYLReqTypeGuid(com::getProperty(*feat, u"GUID").toString());
        entry->setYLAttrGuid(guidOf(attrLabel));
        setup->ylSetups()->add(com::Variant(com::Ptr<com::Dispatchable>(entry)));
        const auto storage = com::makeObject<ls::SetupStorage>();
        storage->setDovrelOleServerSession(tracker->logon());
        QString error;
        // A fatal assertion in a helper leaves just the helper. The calling test goes on, so its
        // own checks on the stored entries have to stand by themselves.
        ASSERT_TRUE(storage->save(setup, error)) << error.toStdString();
    }
    // FEAT's two link attributes stored with their record types for this project.
    void storeBoth() {
        store(admin.vlProjPath(), QStringLiteral("Defect"));
        store(admin.vlProjPath(), QStringLiteral("EnhancementRequest"));
    }
    // Reads the entries through a logon of its own instead of asking admin, so the result shows
    // what was stored and not what admin holds in memory.
    std::vector<ls::testing::StoredEntry> stored() const { return ls::testing::storedEntries(tracker->logon(QStringLiteral("bob"))); }

    Rows grid;
};

// Goes through three states in turn: nothing stored, one entry of a foreign path, and two entries
// of this project beside the foreign one. The load is repeated after each change, since the loaded
// setups do not follow the storage by themselves.
TEST_P(AdminSetups, StoredSetupsOfThisProjectBecomeKeepActions) {
    EXPECT_FALSE(admin.dvSetupsExist());
    // Finding nothing is a successful load with an empty list, not a failure.
    ASSERT_TRUE(admin.loadExistingSetups());
    EXPECT_TRUE(admin.loadedSetups().empty());

    // The same project name under another path is not this project.
    store(admin.vlProjPath() + QStringLiteral(".elsewhere"), QStringLiteral("Defect"));
    EXPECT_FALSE(admin.dvSetupsExist());
    ASSERT_TRUE(admin.loadExistingSetups());
    EXPECT_TRUE(admin.loadedSetups().empty());
    // The lower-case path must still count as this project, so paths are matched without regard to
    // letter case.
    store(admin.vlProjPath().toLower(), QStringLiteral("EnhancementRequest"));
    store(admin.vlProjPath(), QStringLiteral("Defect"));
    EXPECT_TRUE(admin.dvSetupsExist());
    ASSERT_TRUE(admin.loadExistingSetups());
    // Three setups are stored by now; the one with the foreign path is left out, which gives 2.
    ASSERT_EQ(admin.loadedSetups().size(), 2u);
    ASSERT_TRUE(admin.populateAssocGridWithExistingSetups(grid));
    ASSERT_EQ(grid.actions.size(), 2u);
    EXPECT_EQ(grid.types(), (std::vector<int32_t>{DVIAction::Unchanged, DVIAction::Unchanged}));
    for (const auto& action : grid.actions) {
        EXPECT_TRUE(action->isExisting());
        // Both names are equal because store() uses the attribute label as the record type's name
        // too.
        EXPECT_EQ(action->dvEntityDefName(), action->ylAttrLabel());
        EXPECT_EQ(action->ylReqTypePrefix(), QStringLiteral("FEAT"));
        EXPECT_EQ(action->dvReqListField(), QStringLiteral("Requirements_List"));
        EXPECT_EQ(action->dvDialogTitle(), QStringLiteral("Linked records"));
        EXPECT_EQ(action->dvHelpContext(), 7);
        EXPECT_EQ(action->ylHelpContext(), 8);
        EXPECT_EQ(action->ylProjName(), admin.vlProjName());
    }
    // No order of the two rows is assumed. It is enough that they stand for different attributes
    // and different stored records.
    EXPECT_NE(grid.actions[0]->ylAttrLabel(), grid.actions[1]->ylAttrLabel());
    EXPECT_NE(grid.actions[0]->dbId(), grid.actions[1]->dbId());
    EXPECT_EQ(grid.actions[0]->actionStatus(), DVIAction::WithoutProblems) << grid.actions[0]->getActionProblemString().toStdString();

    // Without a setup and an entry there is nothing to copy, and the call has to answer false.
    EXPECT_FALSE(admin.fillActionWithExistingSetup(grid.actions[0].get(), nullptr, nullptr));
    admin.shutDown();
    EXPECT_TRUE(admin.loadedSetups().empty());
}

// Follows the replacement from the marked rows to the stored result: old rows become removes,
// out-of-box creates are appended, the tool runs them, and the entries are read back.
TEST_P(AdminSetups, TheOutOfBoxSetupReplacesTheStoredAssociations) {
    storeBoth();
    const std::vector<ls::testing::StoredEntry> before = stored();
    ASSERT_EQ(before.size(), 2u);
    ASSERT_TRUE(admin.loadExistingSetups());
    ASSERT_TRUE(admin.populateAssocGridWithExistingSetups(grid));
    // A create row that was never stored, placed in row 4 behind the two loaded ones, shows how
    // marking treats a row with nothing to delete.
    auto newRow = std::make_unique<DVIAction>(admin);
    newRow->setActionType(DVIAction::Create);
    grid.addAction(std::move(newRow), false);

    ASSERT_TRUE(admin.markAllAssocForDeletion(grid));
    // Loaded rows turn into removes, while the unsaved create drops to Unchanged and so is passed
    // over when the actions are run below.
    EXPECT_EQ(grid.types(), (std::vector<int32_t>{DVIAction::Remove, DVIAction::Remove, DVIAction::Unchanged}));
    EXPECT_EQ(grid.drawn, (std::vector<int>{2, 3, 4}));
    ASSERT_TRUE(admin.addOOBActions(grid));
    ASSERT_EQ(grid.actions.size(), 5u);
    const struct {
        QString attr;
        QString backList;
        int32_t title;
    } oob[] = {{QStringLiteral("Defect"), QStringLiteral("Defects_List"), 12050},
               {QStringLiteral("EnhancementRequest"), QStringLiteral("EnhancementRequests_list"), 12051}};
    for (size_t i = 0; i < 2; ++i) {
        // Three rows were there before, so the appended ones have the indexes 3 and 4.
        DVIAction& action = *grid.actions[3 + i];
        EXPECT_EQ(action.actionType(), DVIAction::Create);
        EXPECT_EQ(action.ylReqTypePrefix(), QStringLiteral("FEAT"));
        EXPECT_EQ(action.ylAttrLabel(), oob[i].attr);
        EXPECT_EQ(action.dvEntityDefName(), oob[i].attr);
        EXPECT_EQ(action.dvReqListField(), QStringLiteral("Requirements_List"));
        EXPECT_EQ(action.dvBackReqListField(), oob[i].backList);
        EXPECT_EQ(action.dvAction(), QStringLiteral("Modify"));
        EXPECT_EQ(action.dvDialogTitle(), text(oob[i].title));
        EXPECT_EQ(action.ylHelpContext(), 1);
        EXPECT_EQ(action.dvHelpContext(), 2);
        EXPECT_TRUE(action.helpFile().endsWith(QStringLiteral("DVI.HLP")));
        EXPECT_EQ(action.actionStatus(), DVIAction::NewWithoutProblems) << action.getActionProblemString().toStdString();
    }

    // The results step runs the removes and the creates in grid order.
    const QString logFile = folder.filePath(QStringLiteral("oob.dvisetup.log"));
    ASSERT_TRUE(admin.splitModifyActions(grid));
    for (const auto& action : grid.actions) {
        // Of the five rows, four are run: two removes and two creates. The Unchanged row in the
        // middle has no work for the tool.
        if (action->actionType() == DVIAction::Create || action->actionType() == DVIAction::Remove) {
            EXPECT_TRUE(executeAction(*action, logFile, admin).exitedWithZero);
        }
    }
    const std::vector<ls::testing::StoredEntry> after = stored();
    ASSERT_EQ(after.size(), 2u);
    QStringList guids;
    for (const auto& entry : after) {
        guids << entry.attrGuid;
        // New record ids prove the replacement. The count and the GUIDs alone would also match if
        // the old entries had simply stayed.
        EXPECT_TRUE(std::none_of(before.begin(), before.end(), [&](const auto& old) { return old.dbId == entry.dbId; }));
    }
    // Both lists are sorted because the order in which entries are read back is not part of what
    // is tested.
    guids.sort();
    QStringList expected{guidOf(QStringLiteral("Defect")), guidOf(QStringLiteral("EnhancementRequest"))};
    expected.sort();
    EXPECT_EQ(guids, expected);
}

TEST_P(AdminSetups, ModifyRowsSplitIntoARemoveAndAnAppendedCreate) {
    storeBoth();
    ASSERT_TRUE(admin.loadExistingSetups());
    ASSERT_TRUE(admin.populateAssocGridWithExistingSetups(grid));
    // Marks each loaded row as changed without changing its data, which makes it a modify row for
    // the split.
    for (const auto& action : grid.actions)
        action->resetActionAfterDataChange();
    ASSERT_TRUE(admin.splitModifyActions(grid));
    EXPECT_EQ(grid.types(), (std::vector<int32_t>{DVIAction::Remove, DVIAction::Remove, DVIAction::Create, DVIAction::Create}));
    // Just the two rows turned into removes are redrawn through fillActionRow(); drawing an
    // appended row is left to addAction(), as AssocGrid does it.
    EXPECT_EQ(grid.drawn, (std::vector<int>{2, 3}));
    for (size_t i = 0; i < 2; ++i) {
        const DVIAction& removed = *grid.actions[i];
        // The creates follow in the order of their removes: index 0 pairs with 2, and index 1 with
        // 3.
        const DVIAction& created = *grid.actions[2 + i];
        EXPECT_FALSE(created.isExisting());
        EXPECT_EQ(created.ylAttrLabel(), removed.ylAttrLabel());
        EXPECT_EQ(created.dvEntityDefName(), removed.dvEntityDefName());
        EXPECT_EQ(created.dvDialogTitle(), removed.dvDialogTitle());
    }
    // The appended creates are not split again, and nothing is left to split.
    ASSERT_TRUE(admin.splitModifyActions(grid));
    EXPECT_EQ(grid.actions.size(), 4u);
}

// The three tests run once per engine, six runs in all, with the engine's label as the suffix of
// the test name.
INSTANTIATE_TEST_SUITE_P(, AdminSetups, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace setupwizard
