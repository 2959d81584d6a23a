/*
 * Runs a six-step wizard that fills requirement names from chosen text attributes. The steps are
 * frames of one window, moved into view or off to the left. Next goes through next(), which checks
 * the current step and reads the attributes when needed; SetStep then shows the frame and, on the
 * status step, runs the whole conversion before it returns. Examining a project sets the
 * connection, key and security flag that the later steps use. Several methods process events while
 * they work, so m_busy blocks a second Next and m_converting keeps an interruption from closing
 * the window during the run.
 */
#include "frmwizard.h"

#include "frmnamenotnull.h"
#include "modmain.h"
#include "projectexamination.h"
#include "projectlogin.h"

#include "com/error.h"
#include "repository/forms/formhelper.h"
#include "repository/model/helpviewer.h"
#include "tools/shared/wizarddialog.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/commondialog.h"
#include "ui/control.h"
#include "ui/controlarray.h"
#include "ui/flexgrid.h"
#include "ui/frame.h"
#include "ui/helpservice.h"
#include "ui/label.h"
#include "ui/picturebox.h"
#include "ui/progressbar.h"
#include "win/interruption.h"

#include <QScopeGuard>
#include "ui/services.h"
#include "ui/textbox.h"
#include "ui/vscrollbar.h"
#include "ui/waitcursor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace reqnameconv {
namespace {

constexpr double kDesignWidth = 7920;
constexpr double kDesignHeight = 5055;
constexpr double kStepHeight = 4425;
// Far enough left to be out of view: a frame 7920 wide placed at -10000 ends at -2080.
constexpr double kHiddenLeft = -10000;
constexpr double kContentLeft = 2100;
constexpr double kContentWidth = 5580;
constexpr double kStripHeight = 630;
constexpr double kButtonWidth = 1092;
constexpr double kButtonHeight = 345;
constexpr double kButtonTop = 150;
constexpr double kRowTop = 1470;
constexpr double kRowHeight = 315;
constexpr double kTypeWidth = 2580;
constexpr double kAttributeLeft = 4740;
constexpr double kAttributeWidth = 2640;
constexpr int kSteps = 6;
constexpr int kNavButtons = 5;
// Elements 1 and 4 share left 6720, which works because they are not visible together: Exit
// appears on the status step, where Next, Back and Cancel are hidden.
constexpr double kNavLeft[kNavButtons] = {120, 6720, 4380, 5520, 6720};
constexpr int32_t kNavTags[kNavButtons] = {100, 101, 102, 103, 105};
// Indexed by step. Each number is the tag of the step's frame and also the text that SetCaption
// adds to the window title, so the order must match the step numbers.
constexpr int32_t kStepTags[kSteps] = {1000, 2000, 3000, 5000, 7000, 8000};

constexpr int32_t kWizardCaption = 10;
constexpr int32_t kTitle = 200;
constexpr int32_t kNextCaption = 103;
constexpr int32_t kConvertCaption = 104;
constexpr int32_t kLongAttributes = 1003;
constexpr int32_t kBrowseTitle = 2003;
constexpr int32_t kProjectFilter = 2004;
constexpr int32_t kProjectRefused = 2008;
constexpr int32_t kProjectNeedsUpgrade = 2009;
constexpr int32_t kLoginRefused = 3004;
constexpr int32_t kNoneSelected = 5002;
constexpr int32_t kReqTypeHead = 5004;
constexpr int32_t kAttributesHead = 5005;
constexpr int32_t kNoAttribute = 5006;
constexpr int32_t kNoTextAttributes = 5007;
constexpr int32_t kCannotOpen = 5008;
constexpr int32_t kConfirmAttribute = 7004;
constexpr int32_t kConfirmType = 7005;
constexpr int32_t kDone = 8004;
constexpr int32_t kUpdatedCount = 8005;
constexpr int32_t kTruncatedCount = 8006;
constexpr int32_t kVersionReason = 8007;
constexpr int32_t kConverting = 8008;
constexpr int32_t kStopped = 8009;
constexpr int32_t kStoppedCaption = 8010;
constexpr qint64 kProgressRefreshMs = 40;  // the running count's refresh interval
constexpr int32_t kExamineFailed = 23507;
constexpr int32_t kExamineReason = 23508;
constexpr int32_t kFirstHelpContext = 517;
constexpr qint32 kBrowseFlags = 6148;  // file and path must exist, no read-only box
// This is COM's E_FAIL. The hexadecimal literal does not fit a signed 32-bit integer, so the cast
// gives the negative form that error numbers are compared in, -2147467259.
constexpr int32_t kUnspecifiedFailure = int32_t(0x80004005);
// Item data of the "no attribute" entry, which stands at index 0 of each attribute list.
constexpr int32_t kNoItem = -1;

constexpr int kExclamation = 48;
constexpr int kInformation = 64;
constexpr int kCritical = 16;
constexpr int kKeyF1 = 112;

// Database kinds with the number of the text that names them. A kind that is not listed here, such
// as 2, shows no database type on the project step.
const struct {
    int32_t kind;
    int32_t text;
} kKindTexts[] = {{1, 2005}, {3, 2006}, {5, 2007}, {7, 2011}};

// Prefix for error sources: methods add their own name to it, so a reported error tells which way
// it came.
const QString kLabel = u"VlReqNameConvWiz.frmWizard:"_s;

}  // namespace

frmWizard::frmWizard(QWidget* parent) : Form(u"frmWizard"_s, parent) {
    try {
        m_sHelpFile = repository::HelpViewer().helpDirectory() + u"\\veltra.hlp"_s;
    } catch (const com::Error&) {
        // Help is optional.
    }
    build();
}

frmWizard::~frmWizard() = default;

// Creates the controls once; onLoad resets what changes. Element 0 of a control array exists as
// soon as the array is added, and the others must be loaded before use. The lblStep indexes do not
// follow the step order, and other methods rely on them: 3 is the database type caption, and 9, 14
// and 15 belong to the status step.
void frmWizard::build() {
    tools::setUpWizardDialog(*this, kDesignWidth, kDesignHeight, kWizardCaption);

    m_frames = &addArray<ui::Frame>(u"fraStep"_s, {kHiddenLeft, 0, kDesignWidth, kStepHeight});
    for (int i = 1; i < kSteps; ++i)
        m_frames->load(i);
    for (int i = 0; i < kSteps; ++i) {
        ui::Frame* frame = (*m_frames)[i];
        ui::Control::setGeometry(frame, {kHiddenLeft, 0, kDesignWidth, kStepHeight});
        frame->setBorder(false);
        // Frames out of view stay visible as far as Qt is concerned, so they are disabled to keep
        // the Tab key from reaching their controls. SetStep enables the current one.
        frame->setEnabled(false);
        frame->setVisible(true);
        modMain::Tagged(frame, kStepTags[i]);
        auto* picture = add<ui::Label>(u"imgStep%1"_s.arg(i), {240, 240, 1620, 3945}, frame);
        picture->setStyleSheet(u"background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1f4e8c, stop:1 #a9c8ec)"_s);
    }
    m_steps = &addArray<ui::Label>(u"lblStep"_s, {kContentLeft, 240, kContentWidth, 855}, (*m_frames)[kIntroduction]);
    const auto stepLabel = [this](int index, int step, const ui::TwipsRect& rect, int32_t tag) {
        ui::Label* label = index == 0 ? m_steps->at(0) : m_steps->load(index);
        // The array belongs to the introduction frame, so each label is moved to the frame of its
        // own step. Qt hides a widget when its parent changes, which is why the label is made
        // visible again below.
        label->setParent((*m_frames)[step]);
        ui::Control::setGeometry(label, rect);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setVisible(true);
        label->setEnabled(true);  // a copy made inside a disabled frame starts disabled
        modMain::Tagged(label, tag);
        return label;
    };
    stepLabel(0, kIntroduction, {kContentLeft, 240, kContentWidth, 855}, 1001);
    stepLabel(7, kIntroduction, {kContentLeft, 1200, kContentWidth, 1095}, 1002);
    auto* longAttributes = add<ui::Label>(u"lblLongAttributes"_s, {kContentLeft, 2400, kContentWidth, 615}, (*m_frames)[kIntroduction]);
    longAttributes->setWordWrap(true);

    ui::Frame* project = (*m_frames)[kProject];
    stepLabel(1, kProject, {kContentLeft, 240, kContentWidth, 615}, 2001);
    m_sourceLocation = add<ui::TextBox>(u"txtSourceLocation"_s, {kContentLeft, 1020, 4260, 315}, project);
    // Locked, so that a path can come only from the file dialog, whose handler also examines the
    // project.
    m_sourceLocation->setLocked(true);
    m_sourceLocation->setReadOnlyLook(true);
    auto* browse = modMain::Tagged(add<ui::CommandButton>(u"cmdChooseProject"_s, {6480, 1020, 1200, 315}, project), 2010);
    // The caption and the box for the database type stay hidden until ExamineProject finds a kind
    // it has a text for.
    stepLabel(3, kProject, {kContentLeft, 1560, kContentWidth, 255}, 2002)->setVisible(false);
    m_dbmsType = add<ui::TextBox>(u"txtDBMSType"_s, {kContentLeft, 1830, 2580, 315}, project);
    m_dbmsType->setLocked(true);
    m_dbmsType->setReadOnlyLook(true);
    m_dbmsType->setVisible(false);
    m_fileDialog = addComponent<ui::CommonDialog>(u"cdChooseProjectFile"_s);

    ui::Frame* login = (*m_frames)[kLogin];
    stepLabel(6, kLogin, {kContentLeft, 240, kContentWidth, 615}, 3001);
    stepLabel(4, kLogin, {kContentLeft, 1080, 1500, 255}, 3002);
    m_userId = add<ui::TextBox>(u"txtProjectUserID"_s, {3660, 1050, 2700, 315}, login);
    m_userId->setMaxLength(30);
    stepLabel(10, kLogin, {kContentLeft, 1560, 1500, 255}, 3003);
    m_password = add<ui::TextBox>(u"txtProjectPassword"_s, {3660, 1530, 2700, 315}, login);
    m_password->setMaxLength(30);
    m_password->setPasswordChar(u'*');

    buildAttributeStep((*m_frames)[kAttributes]);

    ui::Frame* confirm = (*m_frames)[kConfirm];
    stepLabel(13, kConfirm, {kContentLeft, 240, kContentWidth, 855}, 7001);
    stepLabel(16, kConfirm, {kContentLeft, 3960, kContentWidth, 255}, 7003);
    m_confirm = add<ui::FlexGrid>(u"fgConfirm"_s, {kContentLeft, 1140, kContentWidth, 2700}, confirm);
    m_confirm->setCols(2);
    m_confirm->setRows(1);
    // The single fixed row is the heading; DisplayConfirmAttributes adds the rows below it.
    m_confirm->setFixedRows(1);
    m_confirm->setFixedCols(0);

    buildStatusStep((*m_frames)[kStatus]);

    ui::PictureBox* strip = tools::addNavigationStrip(*this, kDesignWidth, kDesignHeight, kStripHeight);
    m_nav = &addArray<ui::CommandButton>(u"cmdNav"_s, {kNavLeft[0], kButtonTop, kButtonWidth, kButtonHeight}, strip);
    for (int i = 0; i < kNavButtons; ++i) {
        ui::CommandButton* button = i == 0 ? m_nav->at(0) : m_nav->load(i);
        button->setParent(strip);
        ui::Control::setGeometry(button, {kNavLeft[i], kButtonTop, kButtonWidth, kButtonHeight});
        button->setVisible(i != kExit);
        modMain::Tagged(button, kNavTags[i]);
        // The index is captured by value because the loop variable is gone when the button is
        // clicked. It is also the number that cmdNav_Click switches on.
        connect(button, &ui::CommandButton::clicked, this, [this, i] { cmdNav_Click(i); });
    }
    setDefaultButton(m_nav->at(kNext));
    setCancelButton(m_nav->at(kCancel));
    connect(browse, &ui::CommandButton::clicked, this, [this] { cmdChooseProject_Click(); });
}

void frmWizard::buildAttributeStep(ui::Frame* frame) {
    m_steps->load(2);
    ui::Label* intro = m_steps->at(2);
    intro->setParent(frame);
    ui::Control::setGeometry(intro, {kContentLeft, 240, kContentWidth, 855});
    intro->setWordWrap(true);
    intro->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    intro->setVisible(true);
    intro->setEnabled(true);
    modMain::Tagged(intro, 5001);
    m_reqTypeHead = add<ui::Label>(u"lblReqType"_s, {kContentLeft, kRowTop - 270, kTypeWidth, 255}, frame);
    m_attributesHead = add<ui::Label>(u"lblAttributes"_s, {kAttributeLeft, kRowTop - 270, kAttributeWidth, 255}, frame);
    // Element 0 of each row array is the pattern the rows are made from; row 1 stays, rows
    // from 2 on come and go with the project.
    m_reqTypes = &addArray<ui::TextBox>(u"txtReqType"_s, {kContentLeft, kRowTop, kTypeWidth, kRowHeight}, frame);
    m_reqTypes->at(0)->setLocked(true);
    m_reqTypes->at(0)->setReadOnlyLook(true);
    m_reqTypes->at(0)->setVisible(false);
    m_attributes = &addArray<ui::ComboBox>(u"cboAttributes"_s, {kAttributeLeft, kRowTop, kAttributeWidth, kRowHeight}, frame,
                                           ui::ComboBox::Style::DropDownList);
    m_attributes->at(0)->setVisible(false);
    m_reqTypes->load(1);
    m_attributes->load(1);
    // The bar counts pages, not rows: its values run from 1 to the number of pages, which
    // GetAttributes sets. It is as tall as one page of rows.
    m_page = add<ui::VScrollBar>(u"vsPage"_s, {kAttributeLeft + kAttributeWidth + 60, kRowTop, 255, kRowsPerPage * kRowHeight}, frame);
    m_page->setMin(1);
    m_page->setMax(1);
    m_page->setVisible(false);
    connect(m_page, &ui::VScrollBar::change, this, [this] { vsPage_Change(); });
}

void frmWizard::buildStatusStep(ui::Frame* frame) {
    const auto label = [this, frame](int index, const ui::TwipsRect& rect, int32_t tag) {
        ui::Label* l = m_steps->load(index);
        l->setParent(frame);
        ui::Control::setGeometry(l, rect);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setVisible(true);
        l->setEnabled(true);
        modMain::Tagged(l, tag);
        return l;
    };
    label(9, {kContentLeft, 240, kContentWidth, 615}, 8001);
    // Labels 9 and 15 lie in the same place: 9 is shown while the run goes on, and 15 replaces it
    // when the run has finished or stopped. Just one of them may be visible.
    label(15, {kContentLeft, 240, kContentWidth, 615}, 8002)->setVisible(false);
    label(14, {kContentLeft, 1080, kContentWidth, 255}, 8003);
    m_progress = add<ui::ProgressBar>(u"progUpgrade"_s, {kContentLeft, 1380, kContentWidth, 315}, frame);
    m_numDone = add<ui::Label>(u"lblNumDone"_s, {kContentLeft, 1800, kContentWidth, 255}, frame);
    m_summary = add<ui::Label>(u"lblSummary"_s, {kContentLeft, 2160, kContentWidth, 255}, frame);
    m_truncatedLabel = add<ui::Label>(u"lblTruncated"_s, {kContentLeft, 2460, kContentWidth, 255}, frame);
    for (ui::Label* hidden : {m_numDone, m_summary, m_truncatedLabel})
        hidden->setVisible(false);
}

void frmWizard::onLoad() {
    // Ctrl-C, a closed terminal or a logout is the window's Cancel; a conversion stops at its
    // next row with none of its names saved, then the window closes.
    win::onInterruption(this, [this] {
        // Closing here during a run would unload the window beneath code that still uses its
        // controls. The run notices the interruption itself through stopRequested, and SetStep
        // unloads the window once convertNames has ended.
        if (!m_converting)
            unload();
    });
    for (int i = 0; i < kSteps; ++i)
        ui::Control::setLeft((*m_frames)[i], kHiddenLeft);
    modMain::LocalizeForm(*this);
    m_sTitle = modMain::ResourceText(kTitle);
    m_sConnect.clear();
    m_sProjectPath.clear();
    m_sUserID.clear();
    m_sPassword.clear();
    m_lProjectKey = 0;
    m_bProjectOK = false;
    m_bCheckCode4 = false;
    // Until a project has been examined and accepted, security is taken to be on, so the login
    // step is not skipped by default.
    m_bSecurityEnabled = true;
    // Comes after LocalizeForm, so this title stands whatever caption that call gives the window.
    // SetStep adds the step's name to it at the end.
    setCaption(m_sTitle);
    m_reqTypeHead->setCaption(modMain::ResourceText(kReqTypeHead));
    m_attributesHead->setCaption(modMain::ResourceText(kAttributesHead));
    control<ui::Label>(u"lblLongAttributes"_s)->setCaption(modMain::ResourceText(kLongAttributes, {u"128"_s}));
    m_reqTypeHead->setVisible(false);
    m_attributesHead->setVisible(false);
    m_reqTypes->at(1)->setVisible(false);
    m_attributes->at(1)->setVisible(false);
    modMain::CenterForm(*this);
    repository::FormHelper().PrepareForm(*this);
    SetStep(kIntroduction, 0);
}

void frmWizard::onUnload() {
    // The help viewer is told to quit only if this window asked for help.
    if (!m_bHelpShown)
        return;
    try {
        ui::Services::current().help().winHelp(hwnd(), u"..\\help\\Veltra.hlp"_s, ui::HelpService::HelpQuit, 0);
    } catch (const com::Error&) {
        // Closing help is best effort.
    }
}

bool frmWizard::onKeyDown(int keyCode, int) {
    if (keyCode != kKeyF1)
        return false;
    showHelp();
    return true;
}

void frmWizard::SetCaption(int16_t step) {
    setCaption(m_sTitle + u" - "_s + modMain::ResourceText(kStepTags[step]));
}

// Moves the window to a step, which may be the current one again after a refusal. The confirmation
// table is filled before anything moves, so an error there leaves the old step in view. For the
// status step the call lasts as long as the conversion, and a stopped run comes back here as
// ConversionStopped.
void frmWizard::SetStep(int16_t step, int16_t) {
    try {
        if (step == kConfirm)
            DisplayConfirmAttributes();
        // m_nStep still names the step being left; SetNavButtons changes it further down, so the
        // old frame must be fetched first.
        ui::Frame* old = (*m_frames)[m_nStep];
        old->setEnabled(false);
        ui::Frame* frame = (*m_frames)[step];
        ui::Control::setLeft(frame, 0);
        // When the step does not change, old and new are the same frame, and moving it away here
        // would undo the line above. For the same reason the frame is enabled after the old one
        // was disabled.
        if (step != m_nStep)
            ui::Control::setLeft(old, kHiddenLeft);
        frame->setEnabled(true);
        SetCaption(step);
        SetNavButtons(step);
        // Lets the new step be painted before the conversion takes over this thread.
        QCoreApplication::processEvents();
        if (step == kStatus) {
            CopyAttributesToReqNames();
            // SetNavButtons left Exit disabled, so the button cannot close the window until the
            // run is over.
            m_nav->at(kExit)->setEnabled(true);
            setDefaultButton(m_nav->at(kExit));
        }
        if (step == kLogin)
            m_userId->setFocus();
    } catch (const ConversionStopped&) {
        unload();  // interrupted: the names are as they were
    } catch (const com::Error& e) {
        modMain::ReportError(e, kLabel + u"SetStep"_s, m_sTitle);
        // SetNavButtons sets m_nStep before the run starts, so this test tells a failed run from
        // an error while preparing another step. In the other case Cancel is made available as the
        // way out.
        if (m_nStep == kStatus) {
            // The run has ended: the status step says it stopped, and Exit closes.
            m_steps->at(9)->setVisible(false);
            m_steps->at(15)->setCaption(modMain::ResourceText(kStopped));
            m_steps->at(15)->setVisible(true);
            m_steps->at(14)->setCaption(modMain::ResourceText(kStoppedCaption));
            m_progress->setVisible(false);
            m_numDone->setVisible(false);
            m_summary->setVisible(false);
            m_nav->at(kExit)->setEnabled(true);
            setDefaultButton(m_nav->at(kExit));
        } else {
            m_nav->at(kCancel)->setVisible(true);
            m_nav->at(kCancel)->setEnabled(true);
        }
    }
}

void frmWizard::SetNavButtons(int16_t step) {
    // From here on the new step counts as the current one, also for the error handling in SetStep.
    m_nStep = step;
    ui::CommandButton* nextButton = m_nav->at(kNext);
    nextButton->setCaption(modMain::ResourceText(step == kConfirm ? kConvertCaption : kNextCaption));
    setDefaultButton(nextButton);
    const auto set = [this](int button, bool enabled) {
        m_nav->at(button)->setVisible(true);
        m_nav->at(button)->setEnabled(enabled);
    };
    // During the run none of the buttons that move between steps is visible. Elsewhere Back is off
    // on the first step, and Next is off on the attribute step when there are no rows to choose
    // from.
    if (step == kStatus) {
        for (const int hidden : {kNext, kBack, kCancel})
            m_nav->at(hidden)->setVisible(false);
        m_nav->at(kExit)->setVisible(true);
    } else {
        set(kBack, step != kIntroduction);
        set(kNext, !(step == kAttributes && m_lReqTypeRows == 0));
        set(kCancel, true);
    }
    // Narrows the general rule above: on the project step Next also needs a project that passed
    // its examination. Coming back to this step keeps Next enabled for a project accepted earlier.
    if (step == kProject)
        nextButton->setEnabled(m_bProjectOK && !m_sProjectPath.isEmpty());
    // Applies to the status step too; SetStep enables Exit when the run has ended.
    m_nav->at(kExit)->setEnabled(false);
}

void frmWizard::showHelp() {
    m_bHelpShown = true;
    // Each step has its own help page, numbered upwards from 517: the first step gives 517, the
    // sixth 522. A step outside the range falls back to the first page.
    const int32_t context = m_nStep >= kIntroduction && m_nStep <= kStatus ? kFirstHelpContext + m_nStep : kFirstHelpContext;
    try {
        repository::HelpViewer().showHelpContext(hwnd(), com::Variant(), context, m_sHelpFile);
    } catch (const com::Error&) {
        // A failed help is ignored.
    }
}

void frmWizard::cmdNav_Click(int index) {
    try {
        switch (index) {
        case kHelp:
            showHelp();
            break;
        case kCancel:
        case kExit:
            unload();
            break;
        case kBack:
            // Mirrors next(): without security the login step was skipped on the way forward, so
            // Back from the attributes goes straight to the project step.
            SetStep(m_nStep == kAttributes && !m_bSecurityEnabled ? int16_t(kProject) : int16_t(m_nStep - 1), 1);
            break;
        case kNext:
            next();
            break;
        default:
            break;
        }
    } catch (const com::Error& e) {
        // An error inside next() leaves it before it clears the flag itself. Without this reset,
        // later clicks on Next would be ignored.
        m_busy = false;
        modMain::ReportError(e, kLabel + u"cmdNav_Click"_s, m_sTitle);
    }
}

// Works out the step to go to and leaves it at the current one when something is refused. SetStep
// is called either way, which sets the buttons again for the step that stays.
void frmWizard::next() {
    if (m_busy)
        return;
    int16_t step = m_nStep;
    {
        // processEvents below can deliver another click on Next while this one is still being
        // handled; the flag makes that click return at once.
        m_busy = true;
        // The hourglass lasts until the end of this block, so it is gone before SetStep starts;
        // the conversion sets a pointer of its own.
        const ui::WaitCursor hourglass(ui::Services::current().cursor());
        QCoreApplication::processEvents();
        switch (m_nStep) {
        case kProject:
            if (m_bProjectOK)
                step = m_bSecurityEnabled ? kLogin : kAttributes;
            break;
        case kLogin:
            if (ValidAdminUser())
                step = kAttributes;
            else
                refuse(kLoginRefused, kExclamation);
            break;
        default:
            // This branch serves the introduction, the attribute and the confirmation step. Only
            // the attribute step requires a choice; the other two simply move on by one.
            if (NumAttributesSelected() == 0 && m_nStep == kAttributes)
                refuse(kNoneSelected, kExclamation);
            else
                step = int16_t(m_nStep + 1);
            break;
        }
        // The attributes are read before the step changes, so a refused login or a project without
        // text attributes leaves the user where they were. Reading builds the rows anew and drops
        // earlier choices. Back from the confirmation step does not come through here and keeps
        // them.
        if (step == kAttributes && m_nStep != kAttributes) {
            if (!GetAttributes(m_sProjectPath)) {
                step = m_nStep;
            } else if (m_lReqTypeRows == 0) {
                refuse(kNoTextAttributes, kInformation);
                step = m_nStep;
            }
        }
        m_busy = false;
    }
    SetStep(step, 2);
}

void frmWizard::refuse(int32_t textId, int icon) {
    messageBox(modMain::ResourceText(textId), icon, m_sTitle);
}

// Lets the user pick a project file and examines it at once. The folder and file name are
// remembered for the next time the dialog is opened.
void frmWizard::cmdChooseProject_Click() {
    try {
        if (m_sInitDir.isEmpty())
            m_sInitDir = modMain::GetLocalWorkPath();
        // Cancelling the dialog raises no error; it is recognised below from the file name.
        m_fileDialog->setCancelError(false);
        m_fileDialog->setFileName(QString());
        m_fileDialog->setDefaultExt(u".vls"_s);
        m_fileDialog->setDialogTitle(modMain::ResourceText(kBrowseTitle));
        m_fileDialog->setFilter(modMain::ResourceText(kProjectFilter));
        m_fileDialog->setInitDir(m_sInitDir);
        m_fileDialog->setFlags(kBrowseFlags);
        if (!m_sFileName.isEmpty())
            m_fileDialog->setFileName(m_sFileName);
        m_fileDialog->showOpen();
        QCoreApplication::processEvents();
        const QString path = m_fileDialog->fileName();
        // The name offered to the dialog is bare, without a folder, so a result without a
        // separator means that nothing was picked: "Sample.vls" is passed over, "/work/Sample.vls"
        // is taken.
        if (path.contains(u'/') || path.contains(u'\\')) {
            m_sourceLocation->setText(path);
            const QFileInfo file(path);
            m_sInitDir = file.absolutePath();
            m_sFileName = file.fileName();
            ui::CommandButton* nextButton = m_nav->at(kNext);
            // Two separate results: false means ExamineProject has already shown its message,
            // while true means the examination was completed and m_bProjectOK holds its outcome.
            // m_bCheckCode4 then picks the reason given for a refusal.
            if (ExamineProject(path)) {
                nextButton->setEnabled(m_bProjectOK);
                if (!m_bProjectOK)
                    refuse(m_bCheckCode4 ? kProjectNeedsUpgrade : kProjectRefused, kInformation);
            } else {
                nextButton->setEnabled(false);
            }
            // The path is stored for a refused project as well; m_bProjectOK is what keeps Next
            // from going on with it.
            m_sProjectPath = path;
            m_userId->setText(QString());
            m_password->setText(QString());
        }
        if (m_nav->at(kNext)->isEnabled())
            setDefaultButton(m_nav->at(kNext));
    } catch (const com::Error& e) {
        modMain::ReportError(e, kLabel + u"cmdChooseProject_Click"_s, m_sTitle);
    }
}

// Returns false only for the unspecified failure, after showing a message. Other errors get this
// method's name added to their source and go on to the caller, which reports them.
bool frmWizard::ExamineProject(const QString& path) {
    const ui::WaitCursor hourglass(ui::Services::current().cursor());
    // Cleared before the examination, so an error on the way leaves no project accepted and next()
    // stays on the project step.
    m_bProjectOK = false;
    m_bCheckCode4 = false;
    m_sConnect.clear();
    ExaminationVerdict verdict;
    try {
        verdict = ProjectExamination::examine(path);
    } catch (com::Error& e) {
        if (e.number() == kUnspecifiedFailure) {
            messageBox(modMain::ResourceText(kExamineFailed, {path}) + modMain::ResourceText(kExamineReason, {e.description()}),
                       kExclamation, m_sTitle);
            return false;
        }
        // The missing project row is the one error whose text is replaced here, because its
        // message needs the table name filled in.
        if (e.number() == com::objectError(ProjectExamination::kNoProjectRow))
            e.setDescription(modMain::ResourceText(ProjectExamination::kNoProjectRow, {u"vlProjects"_s}));
        e.setSource(modMain::ChainSource(kLabel + u"ExamineProject"_s, e.source()));
        throw;
    }
    m_sConnect = verdict.connection;
    m_lDBKind = verdict.databaseKind;
    m_lProjectKey = verdict.projectKey;
    m_bProjectOK = verdict.projectOk;
    m_bCheckCode4 = verdict.needsUpgrade;
    // A refused project says nothing about the login step, so the flag is taken over only from an
    // accepted one.
    if (verdict.projectOk)
        m_bSecurityEnabled = verdict.securityEnabled;
    // Looks up the text for the database kind: 3 finds 2006, while 2 finds nothing, which empties
    // the box and hides it together with its caption.
    const auto* kind = std::find_if(std::begin(kKindTexts), std::end(kKindTexts), [&](const auto& k) { return k.kind == m_lDBKind; });
    const bool known = kind != std::end(kKindTexts);
    m_dbmsType->setText(known ? modMain::ResourceText(kind->text) : QString());
    m_dbmsType->setVisible(known);
    m_steps->at(3)->setVisible(known);
    return true;
}

bool frmWizard::ValidAdminUser() {
    const auto accepted = ProjectLogin::validAdminUser(m_sConnect, m_lProjectKey, m_userId->text(), m_password->text());
    if (!accepted)
        return false;
    // The user and password are kept as the login check returned them, not as typed. GetAttributes
    // and the conversion open the project with these two.
    m_sUserID = accepted->user;
    m_sPassword = accepted->password;
    return true;
}

// Takes the attribute step back to its state without a project. Rows from 2 on are unloaded so
// that addAttributeRow can load the same indexes again; row 1 is only hidden.
void frmWizard::clearAttributeRows() {
    for (const int index : m_reqTypes->indexes())
        if (index > 1)
            m_reqTypes->unload(index);
    for (const int index : m_attributes->indexes())
        if (index > 1)
            m_attributes->unload(index);
    m_reqTypes->at(1)->setVisible(false);
    m_attributes->at(1)->setVisible(false);
    m_reqTypeHead->setVisible(false);
    m_attributesHead->setVisible(false);
    m_page->setVisible(false);
    m_rows.clear();
    // The loops over the rows run up to this count, so with 0 none of them reaches for a row that
    // has just been unloaded.
    m_lReqTypeRows = 0;
    m_lPages = 1;
}

// Fills one row, counted from 1. Row 1 exists already, and higher rows are loaded as copies. Rows
// beyond the first page are created hidden.
void frmWizard::addAttributeRow(int32_t row, const AttributeRow& type) {
    ui::TextBox* name = row == 1 ? m_reqTypes->at(1) : m_reqTypes->load(row);
    ui::ComboBox* list = row == 1 ? m_attributes->at(1) : m_attributes->load(row);
    // The place of the row within its page, from 0. If a page held 8 rows, row 8 would get slot 7
    // and row 9 slot 0, so rows of different pages share the same positions and differ in
    // visibility alone.
    const int32_t slot = row % kRowsPerPage == 0 ? kRowsPerPage - 1 : row % kRowsPerPage - 1;
    ui::Control::setTop(name, kRowTop + slot * kRowHeight);
    ui::Control::setTop(list, kRowTop + slot * kRowHeight);
    // A copy made inside a disabled frame starts disabled.
    name->setEnabled(true);
    list->setEnabled(true);
    name->setVisible(row <= kRowsPerPage);
    list->setVisible(row <= kRowsPerPage);
    name->setText(type.typeName);
    // The type's key travels in the tag of its text box; chosenAttributes reads it back from
    // there.
    ui::Control::setTag(name, QString::number(type.typeKey));
    list->clear();
    // This entry must stay first: a list index above 0 is what counts as a choice when the rows
    // are counted, confirmed and converted.
    list->addItem(modMain::ResourceText(kNoAttribute), kNoItem);
    list->setListIndex(0);
    for (const TextAttribute& attribute : type.attributes)
        list->addItem(attribute.label, attribute.key);
}

// Reads the project's requirement types with their text attributes and builds a row for each.
// False means the login was refused and the user has been told. True with m_lReqTypeRows at 0
// means there was nothing to choose from, which next() reports.
bool frmWizard::GetAttributes(const QString& path) {
    const ui::WaitCursor hourglass(ui::Services::current().cursor());
    clearAttributeRows();
    QCoreApplication::processEvents();
    try {
        // The user is still empty when the login step was skipped because the project has no
        // security; one of the project's users is then taken from the database.
        if (m_sUserID.isEmpty())
            m_sUserID = ProjectLogin::anyProjectUser(m_sConnect, m_lProjectKey);
        // Read into a local list first, so m_rows is replaced only when the reading has succeeded.
        // The session ends with the inner block, before any row is built.
        std::vector<AttributeRow> rows;
        try {
            const ProjectSession session(path, m_sUserID, m_sPassword);
            rows = readAttributeRows(session.project());
        } catch (const com::Error& e) {
            if (e.number() != ProjectSession::kLoginRefused)
                throw;
            messageBox(modMain::ResourceText(kCannotOpen), kCritical, m_sTitle);
            return false;
        }
        m_rows = std::move(rows);
    } catch (com::Error& e) {
        e.setSource(modMain::ChainSource(kLabel + u"GetAttributes"_s, e.source()));
        throw;
    }
    // clearAttributeRows has already set the row count to 0, so returning here leaves the step
    // empty and its headings hidden.
    if (m_rows.empty())
        return true;
    m_reqTypeHead->setVisible(true);
    m_attributesHead->setVisible(true);
    for (size_t i = 0; i < m_rows.size(); ++i)
        addAttributeRow(int32_t(i + 1), m_rows[i]);
    // Set once every row has been loaded, since other methods take the count as proof that the
    // controls up to it exist.
    m_lReqTypeRows = int32_t(m_rows.size());
    // Rounds up: if a page held 8 rows, 17 rows would make 3 pages and 16 would make 2.
    m_lPages = m_lReqTypeRows / kRowsPerPage + (m_lReqTypeRows % kRowsPerPage > 0 ? 1 : 0);
    m_page->setVisible(m_lPages > 1);
    m_page->setMax(std::max(1, int(m_lPages)));
    // The rows were just laid out with the first page visible, so the bar must stand at 1 as well.
    m_page->setScrollValue(1);
    return true;
}

// Turning a page changes only which rows are visible; hidden rows keep their choices. If a page
// held 8 rows, page 2 would show rows 9 to 16.
void frmWizard::vsPage_Change() {
    const int32_t page = m_page->value();
    for (int32_t row = 1; row <= m_lReqTypeRows; ++row) {
        const bool shown = row >= kRowsPerPage * page - (kRowsPerPage - 1) && row <= kRowsPerPage * page;
        m_reqTypes->at(row)->setVisible(shown);
        m_attributes->at(row)->setVisible(shown);
    }
}

// Counts over all pages, not only the one in view.
int32_t frmWizard::NumAttributesSelected() {
    m_lSelected = 0;
    for (int32_t row = 1; row <= m_lReqTypeRows; ++row)
        if (m_attributes->at(row)->listIndex() > 0)
            ++m_lSelected;
    return m_lSelected;
}

// Collects the choices in row order, which is also the order in which convertNames works through
// them. Rows left at the "no attribute" entry are passed over.
std::vector<ChosenAttribute> frmWizard::chosenAttributes() const {
    std::vector<ChosenAttribute> chosen;
    for (int32_t row = 1; row <= m_lReqTypeRows; ++row) {
        const ui::ComboBox* list = m_attributes->at(row);
        const int index = list->listIndex();
        if (index <= 0)
            continue;
        chosen.push_back({ui::Control::tag(m_reqTypes->at(row)).toInt(), m_reqTypes->at(row)->text(), list->itemData(index),
                          list->list(index)});
    }
    return chosen;
}

void frmWizard::DisplayConfirmAttributes() {
    // Cuts the table back to its heading, so returning to this step does not list the types twice.
    m_confirm->setRows(1);
    m_confirm->setColWidth(0, 3000);
    // The second column takes what the first leaves: 5580 - 3000 - 40 = 2540 at the design width.
    m_confirm->setColWidth(1, ui::Control::width(m_confirm) - 3000 - 40);
    m_confirm->setTextMatrix(0, 0, modMain::ResourceText(kConfirmType));
    m_confirm->setTextMatrix(0, 1, modMain::ResourceText(kConfirmAttribute));
    m_confirm->setCellFontBold(0, 0, true);
    m_confirm->setCellFontBold(0, 1, true);
    for (int32_t row = 1; row <= m_lReqTypeRows; ++row) {
        const ui::ComboBox* list = m_attributes->at(row);
        const QString type = m_reqTypes->at(row)->text();
        // The tab separates the two cells. A type without a choice is listed too, with its second
        // cell empty, so the user sees which types are left out.
        m_confirm->addItem(list->listIndex() > 0 ? type + u'\t' + list->text() : type);
    }
}

// Called from inside the running conversion, which waits for the answer. The pointer is set to
// normal for the question and back to the busy form afterwards.
NameAnswer frmWizard::askAboutName(const QString& currentName, const QString& requirementText, const QString& value,
                                   const QString& label) {
    ui::Services::current().cursor().setScreenPointer(ui::MousePointer::Default);
    frmNameNotNull dialog(this);
    // Interrupted, the question closes as its close box does (No); the run stops after it.
    win::onInterruption(&dialog, [&dialog] { dialog.unload(); });
    // These must be set before showModal, because the dialog copies them into its boxes as it
    // loads.
    dialog.RequirementName = currentName;
    dialog.RequirementText = requirementText;
    dialog.AttributeValue = value;
    dialog.AttributeLabel = label;
    dialog.showModal();
    ui::Services::current().cursor().setScreenPointer(ui::MousePointer::ArrowHourglass);
    QCoreApplication::processEvents();
    // Closing unloads the window, but the dialog object lives until this method returns, so its
    // answer can still be read.
    return dialog.Answer;
}

// Runs the conversion and shows its result on the status step. The rows are counted first to scale
// the bar, then convertNames does the work and reports back through the observer. The counts are
// taken over only when the run ends without an error. ConversionStopped is not a com::Error, so it
// passes the handler below and reaches SetStep.
void frmWizard::CopyAttributesToReqNames() {
    const ui::WaitCursor busy(ui::Services::current().cursor(), ui::MousePointer::ArrowHourglass);
    m_lUpdated = 0;
    m_lTruncated = 0;
    // The bar and the count are shown again at most once per refresh interval, at the last row,
    // before a question and when the run ends: showing and repainting them per row cost a third
    // of the run.
    int32_t visited = 0;
    QElapsedTimer sinceShown;
    const auto showVisited = [&] {
        m_progress->setProgress(visited);
        m_numDone->setCaption(u"%1 of %2"_s.arg(visited).arg(m_progress->maximum()));
        // The run holds the window's own thread, so this is where the window gets to repaint and
        // handle its events.
        QCoreApplication::processEvents();
        sinceShown.restart();
    };
    try {
        const std::vector<ChosenAttribute> chosen = chosenAttributes();
        const int32_t work = countWork(m_sConnect, chosen);
        m_progress->setMin(0);
        // The upper end is at least 1, so the range is not empty when there are no rows and the
        // bar can still be filled at the end.
        m_progress->setMax(std::max(work, 1));
        m_progress->setProgress(0);
        // With no rows to visit the project is not opened at all, and the summary reports 0
        // updated names.
        if (work > 0) {
            if (m_sUserID.isEmpty())
                m_sUserID = ProjectLogin::anyProjectUser(m_sConnect, m_lProjectKey);
            // Links two callbacks: typeStarted stores the label and the question shows it.
            // convertNames calls typeStarted before it copies a type, so the label fits the row
            // asked about. The callbacks refer to locals of this method, which outlive the run.
            QString label;
            ConversionObserver observer;
            observer.typeStarted = [&](const ChosenAttribute& c) {
                label = c.attributeLabel;
                m_summary->setCaption(modMain::ResourceText(kConverting, {c.typeName}));
                m_summary->setVisible(true);
            };
            observer.ask = [&](const QString& name, const QString& text, const QString& value) {
                showVisited();
                return askAboutName(name, text, value, label);
            };
            // Must come before the first row, because elapsed() on a timer that was not started
            // gives no defined result.
            sinceShown.start();
            observer.rowVisited = [&] {
                // Held at the maximum in case the run visits more rows than were counted
                // beforehand.
                visited = std::min(visited + 1, m_progress->maximum());
                // An interval of 40 ms means about 25 updates a second at most from here; the last
                // row is shown whatever the time.
                if (visited == m_progress->maximum() || sinceShown.elapsed() >= kProgressRefreshMs)
                    showVisited();
            };
            observer.versionReason = [](const QString& attribute) { return modMain::ResourceText(kVersionReason, {attribute}); };
            observer.stopRequested = win::interruptRequested;
            m_converting = true;
            // Clears the flag on every way out, including an error or a stop, so that an
            // interruption can close the window again.
            const auto converted = qScopeGuard([this] { m_converting = false; });
            const CopyCounts counts = convertNames({m_sProjectPath, m_sConnect, m_sUserID, m_sPassword}, chosen, observer);
            if (visited > 0)
                showVisited();
            m_lUpdated = counts.updated;
            m_lTruncated = counts.truncated;
        }
    } catch (com::Error& e) {
        // Brings the bar up to the row where the run ended before the error goes on. The same
        // exception object is raised again, with this method's name added to its source.
        if (visited > 0)
            showVisited();
        e.setSource(modMain::ChainSource(kLabel + u"CopyAttributesToReqNames"_s, e.source()));
        throw;
    }
    // Also fills the bar when there was no work, as the rows then never moved it.
    m_progress->setProgress(m_progress->maximum());
    m_steps->at(9)->setVisible(false);
    m_steps->at(15)->setVisible(true);
    m_steps->at(14)->setCaption(modMain::ResourceText(kDone));
    m_summary->setCaption(modMain::ResourceText(kUpdatedCount, {QString::number(m_lUpdated)}));
    m_summary->setVisible(true);
    m_truncatedLabel->setCaption(modMain::ResourceText(kTruncatedCount, {QString::number(m_lTruncated)}));
    // The number of shortened names appears only when there were some.
    m_truncatedLabel->setVisible(m_lTruncated > 0);
    QCoreApplication::processEvents();
}

}  // namespace reqnameconv
