// Pictures of the requirement properties dialog's tabs and of the revision
// history on the sample project (written to VL_SCREENSHOT_DIR when set).

#include "requirementdialogtest.h"

#include "requirements/attributepanel.h"
#include "requirements/frmrevisionhistory.h"

#include "repository/database/database.h"
#include "ui/label.h"
#include "ui/listview.h"
#include "ui/screenshot.h"
#include "ui/tabcontrol.h"

#include <QApplication>
#include <QTest>

namespace vlrequirementgui::testing {
namespace {

// Takes five pictures of the properties dialog and one of the revision history. Two requirements
// share the work: a feature with at least three revisions serves the first three tabs and the
// history, and SR14.1 serves the last two, where traces and relatives are wanted.
TEST_F(RequirementDialogTest, PicturesOfEachTabAndOfTheRevisionHistory) {
    // Kept in tab order, since the loops use one index both for setCurrentTab and for the file
    // name: 3 gives requirement-properties-traceability.png.
    const char* const tabs[] = {"general", "revision", "attributes", "traceability", "hierarchy"};
    // A feature held in the database, with a few revisions.
    const int32_t key = sample.project()
                            .database()
                            .scalar(QStringLiteral("SELECT H.ID FROM VLREQUIREMENTHISTORY H JOIN VLREQUIREMENTS R ON R.ID = H.ID "
                                                   "WHERE R.REQUIREMENTTYPEID = ? AND R.BOOKMARKDOCUMENTID IS NULL GROUP BY H.ID "
                                                   "HAVING COUNT(*) >= 3 ORDER BY H.ID"),
                                    {typeKey("FEAT")})
                            .toInt();
    // Stops the test when the sample has no such feature, before a dialog is built on a useless
    // key.
    ASSERT_GT(key, 0);
    const com::Ptr<VozOvaperty> dialog = display(2, sample.project().getRequirement(com::Variant(key), 1));
    show(*dialog, [&](ui::Form& form) {
        FrmVozOvaperty& properties = window(*dialog);
        // The attribute labels may come after the window is shown, so the pictures wait until all
        // nine are there.
        ASSERT_TRUE(harness.waitFor([&] { return properties.attributes().lblAttrLabel->count() == 9; }));
        for (int tab = 0; tab < 3; ++tab) {
            properties.vsTab1->setCurrentTab(tab);
            // Lets the newly chosen tab lay itself out and paint before it is saved.
            QApplication::processEvents();
            EXPECT_TRUE(ui::Screenshot::save(
                form, dialogs::testing::screenshotPath(QStringLiteral("requirement-properties-%1.png").arg(QLatin1String(tabs[tab])))));
        }
        // The loop ended on tab 2, and the history button sits on the Revision tab.
        properties.vsTab1->setCurrentTab(1);
        // Has to be registered before the click on cmdHistory below, which brings the history
        // window up.
        harness.whenShown(QStringLiteral("frmRevisionHistory"), [&](ui::Form& history) {
            auto& list = *static_cast<FrmRevisionHistory&>(history).lRevisions;
            // An item view takes its mouse events on the viewport, and visualRect is in viewport
            // coordinates.
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(0, 0)).center());
            QApplication::processEvents();
            EXPECT_TRUE(ui::Screenshot::save(history, dialogs::testing::screenshotPath(QStringLiteral("requirement-revision-history.png"))));
            harness.click(history, QStringLiteral("cmdClose"));
        });
        harness.click(form, QStringLiteral("cmdHistory"));
        harness.click(form, QStringLiteral("cmdCancel"));
    });

    // A software requirement with traces both ways, a parent and a child.
    const com::Ptr<VozOvaperty> traced = display(2, requirement("SR14.1"));
    show(*traced, [&](ui::Form& form) {
        for (int tab = 3; tab < 5; ++tab) {
            window(*traced).vsTab1->setCurrentTab(tab);
            QApplication::processEvents();
            EXPECT_TRUE(ui::Screenshot::save(
                form, dialogs::testing::screenshotPath(QStringLiteral("requirement-properties-%1.png").arg(QLatin1String(tabs[tab])))));
        }
        harness.click(form, QStringLiteral("cmdCancel"));
    });
}

}  // namespace
}  // namespace vlrequirementgui::testing
