/*
 * Builds the wizard's window in code and gives the rest of the program its way to read and fill
 * the controls. The constructor lays out step panels 0 to 9, parked out of sight, and the
 * navigation bar, then enters the window in the shared wizard state; onLoad fills in texts and
 * shows the first step. Many control events run through handler(), which turns a ProgramEnd into
 * an orderly shutdown, and m_ended keeps that shutdown from happening twice. The trace list is
 * drawn from m_traceRows, so rows are changed there and then shown with showTraceRows.
 */
#include "frmwizard.h"

#include "dialogs.h"
#include "formparts.h"
#include "projectselection.h"
#include "stepoperations.h"
#include "tracelists.h"
#include "windowroutines.h"
#include "mdlmain.h"
#include "programend.h"
#include "runningcopy.h"
#include "projectselection.h"
#include "wizardlayout.h"
#include "wizardstate.h"
#include "wizardtexts.h"

#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/controlarray.h"
#include "ui/controlevents.h"
#include "ui/imagelist.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/listbox.h"
#include "ui/listview.h"
#include "ui/msgboxstyle.h"
#include "ui/optionbutton.h"
#include "ui/picturebox.h"
#include "ui/processwindowdirectory.h"
#include "ui/textbox.h"
#include "ui/treeview.h"

#include <QCoreApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>

#include <iterator>

namespace msprojectwiz {
namespace {

constexpr int kMarkSize = 16;

// The trace list's state images: a boxed plus for a closed row, a boxed minus for an open one.
QIcon expandMark(bool open) {
    QPixmap mark(kMarkSize, kMarkSize);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.drawRect(3, 3, 9, 9);
    painter.drawLine(5, 7, 10, 7);
    if (!open)
        painter.drawLine(7, 5, 7, 10);
    return QIcon(mark);
}

// The rows' images of the requirement tree and the trace list, keys "I1" to "I7": the schedule,
// a task, a requirement, a proxy tracing to a requirement, a requirement traced from a proxy, a
// task traced to and a task tracing from.
constexpr QStyle::StandardPixmap kRowImages[] = {QStyle::SP_FileDialogDetailedView, QStyle::SP_FileIcon,
                                                 QStyle::SP_FileDialogInfoView,    QStyle::SP_ArrowRight,
                                                 QStyle::SP_ArrowLeft,             QStyle::SP_ArrowForward,
                                                 QStyle::SP_ArrowBack};
constexpr QSize kRowImageSize(16, 15);

// Text ids in the order the entries are added; onLoad also uses the first as the starting text.
constexpr int32_t kOutlineLevels[] = {9960, 9959, 9958};
constexpr uint32_t kSystemColourMask = 0x80000000;

// Reads a colour with red in the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255. With
// the top bit set the value names a system colour, which is not looked up; the caller passes the
// one to use instead.
QColor colourOf(uint32_t value, const QColor& system) {
    if (value & kSystemColourMask)
        return system;
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

}  // namespace

// The window is entered in the wizard state after build(), so code that finds it there meets
// finished controls.
frmWizard::frmWizard(QWidget* parent) : Form(QStringLiteral("frmWizard"), parent) {
    build();
    wizardState().window = this;
}

// Clears the pointer only while it still names this window, so a window made later keeps its
// entry.
frmWizard::~frmWizard() {
    if (wizardState().window == this)
        wizardState().window = nullptr;
}

void frmWizard::build() {
    using namespace layout;
    setDesignSize(kClientWidth, kClientHeight);
    setBorderStyle(BorderStyle::FixedSingle);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setKeyPreview(true);
    setProperty(ui::kWindowClassProperty, QString::fromLatin1(kWizardWindowClass));

    // The panels have the same size and wait at kHiddenLeft, hidden and disabled, until their step
    // is entered. addArray has already made element 0, so load() is called from 1 on.
    m_frames = &addArray<ui::Frame>(QStringLiteral("fraStep"), {kHiddenLeft, 0, kPanelWidth, kPanelHeight});
    for (int i = 0; i < kSteps; ++i) {
        ui::Frame* frame = i == 0 ? m_frames->at(0) : m_frames->load(i);
        ui::Control::setGeometry(frame, {kHiddenLeft, 0, kPanelWidth, kPanelHeight});
        frame->setBorder(false);
        frame->setVisible(false);
        frame->setEnabled(false);
        tagged(frame, kPanelTags[i]);
    }
    // One label array serves several panels, and its index is not the step number: 5 and 6 sit on
    // panel 0, 15 and 18 on panel 1, and 20 on panel 4.
    m_steps = &addArray<ui::Label>(QStringLiteral("lblStep"), {2400, 240, 5560, 615}, (*m_frames)[0]);
    m_steps->at(0)->setWordWrap(true);
    tagged(m_steps->at(0), 1001);
    tagged(element(*m_steps, 5, (*m_frames)[0], {2400, 960, 5560, 855}), 1002)->setWordWrap(true);
    tagged(element(*m_steps, 6, (*m_frames)[0], {2400, 1920, 5560, 855}), 1003)->setWordWrap(true);

    buildProjectStep((*m_frames)[1]);
    buildActionStep((*m_frames)[2]);
    buildFilterStep((*m_frames)[3]);
    // Has to come before buildRequirementStep, whose tree takes the image list created here.
    buildTraceStep((*m_frames)[4]);
    buildRequirementStep((*m_frames)[5]);
    buildTaskStep((*m_frames)[6]);
    buildReportStep((*m_frames)[7]);
    buildProxyInfoStep((*m_frames)[8]);
    buildFinishStep((*m_frames)[9]);

    auto* bar = add<ui::PictureBox>(QStringLiteral("picNav"), {0, kClientHeight - kBarHeight, kClientWidth, kBarHeight});
    bar->setAlign(ui::PictureBox::Align::Bottom);
    bar->setBorder(false);
    m_nav = &addArray<ui::CommandButton>(QStringLiteral("cmdNav"), {120, kButtonTop, kButtonWidth, kButtonHeight}, bar);
    // Element 0 stays hidden and the real buttons run from kHelp to kCancel. The tables below are
    // indexed by button number, so their first entry just fills the place of element 0.
    m_nav->at(0)->setVisible(false);
    const double lefts[] = {0, 120, 4680, 5820, 7080};
    const int32_t tags[] = {0, kHelpText, kBackText, kNextText, kCancelText};
    for (int i = kHelp; i <= kCancel; ++i) {
        ui::CommandButton* button = element(*m_nav, i, bar, {lefts[i], kButtonTop, kButtonWidth, kButtonHeight});
        tagged(button, tags[i]);
        connect(button, &ui::CommandButton::clicked, this, [this, i] { cmdNav_Click(i); });
    }
    setCancelButton(m_nav->at(kCancel));
}

void frmWizard::buildProjectStep(ui::Frame* frame) {
    tagged(element(*m_steps, 1, frame, {2400, 240, 5560, 615}), 2001)->setWordWrap(true);
    tagged(element(*m_steps, 15, frame, {2400, 900, 5560, 255}), 2028);
    m_cmbCatalog = add<ui::ComboBox>(QStringLiteral("cmbCatalog"), {2400, 1170, 5560, 315}, frame, ui::ComboBox::Style::DropDownList);
    m_cmbCatalog->setSorted(true);
    tagged(add<ui::Label>(QStringLiteral("lblLoaction"), {2400, 1560, 5560, 255}, frame), 10003);
    // Its text is an upper-case copy for display; setLocation writes it and keeps the path as
    // given beside it.
    m_txtLocation = add<ui::TextBox>(QStringLiteral("txtLocation"), {2400, 1830, 5560, 315}, frame);
    m_txtLocation->setLocked(true);
    tagged(element(*m_steps, 18, frame, {2400, 2280, 5560, 255}), 2031);
    m_txtProjectName = add<ui::TextBox>(QStringLiteral("txtProjectName"), {2400, 2550, 5560, 315}, frame);
    m_txtProjectName->setLocked(true);
    m_cmdBrowseOrNew = &addArray<ui::CommandButton>(QStringLiteral("cmdBrowseOrNew"), {5400, 2970, 1215, 315}, frame);
    tagged(m_cmdBrowseOrNew->at(0), 2037);
    tagged(element(*m_cmdBrowseOrNew, 1, frame, {6745, 2970, 1215, 315}), 2038);
    connect(m_cmbCatalog, &ui::ComboBox::click, this, [this] { handler([this] { cmbCatalog_Click(); }); });
    for (int i = 0; i < 2; ++i)
        connect(m_cmdBrowseOrNew->at(i), &ui::CommandButton::clicked, this, [this, i] { cmdBrowseOrNew_Click(i); });
}

void frmWizard::buildActionStep(ui::Frame* frame) {
    tagged(element(*m_steps, 2, frame, {2400, 240, 5560, 615}), 2003)->setWordWrap(true);
    // The array has no element 1: the options are 0, 2 and 3, and 2 is chosen at the start.
    m_optSelAction = &addArray<ui::OptionButton>(QStringLiteral("optSelAction"), {2640, 1080, 5320, 315}, frame);
    tagged(m_optSelAction->at(0), 9000);
    tagged(element(*m_optSelAction, 2, frame, {2640, 1500, 5320, 315}), 2034)->setValue(true);
    tagged(element(*m_optSelAction, 3, frame, {2640, 1920, 5320, 315}), 2035);
}

void frmWizard::buildTraceStep(ui::Frame* frame) {
    element(*m_steps, 20, frame, {240, 60, 5400, 255})->setWordWrap(true);
    // The list is 240 twips narrower than designed, so that the actions beside it show their captions.
    m_lTrace = add<ui::ListView>(QStringLiteral("lTrace"), {240, 360, 5160, 2580}, frame);
    m_lTrace->setMultiSelect(true);
    m_lTrace->addColumn(QString(), 5280);
    m_ilStateIcons = new ui::ImageList(this);
    // Closed goes in first and open second, and the state image numbers of the rows have to follow
    // that order.
    for (const bool open : {false, true})
        m_ilStateIcons->add(QString(), expandMark(open));
    m_lTrace->setStateImages(m_ilStateIcons);
    m_ImgListTree = new ui::ImageList(this);
    m_ImgListTree->setImageSize(kRowImageSize);
    for (size_t i = 0; i < std::size(kRowImages); ++i)
        m_ImgListTree->add(QStringLiteral("I%1").arg(i + 1), style()->standardIcon(kRowImages[i]));
    m_optSelectAction = &addArray<ui::OptionButton>(QStringLiteral("optSelectAction"), {5520, 600, 2660, 315}, frame);
    tagged(m_optSelectAction->at(0), 9983);
    tagged(element(*m_optSelectAction, 1, frame, {5520, 1020, 2660, 315}), 9985);
    tagged(element(*m_optSelectAction, 2, frame, {5520, 1440, 2660, 315}), 9984);
    m_cmdJump = add<ui::CommandButton>(QStringLiteral("cmdJump"), {5520, 2580, 2660, 315}, frame);
    tagged(m_cmdJump, 9986);
    m_lblListText = add<ui::TextBox>(QStringLiteral("lblListText"), {240, 3000, 7815, 405}, frame, true);
    m_lblListText->setLocked(true);
    m_lblListText->setBorder(false);
    connect(m_lTrace, &ui::ListView::itemClick, this, [this](int row) { wizardState().selectedTraceRow = row; });
    connect(m_lTrace, &ui::ListView::click, this, [this] { handler([this] { lTrace_Click(); }); });
    connect(m_lTrace, &ui::ListView::dblClick, this, [this] {
        // The double click is the second press; the release of the first one reset the flag.
        if (QGuiApplication::mouseButtons() & Qt::LeftButton)
            m_traceLeftDown = true;
        handler([this] { lTrace_DblClick(); });
    });
    const ui::ControlEvents* traceEvents = ui::ControlEvents::of(m_lTrace);
    connect(traceEvents, &ui::ControlEvents::mouseDown, this,
            [this](int button, int, double x, double y) { handler([=, this] { lTrace_MouseDown(button, x, y); }); });
    connect(traceEvents, &ui::ControlEvents::mouseUp, this, [this](int button, int, double, double) {
        if (button == 1)
            m_traceLeftDown = false;
        // The refresh again once the list has taken the release, which may change its selection.
        QMetaObject::invokeMethod(this, [this] { handler([this] { lTrace_Click(); }); }, Qt::QueuedConnection);
    });
    connect(traceEvents, &ui::ControlEvents::keyDown, this,
            [this](int keyCode, int) { handler([=, this] { lTrace_KeyDown(keyCode); }); });
    connect(m_cmdJump, &ui::CommandButton::clicked, this, [this] { handler([this] { cmdJump_Click(); }); });
    // toggled fires for the option switched off as well as for the one switched on, so moving from
    // 0 to 2 sends two signals, and just the one with `on` set is acted on.
    for (int i = 0; i < 3; ++i)
        connect(m_optSelectAction->at(i), &ui::OptionButton::toggled, this, [this, i](bool on) {
            if (on)
                optSelectAction_Click(i);
        });
}

void frmWizard::buildRequirementStep(ui::Frame* frame) {
    tagged(element(*m_steps, 4, frame, {2520, 240, 5640, 255}), 2007);
    m_lReqlist = add<ui::TreeView>(QStringLiteral("lReqlist"), {2520, 600, 5535, 2295}, frame);
    m_lReqlist->setImageList(m_ImgListTree);
    m_chkReqNoTask = tagged(add<ui::CheckBox>(QStringLiteral("chkReqNoTask"), {2520, 3000, 5175, 255}, frame), 9982);
    connect(m_chkReqNoTask, &ui::CheckBox::click, this, [this] { handler([this] { chkReqNoTask_Click(); }); });
}

void frmWizard::buildTaskStep(ui::Frame* frame) {
    tagged(element(*m_steps, 8, frame, {2400, 240, 5560, 855}), 2013)->setWordWrap(true);
    m_Label6 = tagged(add<ui::Label>(QStringLiteral("Label6"), {2400, 1080, 2940, 255}, frame), 9978);
    // Text1 and lTaskList start at the same corner and overlap, so one has to be hidden through
    // setControlVisible while the other is in use.
    m_Text1 = add<ui::TextBox>(QStringLiteral("Text1"), {2640, 1320, 5295, 1095}, frame, true);
    m_Text1->setLocked(true);
    m_lTaskList = add<ui::ListBox>(QStringLiteral("lTaskList"), {2640, 1320, 5295, 1320}, frame);
    m_lblOL1 = tagged(add<ui::Label>(QStringLiteral("lblOL1"), {2400, 2640, 1695, 375}, frame), 9980);
    // An editable style gives the line edit that is made read-only below and lets onLoad put a
    // text in without choosing an entry.
    m_cmbOutlineLevel = add<ui::ComboBox>(QStringLiteral("cmbOutlineLevel"), {4200, 2640, 1935, 315}, frame, ui::ComboBox::Style::DropDownCombo);
    // Two lines at the resource font: 45 twips higher, raised as much, clear of Command1.
    m_lblOL2 = tagged(add<ui::Label>(QStringLiteral("lblOL2"), {6360, 2595, 1575, 420}, frame), 9979);
    m_cmdRefresh = tagged(add<ui::CommandButton>(QStringLiteral("cmdRefresh"), {4200, 3000, 1815, 312}, frame), 8059);
    m_Command1 = tagged(add<ui::CommandButton>(QStringLiteral("Command1"), {6240, 3000, 1815, 312}, frame), 9977);
    // The chooser takes no typing; its entries are rebuilt each time it drops down.
    m_cmbOutlineLevel->lineEdit()->setReadOnly(true);
    connect(m_cmbOutlineLevel, &ui::ComboBox::dropDown, this, [this] { handler([this] { cmbOutlineLevel_DropDown(); }); });
    connect(m_cmdRefresh, &ui::CommandButton::clicked, this, [this] { handler([this] { cmdRefresh_Click(); }); });
    connect(m_Command1, &ui::CommandButton::clicked, this, [this] { handler([] { modReqMSPrj::ShowMSProject(); }); });
}

void frmWizard::buildReportStep(ui::Frame* frame) {
    tagged(element(*m_steps, 9, frame, {2400, 240, 5560, 615}), 2015)->setWordWrap(true);
    m_txtReport = add<ui::TextBox>(QStringLiteral("txtReport"), {2400, 900, 5560, 2400}, frame, true, ui::TextBox::ScrollBars::Both);
    m_txtReport->setLocked(true);
}

void frmWizard::buildProxyInfoStep(ui::Frame* frame) {
    tagged(element(*m_steps, 19, frame, {2400, 240, 5560, 2400}), 2032)->setWordWrap(true);
}

void frmWizard::buildFinishStep(ui::Frame* frame) {
    tagged(add<ui::Label>(QStringLiteral("lblfinish1"), {2400, 240, 5560, 1200}, frame), 3001)->setWordWrap(true);
    m_cmdAnotherAction = tagged(add<ui::CommandButton>(QStringLiteral("cmdAnotherAction"), {2400, 1680, 2415, 315}, frame), 9900);
    connect(m_cmdAnotherAction, &ui::CommandButton::clicked, this, [this] { handler([this] { cmdAnotherAction_Click(); }); });
}

// Wraps event handlers so that a ProgramEnd thrown at any depth ends the wizard here and does not
// escape into Qt's signal code. Other exceptions pass through. Once m_ended is set nothing more
// runs, which covers the list refresh that mouseUp queues and that may arrive after the shutdown.
void frmWizard::handler(const std::function<void()>& body) {
    if (m_ended)
        return;
    try {
        body();
    } catch (const ProgramEnd&) {
        endProgram();
    }
}

// Sets the flag before shutting down, because unload() leads to onQueryUnload, which tests the
// same flag and would otherwise call ShutDown a second time. A second call returns at once.
void frmWizard::endProgram() {
    if (m_ended)
        return;
    m_ended = true;
    modReqMSPrj::ShutDown();
    unload();
}

void frmWizard::onLoad() {
    using namespace layout;
    m_bFinishMode = false;
    for (int i = 0; i < kSteps; ++i) {
        ui::Control::setLeft((*m_frames)[i], kHiddenLeft);
        (*m_frames)[i]->setVisible(false);
    }
    LocalizeForm(*this);
    // Centres the window by the primary screen's size; at 1920 across, a window 600 wide gets its
    // left edge at 960 - 300 = 660. With no screen it is not moved.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.width() / 2 - width() / 2, area.height() / 2 - height() / 2);
    }
    setDefaultButton(m_nav->at(kNext));
    m_sTitle = resourceText(kTitle);
    for (const int32_t id : kOutlineLevels)
        m_cmbOutlineLevel->addItem(resourceText(id));
    m_cmbOutlineLevel->setText(resourceText(kOutlineLevels[0]));
    // Goes through handler() so that a ProgramEnd raised while the first step is entered closes
    // the wizard like one from a click. A skipped introduction starts at step 1 instead of 0.
    handler([this] {
        if (IntroductionSkipped())
            SetStep(1, kForward);
        else
            SetStep(0, kNone);
    });
    SetFormFont(*this);
    m_bHelpShown = false;
}

void frmWizard::onResize() { Form_Resize(); }

void frmWizard::Form_Resize() {
    modReqMSPrj::BringWindowToFront(hwnd());
    processEvents();
}

QVariant frmWizard::rowImage(const TraceRow& row) {
    return row.SmallIcon == TraceRowTable::kNoIcon ? QVariant() : QVariant(int(row.SmallIcon));
}

// A disabled button cannot take the focus, so the focus stays where it was while Next is off.
void frmWizard::onActivate() {
    if (m_nav->at(kNext)->isEnabled())
        m_nav->at(kNext)->setFocus();
}

bool frmWizard::onKeyUp(int keyCode, int) {
    constexpr int kKeyF1 = 112;
    if (keyCode != kKeyF1)
        return false;
    cmdNav_Click(kHelp);
    return true;
}

// Closing is never refused: the result is true on each path. When the window is closed without
// endProgram, the shutdown is done here.
bool frmWizard::onQueryUnload(UnloadMode) {
    if (!m_ended) {
        m_ended = true;
        // A failure to enable Project's window, which may be gone by now, is swallowed so that
        // ShutDown still runs.
        try {
            modReqMSPrj::EnableMSProjectWindow(true);
        } catch (const std::exception&) {
        }
        modReqMSPrj::ShutDown();
    }
    return true;
}

void frmWizard::processEvents() { QCoreApplication::processEvents(); }

// WizardWindow.

QString frmWizard::txtLocation() const { return m_txtLocation->text(); }
QString frmWizard::locationPath() const { return m_txtLocation->property("path").toString(); }

// Keeps two forms of the path: the property holds it as given for locationPath(), and the box
// shows it in capitals. For c:\data\plan, txtLocation() returns C:\DATA\PLAN and locationPath()
// the original.
void frmWizard::setLocation(const QString& path) {
    m_txtLocation->setProperty("path", path);
    m_txtLocation->setText(path.toUpper());
}

QString frmWizard::txtProjectName() const { return m_txtProjectName->text(); }
void frmWizard::setProjectName(const QString& fullName) { m_txtProjectName->setText(fullName); }

void frmWizard::clearReqTypes() { m_listReqtype->clear(); }

void frmWizard::addReqType(const QString& text, int32_t typeKey) {
    // The row is taken from addItem, so the key lands on this entry wherever the list puts it.
    const int row = m_listReqtype->addItem(text);
    m_listReqtype->setItemData(row, typeKey);
}

void frmWizard::refreshReqTree() { m_lReqlist->update(); }

void frmWizard::setControlVisible(TaskStepControl control, bool visible) {
    // Indexed by TaskStepControl without a range check, so the order here must match the
    // enumerators; setControlEnabled holds the same table and has to change with it.
    QWidget* widgets[] = {m_cmbOutlineLevel, m_lblOL1, m_lblOL2, m_Text1, m_Label6, m_lTaskList, m_cmdRefresh, m_Command1};
    widgets[int(control)]->setVisible(visible);
}

void frmWizard::setControlEnabled(TaskStepControl control, bool enabled) {
    QWidget* widgets[] = {m_cmbOutlineLevel, m_lblOL1, m_lblOL2, m_Text1, m_Label6, m_lTaskList, m_cmdRefresh, m_Command1};
    widgets[int(control)]->setEnabled(enabled);
}

// Works on a copy of the list's palette. A system colour becomes the palette's Button for the
// background and WindowText for the text; other values are decoded by colourOf.
void frmWizard::setTaskListColours(uint32_t back, uint32_t text) {
    QPalette palette = m_lTaskList->palette();
    palette.setColor(QPalette::Base, colourOf(back, palette.color(QPalette::Button)));
    palette.setColor(QPalette::Text, colourOf(text, palette.color(QPalette::WindowText)));
    m_lTaskList->setPalette(palette);
}

QString frmWizard::cmbOutlineLevelText() const { return m_cmbOutlineLevel->text(); }

void frmWizard::setReport(const QString& text) { m_txtReport->setText(text); }
QString frmWizard::report() const { return m_txtReport->text(); }

QList<int32_t> frmWizard::selectedTraceRows() const {
    QList<int32_t> rows;
    for (const int row : m_lTrace->selectedRows())
        rows.append(row);
    return rows;
}

// Empties the rows and the list together, since a row number is used as the index into both.
void frmWizard::clearTrace() {
    m_traceRows.clear();
    m_lTrace->clear();
}

// Rebuilds the list so that list row i shows table row i, which lets a selected row number be
// looked up in the table. Redraw is off meanwhile, so the rows are not painted one by one.
void frmWizard::showTraceRows() {
    m_lTrace->setRedraw(false);
    m_lTrace->clear();
    for (int32_t i = 0; i < m_traceRows.itemCount(); ++i) {
        const TraceRow& row = m_traceRows.rowAt(i);
        // Appended first, because indent and state image are set by row number and row i has to
        // exist.
        m_lTrace->addItem(row.Key, row.Text, rowImage(row));
        m_lTrace->setIndent(i, m_traceRows.indentLevel(i));
        m_lTrace->setStateImage(i, m_traceRows.stateImageAt(i));
    }
    m_lTrace->setRedraw(true);
}

void frmWizard::setStepCaption(int32_t index, const QString& caption) { m_steps->at(index)->setCaption(caption); }

int32_t frmWizard::messageBox(const QString& text, int32_t style, const QString& caption) {
    // The qualified name matters: without it the call would find this method again and never end.
    return ui::Form::messageBox(text, style, caption);
}

int32_t frmWizard::customMessageBox(const QString& text, const QString& caption, bool& applyToAll) {
    frmCustomMsgBox box(text, caption, this);
    box.showModal();
    applyToAll = box.m_bApplyAll;
    // An action left at 0 is answered as kCustomSkipAll, so the caller gets a definite choice in
    // each case.
    return box.m_IUsrAction ? box.m_IUsrAction : mdlMain::kCustomSkipAll;
}

// Both strings go in as the starting values and come back as the dialog holds them, also when the
// login failed; the result alone tells whether it succeeded.
bool frmWizard::runLogin(QString& userName, QString& password) {
    frmLogin dialog(this);
    dialog.prefill(userName, password);
    dialog.showModal();
    userName = dialog.userName();
    password = dialog.password();
    return dialog.m_bLoginSucceeded;
}

ProgressLog& frmWizard::log() {
    if (!m_log)
        m_log = std::make_unique<clsLog>();
    return *m_log;
}

}  // namespace msprojectwiz
