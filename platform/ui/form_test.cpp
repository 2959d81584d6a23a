/*
 * Drives forms through a harness that plays the person at the screen, and checks their life cycle,
 * waits, keys, geometry, services and control lookup. showModal() and showAndWait() block, so the
 * steps that answer a form are handed to the harness beforehand and run while the form waits.
 * LifeCycleForm counts the hooks it receives; the sample picker records its result in chosen,
 * which the tests read after it is hidden. The fixture gives each test a harness of its own, whose
 * services its forms use.
 */
#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/form.h"
#include "ui/forms.h"
#include "ui/keys.h"
#include "ui/label.h"
#include "ui/listbox.h"
#include "ui/menu.h"
#include "ui/msgboxstyle.h"
#include "ui/testing/harness.h"
#include "ui/testing/samplepickerform.h"
#include "ui/textbox.h"
#include "ui/timer.h"
#include "ui/twips.h"
#include "ui/waitcursor.h"

#include <QApplication>
#include <QLineEdit>

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

namespace {

using ui::Form;
using ui::testing::Harness;
using ui::testing::SamplePickerForm;
using ui::testing::StackingRequest;
using ::testing::ElementsAre;

// Counts what the form's life cycle runs.
class LifeCycleForm final : public Form {
public:
    explicit LifeCycleForm(ui::Services& services) : Form(QStringLiteral("frmLifeCycle"), services) {
        setDesignSize(3000, 2000);
        ok = add<ui::CommandButton>(QStringLiteral("cmdOK"), {240, 1200, 1095, 315});
        ok->setCaption(QStringLiteral("OK"));
    }

    ui::CommandButton* ok;
    int loads = 0;
    int unloads = 0;
    // True makes onQueryUnload() refuse, so that the form stays loaded.
    bool keep = false;
    // The mode of each query in order, refused ones included.
    QList<UnloadMode> queries;

protected:
    void onLoad() override { ++loads; }
    bool onQueryUnload(UnloadMode mode) override {
        queries << mode;
        return !keep;
    }
    void onUnload() override { ++unloads; }
};

class FormTest : public ::testing::Test {
protected:
    // Outlives the forms of a test, which are locals of the test body and keep a reference to its
    // services.
    Harness harness;
};

TEST_F(FormTest, LoadRunsOnceAndShowingLoads) {
    LifeCycleForm form(harness.services());
    EXPECT_FALSE(form.isLoaded());
    // Showing has to load the form by itself; the explicit load() that follows must then change
    // nothing.
    form.showModeless();
    form.load();
    EXPECT_TRUE(form.isLoaded());
    EXPECT_EQ(form.loads, 1);

    EXPECT_TRUE(form.unload());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.unloads, 1);
    form.load();  // a new load after an unload runs the Load handling again
    EXPECT_EQ(form.loads, 2);
}

TEST_F(FormTest, QueryUnloadKeepsTheFormAndTheCloseBoxAsksWithItsMode) {
    LifeCycleForm form(harness.services());
    form.showModeless();
    form.keep = true;
    EXPECT_FALSE(form.unload(Form::UnloadMode::Code));
    form.close();  // the close box
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.isLoaded());
    form.keep = false;
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.isLoaded());
    // The first two queries were refused and the third let the form go, so onUnload() ran for the
    // last one only.
    EXPECT_THAT(form.queries, ElementsAre(Form::UnloadMode::Code, Form::UnloadMode::ControlMenu, Form::UnloadMode::ControlMenu));
    EXPECT_EQ(form.unloads, 1);
}

TEST_F(FormTest, ModalFormAnsweredByTheHarnessReturnsWhenHidden) {
    SamplePickerForm picker(harness.services());
    // The steps run inside the form's modal loop. The click on OK hides the picker, and that lets
    // runModal() return.
    harness.runModal(picker, [&](Form& f) {
        EXPECT_TRUE(f.isModal());
        EXPECT_FALSE(picker.ok->isEnabled());
        harness.choose(f, QStringLiteral("lDocs"), QStringLiteral("Use-Case: Log In"));
        EXPECT_TRUE(picker.ok->isEnabled());
        harness.click(f, QStringLiteral("cmdOK"));
    });
    EXPECT_FALSE(picker.isVisible());
    // The entry was picked by its text, while chosen holds its index in the list.
    EXPECT_EQ(picker.chosen, 2);
}

TEST_F(FormTest, DoubleClickOnAnEntryActsAsOk) {
    SamplePickerForm picker(harness.services());
    // No step clicks OK: the double-click alone has to hide the picker, or the harness would
    // report it as still open.
    harness.runModal(picker, [&](Form& f) { harness.doubleClick(f, QStringLiteral("lDocs"), 4); });
    EXPECT_EQ(picker.chosen, 4);
}

TEST_F(FormTest, WaitLoopReturnsOnceTheModelessFormIsHidden) {
    SamplePickerForm picker(harness.services());
    bool waited = false;
    // Scheduled ahead of showAndWait(), which returns only after this step's click on Cancel has
    // hidden the form.
    harness.whenShown(QStringLiteral("frmSamplePicker"), [&](Form& f) {
        waited = true;
        EXPECT_FALSE(f.isModal());
        EXPECT_TRUE(f.isWaiting());
        harness.click(f, QStringLiteral("cmdCancel"));
    });
    picker.showAndWait();
    // Shows that the step ran at all; otherwise the expectations inside it would have checked
    // nothing.
    EXPECT_TRUE(waited);
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(picker.chosen, -1);
}

TEST_F(FormTest, StepsForOneFormRunInOrderWhileItStaysOpen) {
    SamplePickerForm picker(harness.services());
    QStringList seen;
    // Steps scheduled under the same form name queue up. This one leaves the form open, so the
    // next one runs within the same showing.
    harness.whenShown(QStringLiteral("frmSamplePicker"), [&](Form& f) {
        seen << QStringLiteral("choose");
        harness.choose(f, QStringLiteral("lDocs"), 1);
    });
    harness.whenShown(QStringLiteral("frmSamplePicker"), [&](Form& f) {
        seen << QStringLiteral("ok");
        harness.click(f, QStringLiteral("cmdOK"));
    });
    picker.showModal();
    EXPECT_THAT(seen, ElementsAre(QStringLiteral("choose"), QStringLiteral("ok")));
    EXPECT_EQ(picker.chosen, 1);
}

TEST_F(FormTest, AWaitingFormWithoutStepsFailsTheTestInsteadOfBlocking) {
    SamplePickerForm picker(harness.services());
    // The macro passes only if its statement reports exactly one non-fatal failure containing the
    // text, so here the harness's complaint is the wanted result. The harness must also hide the
    // form, or showModal() would not return.
    EXPECT_NONFATAL_FAILURE(picker.showModal(), "scheduled nothing");
    EXPECT_FALSE(picker.isVisible());
    // The other case: a step did run, but it left the form open.
    EXPECT_NONFATAL_FAILURE(harness.runModal(picker, [](Form&) {}), "still open after the test's steps");
    EXPECT_FALSE(picker.isVisible());
}

TEST_F(FormTest, UnreachableControlsFailTheTest) {
    SamplePickerForm picker(harness.services());
    picker.showModeless();
    // OK is disabled while no entry of the list is chosen. The clicks below fail for other
    // reasons, a hidden button and an unknown name, each with its own message.
    EXPECT_NONFATAL_FAILURE(harness.click(picker, QStringLiteral("cmdOK")), "disabled");
    picker.info->hide();
    EXPECT_NONFATAL_FAILURE(harness.click(picker, QStringLiteral("cmdOfflineInfo")), "not visible");
    EXPECT_NONFATAL_FAILURE(harness.click(picker, QStringLiteral("cmdNone")), "no control");
}

TEST_F(FormTest, EscPressesTheCancelButtonAndEnterTheDefaultButton) {
    SamplePickerForm picker(harness.services());
    picker.showModeless();
    // Enter can press OK only when it is enabled, and that takes a chosen entry.
    harness.choose(picker, QStringLiteral("lDocs"), 3);
    harness.pressKey(picker, Qt::Key_Return);
    EXPECT_EQ(picker.chosen, 3);
    EXPECT_FALSE(picker.isVisible());

    // The same form is shown a second time with chosen still at 3, so the -1 below can only come
    // from this Esc.
    picker.showModeless();
    harness.pressKey(picker, Qt::Key_Escape);
    EXPECT_EQ(picker.chosen, -1);
    EXPECT_FALSE(picker.isVisible());
}

TEST_F(FormTest, EscDoesNothingWithoutAnEnabledCancelButton) {
    SamplePickerForm picker(harness.services());
    picker.showModeless();
    picker.cancel->setEnabled(false);
    harness.pressKey(picker, Qt::Key_Escape);
    EXPECT_TRUE(picker.isVisible());
    // Without the role, Esc must do nothing even though the button is enabled again on the next
    // line; the first half tested the role with a disabled button.
    picker.setCancelButton(nullptr);
    picker.cancel->setEnabled(true);
    harness.pressKey(picker, Qt::Key_Escape);
    EXPECT_TRUE(picker.isVisible());
}

TEST_F(FormTest, F1PressesTheHelpButtonAndKeyPreviewSeesKeysFirst) {
    SamplePickerForm picker(harness.services());
    picker.setKeyPreview(true);
    QList<QPair<int, int>> downs;
    QObject::connect(&picker, &Form::keyDown, [&](int code, int shift) { downs << qMakePair(code, shift); });
    picker.showModeless();
    harness.choose(picker, QStringLiteral("lDocs"), 0);  // the list has the focus
    harness.pressKey(picker, Qt::Key_F1);
    harness.pressKey(picker, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(picker.helpPresses, 1);
    // Ctrl+A gives two entries, the modifier's own press and then the A. F1 is listed although it
    // also pressed the help button, since the preview sees a key without consuming it. The exact
    // list also shows that a key travelling from the list up to the form is counted once.
    EXPECT_THAT(downs, ElementsAre(qMakePair(ui::Keys::F1, 0), qMakePair(17, 2), qMakePair(int('A'), ui::Keys::CtrlMask)));
}

TEST_F(FormTest, GeometryInTwipsReadsBackWhatWasSet) {
    SamplePickerForm picker(harness.services());
    // The pixel counts below hold only for this ratio: 1440 twips an inch at 96 pixels an inch.
    EXPECT_EQ(ui::Twips::perPixelX(), 15.0);
    // 1300 twips is 86.7 pixels: the control is 87 pixels in, and reads 1300.
    ui::Control::setLeft(picker.cancel, 1300);
    EXPECT_EQ(picker.cancel->x(), 87);
    EXPECT_EQ(ui::Control::left(picker.cancel), 1300);
    EXPECT_EQ(ui::Control::top(picker.cancel), 5280);
    // Moved by other means, the control reads its pixels in twips.
    picker.cancel->move(100, 20);
    EXPECT_EQ(ui::Control::left(picker.cancel), 1500);
    EXPECT_EQ(ui::Control::top(picker.cancel), 300);

    // Pixels alone could read back only as multiples of 15, so 4680.5 has to come from the kept
    // value.
    picker.setLeftTwips(4680.5);
    picker.setTopTwips(3760);
    EXPECT_EQ(picker.leftTwips(), 4680.5);
    EXPECT_EQ(picker.topTwips(), 3760);
    // The inner width, without the frame: 379 pixels times 15 is 5685 twips.
    EXPECT_EQ(picker.scaleWidth(), 5685);
    EXPECT_EQ(picker.width(), 379);
}

TEST_F(FormTest, LabelMnemonicMovesTheFocusToTheNextControl) {
    SamplePickerForm picker(harness.services());
    picker.showModeless();
    auto* label = harness.find<ui::Label>(picker, QStringLiteral("Label1"));
    ASSERT_NE(label, nullptr);
    // No code here sets the buddy; loading the form linked the label to the next control that
    // takes focus.
    EXPECT_EQ(label->buddyControl(), static_cast<QWidget*>(picker.types));
    EXPECT_EQ(label->caption(), QStringLiteral("&Documents of Type:"));
    // Puts the focus in the list first, so that Alt+D really has to move it.
    harness.choose(picker, QStringLiteral("lDocs"), 0);
    harness.pressKey(picker, Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(picker.types->hasFocus());
    // A doubled ampersand stands for a literal one and a single one marks the mnemonic, so only
    // the single one disappears.
    EXPECT_EQ(ui::Label::withoutMnemonic(QStringLiteral("Date && &Time:")), QStringLiteral("Date & Time:"));
}

TEST_F(FormTest, MessageBoxOfAFormLeavesTheTopMostBandFirst) {
    SamplePickerForm picker(harness.services());
    picker.showModeless();
    picker.setTopMost();
    EXPECT_TRUE(harness.services().stacking().isTopMost(picker.hwnd()));
    // The answer must be in place before messageBox() is called, because that call returns only
    // with an answer.
    harness.answerNextMessageBox(ui::msgbox::AnswerNo, QStringLiteral("Delete"));
    const int answer = picker.messageBox(QStringLiteral("Delete the document?"),
                                         ui::msgbox::YesNo | ui::msgbox::Question, QStringLiteral("Documents"));
    EXPECT_EQ(answer, ui::msgbox::AnswerNo);
    EXPECT_FALSE(harness.services().stacking().isTopMost(picker.hwnd()));
    // The second request comes from messageBox() itself, as the test asked only for the first.
    EXPECT_THAT(harness.services().stacking().requestsFor(picker.hwnd()),
                ElementsAre(StackingRequest{StackingRequest::Kind::TopMost, picker.hwnd(), 0},
                            StackingRequest{StackingRequest::Kind::NotTopMost, picker.hwnd(), 0}));
    EXPECT_EQ(harness.messageBoxes().last().request.ownerHwnd, picker.hwnd());
    EXPECT_EQ(harness.messageBoxes().last().request.title, QStringLiteral("Documents"));
}

TEST_F(FormTest, HourglassGoesThroughTheCursorService) {
    SamplePickerForm picker(harness.services());
    {
        // The hourglass lasts as long as this object; the end of the block brings back the pointer
        // that the history below shows as Default.
        ui::WaitCursor wait(harness.services().cursor());
        EXPECT_EQ(harness.services().cursor().screenPointer(), ui::MousePointer::Hourglass);
    }
    picker.setMousePointer(ui::MousePointer::ArrowHourglass);
    EXPECT_EQ(picker.mousePointer(), ui::MousePointer::ArrowHourglass);
    // The form's own pointer is missing here: window pointers are kept apart from the screen
    // pointer.
    EXPECT_THAT(harness.services().cursor().screenHistory(),
                ElementsAre(ui::MousePointer::Hourglass, ui::MousePointer::Default));
}

TEST_F(FormTest, ControlsListInCreationOrderWithTypeNames) {
    Form form(QStringLiteral("frmControls"), harness.services());
    form.add<ui::Label>(QStringLiteral("lblName"), {120, 120, 1000, 255});
    form.add<ui::TextBox>(QStringLiteral("txtName"), {1200, 120, 2000, 315});
    auto* menu = form.addComponent<ui::Menu>(QStringLiteral("mnuPopup"));
    menu->addItem(QStringLiteral("mnuOpen"), QStringLiteral("&Open"));
    // Has no name, so controls() leaves it out of the list expected below.
    menu->addSeparatorItem();
    form.addComponent<ui::Timer>(QStringLiteral("Timer1"));
    // A plain Qt line edit reports the type name TextBox too.
    form.add<QLineEdit>(QStringLiteral("plain"), {0, 0, 100, 100});
    QStringList seen;
    for (QObject* c : form.controls())
        seen << c->objectName() + QLatin1Char(':') + ui::Control::typeName(c);
    EXPECT_THAT(seen, ElementsAre(QStringLiteral("lblName:Label"), QStringLiteral("txtName:TextBox"),
                                  QStringLiteral("mnuPopup:Menu"), QStringLiteral("mnuOpen:Menu"),
                                  QStringLiteral("Timer1:Timer"), QStringLiteral("plain:TextBox")));
    EXPECT_EQ(form.control(QStringLiteral("TXTNAME")), form.control(QStringLiteral("txtName")));
}

TEST_F(FormTest, FormsCollectionHoldsTheLoadedForms) {
    LifeCycleForm first(harness.services());
    SamplePickerForm second(harness.services());
    // Neither form is shown; loading alone puts a form into the collection.
    first.load();
    second.load();
    EXPECT_EQ(ui::Forms::find(QStringLiteral("FRMSAMPLEPICKER")), &second);
    // The argument is the form to spare, so only the first one is unloaded and counted.
    EXPECT_EQ(ui::Forms::unloadAll(&second), 1);
    EXPECT_FALSE(first.isLoaded());
    EXPECT_TRUE(ui::Forms::isLoaded(QStringLiteral("frmSamplePicker")));
}

TEST_F(FormTest, ClearedIconShowsNoProgramIcon) {
    // Gives the program an icon to fall back on; without it the transparent pixel below would
    // prove less.
    QApplication::setWindowIcon(QIcon(QPixmap(16, 16)));
    LifeCycleForm form(harness.services());
    EXPECT_TRUE(form.hasIcon());
    form.clearIcon();
    EXPECT_FALSE(form.hasIcon());
    const QImage icon = form.windowIcon().pixmap(16, 16).toImage();
    EXPECT_EQ(qAlpha(icon.pixel(8, 8)), 0);
}

}  // namespace
