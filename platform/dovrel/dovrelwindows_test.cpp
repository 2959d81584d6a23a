// The association dialog and the record form, called late-bound as the change-request tool
// calls them and answered by the harness.
#include "dovrel/dovrelentity.h"
#include "dovrel/dovrellogon.h"
#include "dovrel/testing/screenshotpath.h"
#include "dovrel/testing/trackerfixture.h"
#include "dovrel/trackerschema.h"

#include "com/dispatch.h"
#include "com/safearray.h"
#include "ui/form.h"
#include "ui/listbox.h"
#include "ui/testing/harness.h"
#include "ui/textbox.h"

#include <gmock/gmock.h>

namespace dovrel {
namespace {

using com::Variant;
using testing::TrackerFixture;
using testing::commitRecord;
using testing::fieldText;
using testing::screenshotPath;

// Gives each test a logged-on session, the logon object that callers start from, and four stored
// Defects whose ids stand in the order of their headlines.
class TrackerWindows : public ::testing::Test {
protected:
    TrackerWindows() : tracker(repository::Engine::SQLite), session(tracker.logon()), logon(com::makeObject<DovrelLogon>(session)) {
        for (const char* headline : {"Crash on save", "Slow search", "Wrong totals", "Typo in menu"})
            ids.append(fieldText(*commitRecord(*session, trackerschema::kDefect, {{"Headline", QString::fromLatin1(headline)}}),
                                 QStringLiteral("id")));
    }

    // Sets a dialog up the way a caller does, without showing it. The ids at 1 and 3, "Slow
    // search" and "Typo in menu", are the current associations that the tests expect to find
    // selected.
    com::Ptr<com::Dispatchable> dialog(const QString& type) {
        const auto d = com::callMethod(*logon, "AssociationDialog").toObject();
        com::letProperty(*d, "Title", QStringLiteral("Associate Defects with 'Login'"));
        com::letProperty(*d, "entityDefName", type);
        com::letProperty(*d, "AssociatedDefectArray", Variant(com::SafeArray::fromList({ids[1], ids[3]})));
        // An object property is assigned with setProperty and plain values with letProperty; here
        // the object is Nothing.
        com::setProperty(*d, "AssociatedEntDefNames", com::Ptr<com::Dispatchable>());
        com::letProperty(*d, "HelpFileName", QStringLiteral("tracker.hlp"));
        com::letProperty(*d, "HelpID", int32_t(4711));
        return d;
    }

    // Members are built in this order: the session needs the tracker and the logon needs the
    // session, so moving one above what it needs would use an object not yet built.
    ui::testing::Harness harness;
    TrackerFixture tracker;
    com::Ptr<DovrelSession> session;
    com::Ptr<DovrelLogon> logon;
    QStringList ids;
};

TEST_F(TrackerWindows, TheAssociationDialogPreselectsTheCurrentIdsAndGivesTheChosenRecords) {
    const auto d = dialog(trackerschema::kDefect);
    // Has to be registered before StartDialog, because that call returns once the dialog is
    // closed, and it is this handler that closes it.
    harness.whenShown(QStringLiteral("frmDovrelAssociate"), [&](ui::Form& form) {
        auto* list = harness.find<ui::ListBox>(form, QStringLiteral("lstRecords"));
        ASSERT_EQ(list->listCount(), 4);
        // Rows count from 0 in stored order, so the two associated ids appear as rows 1 and 3.
        EXPECT_EQ(list->selectedRows(), (std::vector<int>{1, 3}));
        EXPECT_THAT(list->list(0).toStdString(), ::testing::HasSubstr("Crash on save"));
        EXPECT_EQ(form.caption(), QStringLiteral("Associate Defects with 'Login'"));
        // The choice replaces the selection: row 3 was preselected and is missing from the result
        // below.
        harness.chooseRows(form, QStringLiteral("lstRecords"), {0, 1, 2});
        EXPECT_TRUE(ui::testing::Harness::screenshot(form, screenshotPath(QStringLiteral("dovrel-association-dialog.png"))));
        harness.click(form, QStringLiteral("cmdOK"));
    });
    // StartDialog answers 0 after OK; the next test shows 1 for Cancel and 2 when the dialog can't
    // run.
    EXPECT_EQ(com::callMethod(*d, "StartDialog", false, false, true).toLong(), 0);
    const auto chosen = com::getProperty(*d, "AssociatedEntities").toObject();
    ASSERT_EQ(com::getProperty(*chosen, "Count").toLong(), 3);
    QStringList chosenIds;
    // Item counts from 1, and each item holds its record in OAdEntity, hence two steps to reach
    // the id.
    for (int i = 1; i <= 3; ++i)
        chosenIds.append(fieldText(*com::getProperty(*com::callMethod(*chosen, "Item", i).toObject(), "OAdEntity").toObject(),
                                   QStringLiteral("id")));
    EXPECT_EQ(chosenIds, ids.mid(0, 3));
}

TEST_F(TrackerWindows, TheAssociationDialogAnswersCancelAndCannotRunForAnUnknownType) {
    harness.whenShown(QStringLiteral("frmDovrelAssociate"), [&](ui::Form& form) {
        // Help leaves the dialog open, so the Cancel click after it still has a form to act on.
        harness.click(form, QStringLiteral("cmdHelp"));
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    EXPECT_EQ(com::callMethod(*dialog(trackerschema::kDefect), "StartDialog", false, false, true).toLong(), 1);
    // The unknown type is taken when the property is set and reported by StartDialog, as an answer
    // and not as a raised error.
    EXPECT_EQ(com::callMethod(*dialog(QStringLiteral("NoSuchType")), "StartDialog", false, false, true).toLong(), 2);
}

TEST_F(TrackerWindows, TheRecordFormShowsTheRecordOfTheNumber) {
    const auto proxy = commitRecord(*session, trackerschema::kRequirement,
                                    {{"Req_GUID", QStringLiteral("{3F2A7C1E-0B4D-4C8A-9E21-5D6F7A8B9C0D}")},
                                     {"Name", QStringLiteral("Login shall take under two seconds")},
                                     {"Req_Tag", QStringLiteral("PR12")},
                                     {"Req_Project", QStringLiteral("Sample")}});
    // The links to Defects are added in a second edit and committed, so the form has them to read
    // from the store.
    session->editEntity(proxy, QStringLiteral("Modify"));
    proxy->addFieldValue(QStringLiteral("Defects_List"), Variant(ids[0]));
    proxy->addFieldValue(QStringLiteral("Defects_List"), Variant(ids[2]));
    proxy->commit();
    const auto form = com::callMethod(*logon, "RecordForm", trackerschema::kRequirement, proxy->displayNumber(), true, QString()).toObject();
    harness.whenShown(QStringLiteral("frmDovrelRecord"), [&](ui::Form& window) {
        EXPECT_THAT(window.caption().toStdString(), ::testing::HasSubstr("Requirement"));
        QStringList texts;
        // Looks through the text boxes by type and not by name, so the test doesn't depend on how
        // the form names or orders its fields.
        for (QObject* control : window.controls())
            if (auto* box = qobject_cast<ui::TextBox*>(control))
                texts.append(box->text());
        EXPECT_TRUE(texts.contains(QStringLiteral("Login shall take under two seconds")));
        // The form shows a list in one box, joined by a comma and a space, where the field's own
        // text uses line breaks.
        EXPECT_TRUE(texts.contains(ids[0] + QStringLiteral(", ") + ids[2]));
        EXPECT_TRUE(ui::testing::Harness::screenshot(window, screenshotPath(QStringLiteral("dovrel-record-form.png"))));
        harness.click(window, QStringLiteral("cmdClose"));
    });
    // The handler above is already waiting and closes the window.
    com::callMethod(*form, "Show");
    EXPECT_EQ(com::getProperty(*form, "TimesShown").toLong(), 1);
}

}  // namespace
}  // namespace dovrel
