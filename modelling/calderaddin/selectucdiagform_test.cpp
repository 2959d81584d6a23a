// The single-choice dialog: OK needs a choice, a double click confirms, labels never change,
// captions keep their design widths unless they need more.
#include "addincontext.h"
#include "selectucdiagform.h"

#include "dialogstesting.h"
#include "repository/model/testing/samplemodel.h"
#include "testing/testenvironment.h"
#include "ui/control.h"
#include "ui/label.h"
#include "ui/testing/harness.h"
#include "ui/testing/labelfit.h"
#include "ui/textbox.h"
#include "ui/treenode.h"
#include "ui/treeview.h"

#include <QTest>

#include <gtest/gtest.h>

namespace calderaddin {
namespace {

constexpr int kOk = 1;

// Each test gets a fresh dialog with three entries, Main, Ordering and Payment, already in its
// tree.
class CalderAddinSelectUCDiagForm : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dialogs::testing::registerComponents(
            {dialogs::testing::Component::ResourceServices, dialogs::testing::Component::Utilities});
    }
    // A click on the entry (a double click when asked) as a user makes it.
    void clickEntry(int index, bool twice = false) {
        ui::TreeView& tree = form.UCDiagTV();
        // nodeAt() counts from 1, so clickEntry(2) hits "Ordering".
        const QPoint at = tree.visualRect(tree.nodeAt(index).modelIndex()).center();
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, at);
    }
    void SetUp() override {
        context.loadResources(testing_env::processFolder());
        form.load();
        for (const char* name : {"Main", "Ordering", "Payment"}) {
            ui::TreeNode node = form.UCDiagTV().addNode(QString(), ui::TreeView::Relationship::Last, QString(),
                                                        QLatin1String(name));
            // The tag is the key that selectedKey() hands back: "Ordering" carries {id-Ordering}.
            node.setTag(QStringLiteral("{id-") + QLatin1String(name) + u'}');
        }
    }

    ui::testing::Harness harness;
    AddinContext context;
    // Takes a reference to the context, so it must be declared after it. The harness comes first
    // and outlives both.
    SelectUCDiagForm form{context};
};

// The first OK, with nothing chosen, brings a message and leaves the dialog open; the second,
// after a click on an entry, ends it.
TEST_F(CalderAddinSelectUCDiagForm, OkNeedsAChoice) {
    harness.runModal(form, [&](ui::Form& shown) {
        // The answer is queued before the click, because the message box opens while the click is
        // being handled.
        harness.answerNextMessageBox(kOk, context.text(SelectUCDiagForm::kNothingChosenText));
        harness.click(shown, QStringLiteral("OKBtn"));
        EXPECT_TRUE(shown.isVisible());
        clickEntry(2);
        harness.click(shown, QStringLiteral("OKBtn"));
    });
    EXPECT_TRUE(form.OKBtnPressed);
    EXPECT_EQ(form.selectedKey(), QStringLiteral("{id-Ordering}"));
}

TEST_F(CalderAddinSelectUCDiagForm, DoubleClickConfirmsAndCancelOrCloseBoxDoNot) {
    // Nothing presses OK here, so the modal run ends only because the double click closes the
    // dialog.
    harness.runModal(form, [&](ui::Form&) { clickEntry(3, true); });
    EXPECT_TRUE(form.OKBtnPressed);
    EXPECT_EQ(form.selectedKey(), QStringLiteral("{id-Payment}"));

    // Cancel and the close box each get a new dialog, since the first one already has OKBtnPressed
    // set to true.
    SelectUCDiagForm cancelled(context);
    harness.runModal(cancelled, [&](ui::Form& shown) { harness.click(shown, QStringLiteral("CancelBtn")); });
    EXPECT_FALSE(cancelled.OKBtnPressed);
    SelectUCDiagForm closed(context);
    harness.runModal(closed, [&](ui::Form& shown) { shown.close(); });
    EXPECT_FALSE(closed.OKBtnPressed);
}

TEST_F(CalderAddinSelectUCDiagForm, LabelsCannotBeEdited) {
    harness.runModal(form, [&](ui::Form& shown) {
        ui::TreeView& tree = form.UCDiagTV();
        // Asks for the label editor directly instead of by mouse. The text must stay and no editor
        // may be left open.
        tree.startLabelEdit(tree.nodeAt(1));
        EXPECT_EQ(tree.nodeAt(1).text(), QStringLiteral("Main"));
        EXPECT_FALSE(tree.isPersistentEditorOpen(tree.nodeAt(1).modelIndex()));
        EXPECT_TRUE(form.ReqNameText().isLocked());
        harness.click(shown, QStringLiteral("CancelBtn"));
    });
}

TEST_F(CalderAddinSelectUCDiagForm, LabelsKeepTheirDesignWidthsUnlessACaptionNeedsMore) {
    const auto width = [](const ui::Label& label) { return ui::Control::width(&label); };
    struct Case {
        const char* type;
        const char* list;
        bool typeWider;
        bool listWider;
    };
    // The two labels grow independently: in the last case only the list caption needs more room,
    // so the type label keeps its width.
    const Case cases[] = {
        {"Doc", "&Models", false, false},
        {"Requirement document of the project", "&Select a use case of this document", true, true},
        {"Doc", "&Select A Use Case Diagram To View", false, true},
    };
    for (const Case& c : cases) {
        SelectUCDiagForm dialog(context);
        // The captions are set before the dialog is shown and the widths are read while it is
        // open, so any growth has to happen on showing.
        dialog.lblType().setCaption(QLatin1String(c.type));
        dialog.lblList().setCaption(QLatin1String(c.list));
        harness.runModal(dialog, [&](ui::Form& shown) {
            EXPECT_EQ(width(dialog.lblType()) > 975, c.typeWider) << c.type;
            EXPECT_EQ(width(dialog.lblList()) > 2655, c.listWider) << c.list;
            // A short caption such as "Doc" must not shrink its label below the design width.
            EXPECT_GE(width(dialog.lblType()), 975) << c.type;
            EXPECT_GE(width(dialog.lblList()), 2655) << c.list;
            // Growing is not enough by itself: a label that still cuts its text is reported by
            // description.
            for (const ui::testing::CutLabel& cut : ui::testing::cutLabels(shown))
                ADD_FAILURE() << cut.describe().toStdString();
            harness.click(shown, QStringLiteral("CancelBtn"));
        });
    }
    // A caption longer than the form grows its label only to the width of the form's content.
    SelectUCDiagForm dialog(context);
    // Two hundred wide letters cannot fit, so this reaches the upper limit, and the exact width is
    // compared.
    dialog.lblList().setCaption(QString(200, u'W'));
    harness.runModal(dialog, [&](ui::Form& shown) {
        EXPECT_EQ(width(dialog.lblList()), 5175);
        harness.click(shown, QStringLiteral("CancelBtn"));
    });
}

// Uses a real requirement's text in the name box, so the picture shows the dialog with realistic
// content.
TEST_F(CalderAddinSelectUCDiagForm, ScreenshotOnTheSampleProject) {
    repository::testing::SampleModel sample{repository::Engine::SQLite};
    const com::LateBound project(sample.open());
    const com::LateBound requirement =
        project.object("GetRequirement", QStringLiteral("FEAT1"), int32_t(2), int32_t(2), int32_t(0));
    form.ReqNameText().setText(requirement.get("Text").toString());
    harness.runModal(form, [&](ui::Form& shown) {
        clickEntry(2);
        EXPECT_TRUE(ui::testing::Harness::screenshot(
            shown, dialogs::testing::screenshotPath(QStringLiteral("calderaddin-selectucdiagform.png"))));
        harness.click(shown, QStringLiteral("OKBtn"));
    });
    // Closed by hand while the sample still exists; the sample is declared first in this test and
    // destroyed last.
    project.call("CloseProject");
}

}  // namespace
}  // namespace calderaddin
