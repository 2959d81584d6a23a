/*
 * Builds the wizard's window and turns clicks and keys into calls on the step driver and the move
 * functions. A navigation click goes through ShowStep to the driver, which settles the step;
 * showState then copies the driver's step, buttons and texts to the controls. On the project files
 * step, Browse and Choose fill m_selection instead, and showSelection copies that. The running
 * move calls back through the WizardWindow methods for progress, status, questions and the logon.
 * The controls must exist before onLoad, which sets the title and shows the first step.
 */
#include "frmwizard.h"

#include "frmveltralogin.h"
#include "modwizard.h"

#include "repository/forms/formhelper.h"
#include "repository/productdialogs/databasesetupdialog.h"
#include "tools/shared/wizarddialog.h"

#include "ui/commandbutton.h"
#include "ui/commondialog.h"
#include "ui/control.h"
#include "ui/controlarray.h"
#include "ui/frame.h"
#include "ui/helpservice.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/picturebox.h"
#include "ui/progressbar.h"
#include "ui/services.h"
#include "ui/textbox.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace datatransport {
namespace {

namespace move = modProjectMove;

constexpr double kDesignWidth = 8415;
constexpr double kDesignHeight = 4065;
constexpr double kStepWidth = 8355;
constexpr double kStepHeight = 3465;
// Steps are parked beside the window, not hidden: a frame 8355 wide at -10000 ends at -1645, well
// off the left edge.
constexpr double kHiddenLeft = -10000;
constexpr double kStripHeight = 570;
constexpr double kButtonWidth = 1092;
constexpr double kButtonHeight = 315;
constexpr double kButtonTop = 120;
constexpr int kSteps = 4;
constexpr int kNavButtons = 5;
// Back ends 60 twips before Next, so the two never touch.
constexpr double kNavLeft[kNavButtons] = {108, 7200, 3888, 5040, 5040};
// Indexed by NavButton, as kNavLeft is, so the order is Help, Cancel, Back, Next, Finish and not
// the order on screen. Next (3) and Finish (4) share the place at 5040.
constexpr int32_t kNavTags[kNavButtons] = {100, 101, 102, 103, 104};
// Indexed by step number, like kStepCaptions; a new step needs an entry in both and a higher
// kSteps.
constexpr int32_t kStepTags[kSteps] = {1000, 2000, 2002, 2004};
constexpr const char* kStepCaptions[kSteps] = {"Introduction Screen", "Select Project Files", "Pre-Move Report", "Post-Move Report"};

constexpr int32_t kWizardCaption = 10;
constexpr int32_t kTitle = 106;
constexpr int32_t kIntroduction[] = {1001, 1002, 1003};
constexpr int32_t kBrowseTitle = 4008;
constexpr int32_t kProjectFilter = 4014;
constexpr qint32 kBrowseFlags = 6148;  // file and path must exist, no read-only box

constexpr int kKeyF1 = 112;
constexpr int kKeyF11 = 122;
constexpr int kShiftCtrlAlt = 7;
constexpr int kYesNoQuestion = 4 + 32;
constexpr int kYes = 6;
constexpr auto kFirstLogon = "Data Transport";

// Hands back the control with its own type, so a new control can be tagged and stored in one
// expression.
template <class T>
T* tagged(T* control, int32_t id) {
    ui::Control::setTag(control, QString::number(id));
    return control;
}

// The step picture: a plain gradient in the product's blues.
QPixmap stepPicture() {
    // The size matches the image box of 1665 by 3015 twips at 15 twips to the pixel: 111 by 201.
    // At other scales the box stretches it.
    QPixmap picture(111, 201);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 0, picture.height());
    gradient.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    gradient.setColorAt(1, QColor(0xa9, 0xc8, 0xec));
    painter.fillRect(picture.rect(), gradient);
    return picture;
}

}  // namespace

// Falls back to the primary screen when the window has none, and leaves the window where it is
// when there is no screen at all. Halves are whole pixels: a window 561 wide on a screen 1920 wide
// goes to 960 - 280 = 680.
void move::CenterForm(ui::Form& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    window.move(area.width() / 2 - window.width() / 2, area.height() / 2 - window.height() / 2);
}

// The default chooser asks for the window handle when it runs, not here, where the window is not
// yet constructed.
frmWizard::frmWizard(QWidget* parent)
    : frmWizard(
          [this](const QString& targetLocation, int32_t& kind) {
              return repository::DatabaseSetupDialog().ChooseDatabase(hwnd(), targetLocation, kind, 0);
          },
          parent) {}

// m_driver takes a reference to *m_move, so m_move has to stay declared before m_driver in the
// class: members are initialised in that order and destroyed in reverse. The window pointer given
// to the move shares an empty owner, so letting go of it never deletes this window.
frmWizard::frmWizard(move::DatabaseChooser chooseDatabase, QWidget* parent)
    : Form(QStringLiteral("frmWizard"), parent), m_move(std::make_unique<MoveContext>()), m_driver(*m_move),
      m_chooseDatabase(std::move(chooseDatabase)) {
    // The move reaches this window without owning it.
    m_move->window = std::shared_ptr<WizardWindow>(std::shared_ptr<void>(), this);
    // The move passes title, text, style; messageBox takes text, style, title.
    m_move->showMessage = [this](const QString& title, const QString& text, int style) { messageBox(text, style, title); };
    build();
}

frmWizard::~frmWizard() = default;

void frmWizard::build() {
    tools::setUpWizardDialog(*this, kDesignWidth, kDesignHeight, kWizardCaption);

    m_frames = &addArray<ui::Frame>(QStringLiteral("fraStep"), {kHiddenLeft, 0, kStepWidth, kStepHeight});
    for (int i = 1; i < kSteps; ++i)
        m_frames->load(i);
    const QPixmap picture = stepPicture();
    for (int i = 0; i < kSteps; ++i) {
        ui::Frame* frame = (*m_frames)[i];
        ui::Control::setGeometry(frame, {kHiddenLeft, 0, kStepWidth, kStepHeight});
        frame->setCaption(QString::fromLatin1(kStepCaptions[i]));
        frame->setBorder(false);
        // A parked frame is also disabled, which disables its children too, so Tab cannot reach a
        // control that is out of sight. showState enables the frame it brings in.
        frame->setEnabled(false);
        frame->setVisible(true);
        tagged(frame, kStepTags[i]);
        auto* image = add<ui::Image>(QStringLiteral("imgStep%1").arg(i), {240, 240, 1665, 3015}, frame);
        image->setStretch(true);
        image->setPicture(picture);
    }
    ui::Frame* intro = (*m_frames)[0];
    ui::Frame* files = (*m_frames)[1];
    ui::Frame* pre = (*m_frames)[2];
    ui::Frame* post = (*m_frames)[3];

    m_steps = &addArray<ui::Label>(QStringLiteral("lblStep"), {2160, 240, 5955, 3015}, intro);
    m_steps->at(0)->setWordWrap(true);
    m_steps->at(0)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Makes one more lblStep element on the given frame. Qt hides a widget when its parent
    // changes, so setVisible has to follow setParent.
    const auto stepLabel = [this](int index, QWidget* frame, const ui::TwipsRect& rect, int32_t tag) {
        ui::Label* label = m_steps->load(index);
        label->setParent(frame);
        ui::Control::setGeometry(label, rect);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setVisible(true);
        label->setEnabled(true);
        // Tag 0 stands for no tag. Step 3's heading is made that way, as showState sets its text
        // from the move's outcome.
        if (tag)
            tagged(label, tag);
        return label;
    };
    stepLabel(1, files, {2160, 240, 5955, 615}, 2001);
    stepLabel(5, files, {2160, 2160, 5955, 855}, 4007);
    tagged(add<ui::Label>(QStringLiteral("lblCaption2"), {2160, 960, 5955, 255}, files), 4002);
    m_sourceLocation = add<ui::TextBox>(QStringLiteral("txtSourceLocation"), {2160, 1230, 4635, 315}, files);
    m_sourceLocation->setLocked(true);
    m_sourceLocation->setReadOnlyLook(true);
    auto* browse = tagged(add<ui::CommandButton>(QStringLiteral("Command1"), {6915, 1230, 1200, 315}, files), 4006);
    tagged(add<ui::Label>(QStringLiteral("Label2"), {2160, 1620, 5955, 255}, files), 4013);
    m_destType = add<ui::TextBox>(QStringLiteral("txtDestDBType"), {2160, 1890, 4635, 315}, files);
    m_destType->setLocked(true);
    m_destType->setReadOnlyLook(true);
    // The destination box ends at 1890 + 315 = 2205, so the label made at 2160 is moved down to
    // clear it.
    ui::Control::setTop(m_steps->at(5), 2400);
    m_chooseDest = tagged(add<ui::CommandButton>(QStringLiteral("cmdChooseDest"), {6915, 1890, 1200, 315}, files), 4012);
    // Stays off until showSelection finds chooseEnabled set, which follows a browse.
    m_chooseDest->setEnabled(false);

    stepLabel(2, pre, {2160, 240, 5955, 495}, 2003);
    stepLabel(7, pre, {2160, 780, 5955, 255}, 4010);
    m_preReport = add<ui::TextBox>(QStringLiteral("txtPreReport"), {2160, 1050, 5955, 1575}, pre, true, ui::TextBox::ScrollBars::Horizontal);
    m_preReport->setLocked(true);
    stepLabel(6, pre, {2160, 2700, 1200, 255}, 4009);
    m_status = add<ui::Label>(QStringLiteral("lblStatus"), {3420, 2700, 4695, 255}, pre);
    m_progress = add<ui::ProgressBar>(QStringLiteral("ProgressBar1"), {2160, 3000, 5955, 255}, pre);

    stepLabel(3, post, {2160, 240, 5955, 495}, 0);
    stepLabel(8, post, {2160, 780, 5955, 255}, 4011);
    m_postReport = add<ui::TextBox>(QStringLiteral("txtPostReport"), {2160, 1050, 5955, 2175}, post, true, ui::TextBox::ScrollBars::Both);
    m_postReport->setLocked(true);

    ui::PictureBox* strip = tools::addNavigationStrip(*this, kDesignWidth, kDesignHeight, kStripHeight);
    m_nav = &addArray<ui::CommandButton>(QStringLiteral("cmdNav"), {kNavLeft[0], kButtonTop, kButtonWidth, kButtonHeight}, strip);
    for (int i = 0; i < kNavButtons; ++i) {
        // Element 0 came with the array; loading it again would ask for an index that is already
        // there.
        ui::CommandButton* button = i == 0 ? m_nav->at(0) : m_nav->load(i);
        button->setParent(strip);
        ui::Control::setGeometry(button, {kNavLeft[i], kButtonTop, kButtonWidth, kButtonHeight});
        button->setVisible(true);
        tagged(button, kNavTags[i]);
        // The index is captured by value, so each button keeps its own number after the loop has
        // moved on.
        connect(button, &ui::CommandButton::clicked, this, [this, i] { cmdNav_Click(i); });
    }
    // Enter presses Next and Esc presses Cancel, so both keys run through cmdNav_Click like a
    // mouse click.
    setDefaultButton(m_nav->at(kNext));
    setCancelButton(m_nav->at(kCancel));

    m_fileDialog = addComponent<ui::CommonDialog>(QStringLiteral("CommonDialog1"));
    connect(browse, &ui::CommandButton::clicked, this, [this] { Command1_Click(); });
    connect(m_chooseDest, &ui::CommandButton::clicked, this, [this] { cmdChooseDest_Click(); });
}

// The title has to be fetched before ShowStep, whose showState writes it to the caption. ShowStep
// comes last so that the driver's button states and captions are the ones left on show.
void frmWizard::onLoad() {
    for (int i = 0; i < kSteps; ++i)
        ui::Control::setLeft((*m_frames)[i], kHiddenLeft);
    m_title = move::ResourceText(kTitle);
    modWizard::LocalizeForm(*this);
    ShowIntroduction();
    move::CenterForm(*this);
    repository::FormHelper().PrepareForm(*this);
    // The logon dialog offers this name until an accepted OK replaces it.
    VeltraUID = QString::fromLatin1(kFirstLogon);
    VeltraPW.clear();
    m_move->destKind = 0;
    ShowStep(StepDriver::kIntroduction, StepDriver::kLoad);
}

void frmWizard::SetTitle() {
    setCaption(m_title);
}

void frmWizard::ShowIntroduction() {
    QString text;
    // The three texts are joined with nothing between them, so spaces and line breaks must be part
    // of the texts.
    for (const int32_t id : kIntroduction)
        text += move::ResourceText(id);
    m_steps->at(0)->setCaption(text);
}

// The driver may stay where it is, for instance when a check fails on Next, so the step is
// compared before and after and not taken from the argument. A refused step 1 to 2 leaves frame 1
// in place and just refreshes the buttons.
void frmWizard::ShowStep(int16_t step, int16_t direction) {
    const int16_t before = m_driver.currentStep();
    m_driver.ShowStep(step, direction);
    if (m_driver.sourceLocationCleared() && step == StepDriver::kProjectFiles && direction == StepDriver::kNext)
        m_sourceLocation->setText(QString());
    // On kLoad the step may not have changed, yet its frame is reset all the same. Parking must
    // come before showState, which would otherwise have its frame taken away again.
    if (before != m_driver.currentStep() || direction == StepDriver::kLoad) {
        ui::Frame* old = (*m_frames)[before];
        ui::Control::setLeft(old, kHiddenLeft);
        old->setEnabled(false);
    }
    showState();
}

// Brings the window in line with the driver; calling it again for the same step does no harm.
void frmWizard::showState() {
    ui::Frame* frame = (*m_frames)[m_driver.currentStep()];
    ui::Control::setLeft(frame, 0);
    frame->setEnabled(true);
    SetTitle();
    const StepDriver::Buttons& buttons = m_driver.buttons();
    m_nav->at(kHelp)->setEnabled(buttons.help);
    m_nav->at(kBack)->setEnabled(buttons.back);
    m_nav->at(kNext)->setEnabled(buttons.next);
    m_nav->at(kCancel)->setEnabled(buttons.cancel);
    m_nav->at(kFinish)->setVisible(buttons.finishVisible);
    // An empty caption means no change, so the button keeps the text it has.
    if (!buttons.nextCaption.isEmpty())
        m_nav->at(kNext)->setText(buttons.nextCaption);
    if (!buttons.cancelCaption.isEmpty())
        m_nav->at(kCancel)->setText(buttons.cancelCaption);
    // Enter goes to Next wherever it is on.
    if (buttons.next)
        m_nav->at(kNext)->setFocus();
    // The outcome and the report are read when the last step is shown, since the move has ended by
    // then.
    if (m_driver.currentStep() == StepDriver::kPostReport) {
        m_steps->at(3)->setCaption(m_driver.outcomeText());
        m_postReport->setText(m_driver.postReport());
    }
}

// Back and Next just name the neighbouring step; from step 1 they ask for 0 and 2. Whether the
// wizard goes there is the driver's decision.
void frmWizard::cmdNav_Click(int index) {
    switch (index) {
    case kHelp:
        CallHelp();
        break;
    case kBack:
        ShowStep(int16_t(m_driver.currentStep() - 1), StepDriver::kBack);
        break;
    case kNext:
        ShowStep(int16_t(m_driver.currentStep() + 1), StepDriver::kNext);
        break;
    case kCancel:
        // A false answer, such as No to the question, keeps the window open.
        if (m_driver.Cancel())
            unload();
        break;
    case kFinish:
        move::UnloadObjects(*m_move);
        unload();
        break;
    default:
        break;
    }
}

void frmWizard::Command1_Click() {
    m_fileDialog->setCancelError(false);
    // Cleared first, so that a cancelled dialog leaves an empty name and not the last pick; with
    // CancelError off, Cancel raises no error to catch.
    m_fileDialog->setFileName(QString());
    m_fileDialog->setDefaultExt(QStringLiteral(".vls"));
    m_fileDialog->setDialogTitle(move::ResourceText(kBrowseTitle));
    m_fileDialog->setFilter(move::ResourceText(kProjectFilter));
    m_fileDialog->setInitDir(move::GetVeltraPath());
    m_fileDialog->setFlags(kBrowseFlags);
    // Opens the dialog and returns when it has closed, so the settings have to be made above and
    // the name read below.
    m_fileDialog->setAction(ui::CommonDialog::ActionOpen);
    move::Browse(*m_move, m_selection, m_fileDialog->fileName());
    showSelection();
}

void frmWizard::cmdChooseDest_Click() {
    // The chooser is either the product's dialog or the one passed to the constructor; Choose puts
    // the result in m_selection.
    move::Choose(*m_move, m_selection, m_chooseDatabase);
    showSelection();
}

// Shows m_selection after Browse or Choose, whether they succeeded or not, so a refused pick also
// updates the boxes and buttons.
void frmWizard::showSelection() {
    m_sourceLocation->setText(m_selection.sourceLocation);
    m_chooseDest->setEnabled(m_selection.chooseEnabled);
    m_destType->setText(m_selection.destinationTypeText);
    // The kind first; the whole name, a long path among it, on the box's tip.
    m_destType->setSelStart(0);
    m_destType->setToolTip(m_selection.destinationTypeText);
    // Overrides what showState last set for Next; it holds until the next ShowStep.
    m_nav->at(kNext)->setEnabled(m_selection.nextEnabled);
}

// A step without a topic does nothing. A com::Error from the help service is reported here, so it
// does not leave the click or key handler.
void frmWizard::CallHelp() {
    const QString& topic = m_driver.helpTopic();
    if (topic.isEmpty())
        return;
    try {
        ui::Services::current().help().showTopic(topic, hwnd());
        m_helpStarted = true;
    } catch (const com::Error& error) {
        move::ReportError(*m_move, QStringLiteral("modDiscuss - CallHelp"), error);
    }
}

bool frmWizard::onKeyDown(int keyCode, int shift) {
    if (keyCode == kKeyF1) {
        CallHelp();
        return true;
    }
    // The modifiers must match exactly: all three give 7, and F11 with fewer falls through to the
    // normal handling.
    if (keyCode == kKeyF11 && shift == kShiftCtrlAlt) {
        showVersion();
        return true;
    }
    return false;
}

// Shows the server's component versions; a failure to reach the server object is reported, not
// thrown.
void frmWizard::showVersion() {
    try {
        const QString versions =
            move::Application(*m_move).object("ServerInformation").get("VersionComponents").toString();
        messageBox(versions);
    } catch (const com::Error& error) {
        move::ReportError(*m_move, QStringLiteral("frmWizard - Form_KeyDown"), error);
    }
}

// Help is left out on purpose of the list, so it stays usable during a move.
void frmWizard::EnableWizardButtons(bool enabled) {
    for (const int i : {kCancel, kBack, kNext, kFinish})
        m_nav->at(i)->setEnabled(enabled);
}

void frmWizard::setProgressMax(int32_t maximum) { m_progress->setMax(maximum); }
int32_t frmWizard::progressMax() const { return m_progress->maximum(); }
void frmWizard::setProgressValue(int32_t value) { m_progress->setProgress(value); }
int32_t frmWizard::progressValue() const { return m_progress->value(); }

void frmWizard::setStatus(const QString& text) {
    m_status->setCaption(text);
    // Paints at once. A plain update would wait for the event loop, which does not get its turn
    // while the move is working.
    m_status->repaint();
}

// This delivers clicks as well as paints, so the navigation buttons need to be off while a move
// calls it.
void frmWizard::processEvents() { QCoreApplication::processEvents(); }

// Returns when the dialog has closed. The result is in this window's VeltraUID, VeltraPW and
// LoginCanceled, as the dialog writes to them directly.
void frmWizard::showLogonDialog() {
    frmVeltraLogin dialog(*this, this);
    dialog.showModal();
}

// Uses the title that onLoad fetched; any answer other than Yes counts as No.
bool frmWizard::askYesNo(const QString& text) { return messageBox(text, kYesNoQuestion, m_title) == kYes; }

QString frmWizard::sourceLocation() const { return m_sourceLocation->text(); }
QString frmWizard::preReport() const { return m_preReport->text(); }
void frmWizard::setPreReport(const QString& text) { m_preReport->setText(text); }

}  // namespace datatransport
