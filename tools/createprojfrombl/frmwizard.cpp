/*
 * Builds the wizard's whole window once and then moves between steps by sliding frames in and out
 * of view. m_info is the shared state: ShowStep fills a step's controls from it, and CompleteStep
 * writes them back and validates them when Next is pressed. cmdNav_Click drives both, with the
 * administrator check between the first two steps. UpdateNavButtons records the current step and
 * decides which buttons work. The last step's timer starts ExecuteActions, which runs the creation
 * on this thread and pumps events as it goes, so closing and stopping have to ask runHoldsProject
 * first.
 */
#include "frmwizard.h"

#include "frmlogin.h"
#include "programservices.h"
#include "regutil.h"
#include "wizardtexts.h"

#include "repository/productdialogs/databaseconfigdialog.h"
#include "xml/document.h"
#include "xml/htmltablewriter.h"
#include "xml/namednodemap.h"
#include "xml/nodelist.h"

#include "ui/browserview.h"
#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/commondialog.h"
#include "ui/controlarray.h"
#include "ui/flexgrid.h"
#include "ui/folderpickerservice.h"
#include "ui/frame.h"
#include "ui/helpservice.h"
#include "ui/label.h"
#include "ui/richtextbox.h"
#include "ui/services.h"
#include "ui/textbox.h"
#include "win/codepage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QTimer>

namespace createprojfrombl {
namespace {

using wizardtexts::tagged;
using wizardtexts::text;

constexpr double kWidth = 8280;
constexpr double kHeight = 4650;
constexpr double kHeaderHeight = 735;
constexpr double kNavHeight = 570;
// What the header and the button strip leave for a step: 4650 - 735 - 570 = 3345.
constexpr double kStepHeight = kHeight - kHeaderHeight - kNavHeight;
// Frames of inactive steps are parked here, left of the window, instead of being made invisible.
constexpr double kHiddenLeft = -10000;
constexpr double kButtonWidth = 1092;
constexpr double kButtonHeight = 345;
constexpr double kButtonTop = 135;
// Both arrays are indexed by NavButton, so their order must follow that enum; Next, index 2, gets
// left 4740 and text 103.
constexpr double kNavLeft[] = {7080, 3600, 4740, 5880};  // Help, Back, Next, Cancel
constexpr int32_t kNavTags[] = {100, 102, 103, 101};
constexpr int32_t kTitle = 200;
constexpr int32_t kNextText = 103;
constexpr int32_t kFinishText = 105;
constexpr int32_t kBaselineBrowseTitle = 1100;
constexpr int32_t kProjectBrowseTitle = 2200;
constexpr int32_t kLocateTitle = 4100;
constexpr int32_t kNotAProjectFile = 4101;
constexpr int32_t kNotTheProject = 4102;
constexpr int32_t kProjectColumn = 4003;
constexpr int32_t kPrefixColumn = 4004;
constexpr int32_t kLocationColumn = 4005;
constexpr int32_t kExternalTable = 4002;
constexpr int32_t kNotLocated = 5400;
constexpr int32_t kLoginCaption = 20010;
constexpr int32_t kStillRunning = 20117;
constexpr int kLocationCol = 2;
constexpr int kRunDelayMs = 100;
// The results box takes the run's lines and is laid out and painted at most this often.
constexpr qint64 kEventsEveryMs = 100;
constexpr int32_t kCreatedInfo = 6004;
constexpr int32_t kNotCreatedInfo = 6005;
constexpr int kKeyF1 = 112;
constexpr int kInformation = 64;
constexpr int kYesNoQuestion = 4 + 32;
constexpr int kYes = 6;
constexpr int kHelpQuit = 2;
constexpr qint32 kMustExistNoReadOnly = 0x1000 | 0x4;
constexpr int32_t kCancelled = 32755;
const QColor kFactBackground(0xE0, 0xE0, 0xE0);
const auto kHelpTopic = "com.kordan.veltra.help/administering/projects/baselines/t_creating_proj_from_proj_baseline.html";

}  // namespace

// m_info receives the wizard itself as its WizardPrompts, so its messages and questions come back
// through showMessage and askYesNo.
frmWizard::frmWizard(com::Ptr<repository::Application> application, std::optional<modWizard::DriverList> drivers, bool skipDocuments,
                     ConfigDialog configDialog, QWidget* parent)
    : Form(QStringLiteral("frmWizard"), parent), m_application(std::move(application)), m_drivers(std::move(drivers)),
      m_configDialog(std::move(configDialog)), m_info(*this),
      m_newProject(repository::NewProjectServices().NewProjectSettings()), m_login(std::make_unique<frmLogin>(this)) {
    // A caller may pass its own configuration dialog; an empty function falls back to the
    // repository's dialog.
    if (!m_configDialog)
        m_configDialog = [](qint32 owner, repository::NewProjectSettings& settings) {
            return repository::DatabaseConfigDialog().Show(owner, settings);
        };
    m_info.skipDocuments = skipDocuments;
    // The check calls this when it needs a typed login. The caption and the hidden database set
    // are set on each call, after load. A dialog not closed with OK gives nullopt, which keeps a
    // cancelled login apart from one with empty fields.
    m_adminCheck = std::make_unique<AdminLoginCheck>(m_info, [this]() -> std::optional<TypedLogin> {
        m_login->load();
        m_login->setCaption(text(kLoginCaption));
        m_login->hideDatabaseSet();
        if (!m_login->ask())
            return std::nullopt;
        return TypedLogin{m_login->UID(), m_login->PWD()};
    });
    build();
    // Created after build, so that Stop finds the window complete. The member is also declared
    // after m_run and m_info, so it is destroyed before them and its callback goes first.
    m_stopSignals = std::make_unique<StopSignals>([this] { Stop(); });
}

// Defined here because the header only forward-declares frmLogin, and unique_ptr needs the
// complete type to delete it.
frmWizard::~frmWizard() = default;

// Creates the header, the step frames, the button strip and the run timer. Visible texts are not
// set here: tagged marks a control with a text number, and onLoad's localize call comes later.
void frmWizard::build() {
    setDesignSize(kWidth, kHeight);
    setBorderStyle(BorderStyle::FixedSingle);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // onKeyDown needs this to see F1 while a control inside the form has the focus.
    setKeyPreview(true);
    tagged(this, kTitle);

    auto* header = add<ui::Frame>(QStringLiteral("FraMessage"), {0, 0, kWidth, kHeaderHeight});
    header->setBorder(false);
    header->setAutoFillBackground(true);
    QPalette white = header->palette();
    white.setColor(QPalette::Window, Qt::white);
    header->setPalette(white);
    m_stepTitle = add<ui::Label>(QStringLiteral("lblStep"), {240, 90, 6600, 255}, header);
    QFont bold = m_stepTitle->font();
    bold.setBold(true);
    m_stepTitle->setFont(bold);
    m_stepInfo = add<ui::Label>(QStringLiteral("lblStepInfo"), {480, 360, 6840, 375}, header);
    m_stepInfo->setWordWrap(true);

    // The array starts with element 0; the loop loads the other five. Every frame starts parked
    // and disabled but visible, so ShowStep only has to change position and enabled state.
    m_frames = &addArray<ui::Frame>(QStringLiteral("fraStep"), {kHiddenLeft, kHeaderHeight, kWidth, kStepHeight});
    for (int i = 0; i < kSteps; ++i) {
        ui::Frame* frame = i == 0 ? m_frames->at(0) : m_frames->load(i);
        ui::Control::setGeometry(frame, {kHiddenLeft, kHeaderHeight, kWidth, kStepHeight});
        frame->setBorder(false);
        frame->setEnabled(false);
        frame->setVisible(true);
    }
    buildSteps();

    add<ui::Frame>(QStringLiteral("Frame2"), {0, kHeight - kNavHeight - 30, kWidth, 30});
    auto* strip = add<ui::Frame>(QStringLiteral("picNav"), {0, kHeight - kNavHeight, kWidth, kNavHeight});
    strip->setBorder(false);
    m_nav = &addArray<ui::CommandButton>(QStringLiteral("cmdNav"), {kNavLeft[0], kButtonTop, kButtonWidth, kButtonHeight}, strip);
    for (int i = 0; i < 4; ++i) {
        ui::CommandButton* button = i == 0 ? m_nav->at(0) : m_nav->load(i);
        button->setParent(strip);
        ui::Control::setGeometry(button, {kNavLeft[i], kButtonTop, kButtonWidth, kButtonHeight});
        button->setVisible(true);
        tagged(button, kNavTags[i]);
        // i is captured by value, as the lambda outlives the loop; it arrives in cmdNav_Click as a
        // NavButton.
        connect(button, &ui::CommandButton::clicked, this, [this, i] { cmdNav_Click(i); });
    }
    setCancelButton(m_nav->at(kCancel));

    m_timer = new QTimer(this);
    // Single shot, so that one start in ShowStep gives one call of ExecuteActions.
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { ExecuteActions(); });
}

void frmWizard::buildSteps() {
    // Step 0: the baseline.
    ui::Frame* baseline = m_frames->at(0);
    tagged(add<ui::Label>(QStringLiteral("Label9"), {240, 120, 6000, 255}, baseline), 1002);
    m_blLoc = add<ui::TextBox>(QStringLiteral("txtBLLoc"), {240, 390, 6480, 315}, baseline);
    m_blLoc->setLocked(true);
    auto* blBrowse = tagged(add<ui::CommandButton>(QStringLiteral("cmdBLBrowse"), {6840, 390, 1200, 315}, baseline), 1003);
    // Makes one label and read-only box pair for a baseline fact. The label sits 30 units lower
    // than its box, for example 870 beside a box at 840.
    const auto fact = [&](const char* labelName, const char* boxName, double top, double height, int32_t tag, bool multi) {
        tagged(add<ui::Label>(QString::fromLatin1(labelName), {240, top + 30, 1560, 255}, baseline), tag);
        auto* box = multi ? add<ui::TextBox>(QString::fromLatin1(boxName), {1860, top, 6180, height}, baseline, true, ui::TextBox::ScrollBars::Vertical)
                          : add<ui::TextBox>(QString::fromLatin1(boxName), {1860, top, 6180, height}, baseline);
        box->setLocked(true);
        return box;
    };
    m_blLabel = fact("lblBLLabel", "txtBLLabel", 840, 315, 1005, false);
    m_blTimeStamp = fact("lbBLTimeStamp", "txtBLTimeStamp", 1215, 315, 1006, false);
    m_blDesc = fact("lblDesc", "txtBLDesc", 1590, 630, 1007, true);
    m_blOptions = fact("lblBLIncOptions", "txtBLIncOptions", 2280, 315, 1008, false);
    connect(blBrowse, &ui::CommandButton::clicked, this, [this] {
        const QString folder =
            ui::Services::current().folderPicker().choose({text(kBaselineBrowseTitle), m_blLoc->text(), hwnd()});
        // The path box changes only for a non-blank folder that ValidateBLProj accepts. The facts
        // and the buttons are refreshed in either case, because they read m_info and not the box.
        if (!folder.trimmed().isEmpty() && m_info.ValidateBLProj(folder))
            m_blLoc->setText(folder);
        ShowBaselineInfo();
        UpdateNavButtons(m_step);
    });

    // Step 1: the new project.
    ui::Frame* project = m_frames->at(1);
    tagged(add<ui::Label>(QStringLiteral("Label1"), {240, 150, 1560, 255}, project), 2002);
    m_projName = add<ui::TextBox>(QStringLiteral("txtProjName"), {1860, 120, 4860, 315}, project);
    tagged(add<ui::Label>(QStringLiteral("Label2"), {240, 555, 1560, 255}, project), 2003);
    m_projLoc = add<ui::TextBox>(QStringLiteral("txtProjLoc"), {1860, 525, 4860, 315}, project);
    auto* projBrowse = tagged(add<ui::CommandButton>(QStringLiteral("cmdProjBrowse"), {6840, 525, 1200, 315}, project), 2006);
    tagged(add<ui::Label>(QStringLiteral("Label3"), {240, 960, 1560, 255}, project), 2004);
    m_dbType = add<ui::ComboBox>(QStringLiteral("cboDBType"), {1860, 930, 4860, 315}, project, ui::ComboBox::Style::DropDownList);
    m_dbConfig = tagged(add<ui::CommandButton>(QStringLiteral("cmdDBConfig"), {6840, 930, 1200, 315}, project), 2007);
    m_dbConfig->setEnabled(false);
    tagged(add<ui::Label>(QStringLiteral("Label4"), {240, 1365, 1560, 255}, project), 2005);
    m_projDesc = add<ui::TextBox>(QStringLiteral("txtProjDesc"), {1860, 1335, 6180, 1200}, project, true, ui::TextBox::ScrollBars::Vertical);
    connect(m_projName, &ui::TextBox::changed, this, [this] { UpdateNavButtons(m_step); });
    connect(projBrowse, &ui::CommandButton::clicked, this, [this] {
        m_projLoc->setText(ui::Services::current().folderPicker().choose({text(kProjectBrowseTitle), m_info.VLSFolder, hwnd()}));
        UpdateNavButtons(m_step);
    });
    connect(m_dbType, &ui::ComboBox::click, this, [this] {
        // The button is off only for an entry whose item data is 1. With no selection the index is
        // -1, and testing that first keeps itemData from being asked for row -1.
        m_dbConfig->setEnabled(m_dbType->listIndex() < 0 || m_dbType->itemData(m_dbType->listIndex()) != 1);
        QCoreApplication::processEvents();
    });
    connect(m_dbConfig, &ui::CommandButton::clicked, this, [this] {
        // The type and driver must be in the settings before the dialog opens on them. It works on
        // the same object that ValidateVLSSettings and later CreationRun receive.
        m_newProject->DatabaseType = m_dbType->text();
        m_newProject->databaseSettings().DriverName = selectedDriver();
        m_configDialog(hwnd(), *m_newProject);
    });
    // Without a driver list the box gets no entries here, and selectedDriver returns an empty
    // string.
    if (m_drivers)
        for (const auto& [name, driver] : *m_drivers)
            m_dbType->addItem(name);
    m_dbType->setListIndex(0);

    // Step 2: the options.
    ui::Frame* options = m_frames->at(2);
    m_traces = tagged(add<ui::CheckBox>(QStringLiteral("chkTraces"), {480, 240, 6000, 315}, options), 3002);
    m_extTraces = tagged(add<ui::CheckBox>(QStringLiteral("chkExtTraces"), {840, 600, 5640, 315}, options), 3003);
    m_history = tagged(add<ui::CheckBox>(QStringLiteral("chkHistory"), {480, 960, 6000, 315}, options), 3004);
    m_discussions = tagged(add<ui::CheckBox>(QStringLiteral("chkDisc"), {480, 1320, 6000, 315}, options), 3005);
    connect(m_traces, &ui::CheckBox::click, this, [this] { UpdateExtTracesOption(); });

    // Step 3: the external projects.
    m_grid = add<ui::FlexGrid>(QStringLiteral("fgExtProjects"), {240, 120, 7800, 2640}, m_frames->at(3));
    m_grid->setCols(3);
    // Row 0 is the fixed heading row, so external projects start at row 1.
    m_grid->setRows(1);
    m_grid->setFixedRows(1);
    m_grid->setFixedCols(0);
    m_grid->setEditable(true);
    const int32_t columns[] = {kProjectColumn, kPrefixColumn, kLocationColumn};
    const double widths[] = {2400, 1200, 3900};
    for (int c = 0; c < 3; ++c) {
        m_grid->setTextMatrix(0, c, text(columns[c]));
        m_grid->setColWidth(c, widths[c]);
    }
    // The "..." list gives the location cells a button, whose press arrives in cellButtonClick
    // below.
    m_grid->setColComboList(kLocationCol, QStringLiteral("..."));
    // A step must not be left in the middle of a cell edit, so the three buttons that could do so
    // are disabled as it begins.
    connect(m_grid, &ui::FlexGrid::startEdit, this, [this](int, int, bool&) {
        for (const int b : {kBack, kNext, kCancel})
            m_nav->at(b)->setEnabled(false);
    });
    connect(m_grid, &ui::FlexGrid::afterEdit, this, [this](int, int) {
        m_nav->at(kBack)->setEnabled(true);
        m_nav->at(kCancel)->setEnabled(true);
    });
    connect(m_grid, &ui::FlexGrid::cellButtonClick, this, [this](int row, int col) {
        if (col != kLocationCol)
            return;
        QString file = m_grid->textMatrix(row, col);
        if (GetHelpFile(file)) {
            m_grid->setTextMatrix(row, col, file);
            // Row data holds the record's position plus one: 3 means colExtProjs[2]. A row without
            // data converts to 0, gives index -1 and is passed over by the range test.
            const qsizetype index = m_grid->rowData(row).toInt() - 1;
            if (index >= 0 && index < m_info.colExtProjs.size())
                m_info.colExtProjs[index].Loc = file;
        }
    });
    // Kept by name only; GetHelpFile looks it up again under this name.
    addComponent<ui::CommonDialog>(QStringLiteral("CommonDialog1"));

    // Steps 4 and 5: the review page and the results.
    m_review = add<ui::BrowserView>(QStringLiteral("webReview"), {240, 120, 7800, 2640}, m_frames->at(4));
    m_results = add<ui::RichTextBox>(QStringLiteral("txtResults"), {240, 120, 7800, 2640}, m_frames->at(5));
    m_results->setLocked(true);
    // The box lays out each of the run's lines as it comes; shaping them, which the program's texts
    // do not need, was a third of that.
    QFont resultsFont = m_results->font();
    resultsFont.setStyleStrategy(QFont::PreferNoShaping);
    m_results->setFont(resultsFont);
}

// Finds the driver for the database type shown in the box by comparing names; with no list or no
// matching name the result is empty.
QString frmWizard::selectedDriver() const {
    if (m_drivers)
        for (const auto& [name, driver] : *m_drivers)
            if (name == m_dbType->text())
                return driver;
    return {};
}

void frmWizard::onLoad() {
    wizardtexts::localize(*this);
    wizardtexts::centre(*this);
    ShowStep(0);
}

// Loads the step's controls from m_info, then brings its frame in. Back does not call
// CompleteStep, so ticks changed on the options step and left with Back are replaced by the stored
// values on the next visit.
void frmWizard::ShowStep(int step) {
    if (step == 0)
        for (ui::TextBox* box : {m_blLoc, m_blLabel, m_blTimeStamp, m_blDesc, m_blOptions}) {
            // The box's inner editor carries its own palette, so the grey has to be set on both.
            QPalette grey = box->palette();
            grey.setColor(QPalette::Base, kFactBackground);
            box->setPalette(grey);
            if (QWidget* editor = box->editor())
                editor->setPalette(grey);
        }
    switch (step) {
    case 0:
        m_blLoc->setText(m_info.BLXMLLoc());
        break;
    case 1:
        m_projName->setText(m_info.VLSName);
        m_projLoc->setText(m_info.VLSFolder);
        m_projDesc->setText(m_info.VLSDesc);
        break;
    case 2:
        m_traces->setEnabled(m_info.isBLXMLContainsTraces);
        m_extTraces->setEnabled(m_info.isBLXMLContainsExtTraces);
        m_discussions->setEnabled(m_info.isBLXMLContainsDisc);
        m_history->setEnabled(m_info.isBLXMLContainsHist);
        m_traces->setValue(m_info.CreateTraces() ? 1 : 0);
        m_extTraces->setValue(m_info.CreateExtTraces ? 1 : 0);
        m_discussions->setValue(m_info.CreateDisc() ? 1 : 0);
        m_history->setValue(m_info.CreateHist() ? 1 : 0);
        // Comes after the values are set: it narrows the enabled state given above by also
        // requiring the traces box to be ticked.
        UpdateExtTracesOption();
        break;
    case 3:
        UpdateExtProjFlexGrid();
        break;
    case 4:
        // The page must be written first, since this call also sets the ReviewHTMLLoc that the
        // view then opens.
        CreateReviewHTML();
        m_review->navigate(m_info.ReviewHTMLLoc);
        break;
    case 5:
        // Starting the run through the timer lets this method finish first, so the results step is
        // in place before ExecuteActions occupies the thread.
        m_timer->start(kRunDelayMs);
        break;
    default:
        break;
    }
    for (int i = 0; i < kSteps; ++i) {
        ui::Frame* frame = m_frames->at(i);
        frame->setEnabled(i == step);
        // Just the current step's frame gets left 0; the others go back to -10000 and stay
        // disabled.
        ui::Control::setGeometry(frame, {i == step ? 0 : kHiddenLeft, kHeaderHeight, kWidth, kStepHeight});
    }
    setCaption(text(kTitle));
    // Title and explanation numbers follow from the step: step 3 uses texts 4000 and 4001.
    m_stepTitle->setCaption(text(step * 1000 + 1000));
    m_stepInfo->setCaption(text(step * 1000 + 1001));
    UpdateNavButtons(step);
    // Lets the new step paint before the caller goes on.
    QCoreApplication::processEvents();
}

// Makes step the current one, then sets the buttons from scratch: all visible and enabled first,
// then the step's exceptions. Callers also use it with m_step to undo the disabling done in
// cmdNav_Click.
void frmWizard::UpdateNavButtons(int step) {
    m_step = step;
    for (int i = 0; i < 4; ++i) {
        m_nav->at(i)->setVisible(true);
        m_nav->at(i)->setEnabled(true);
    }
    m_nav->at(kNext)->setCaption(text(kNextText));
    switch (step) {
    case 0:
        m_nav->at(kBack)->setVisible(false);
        m_nav->at(kBack)->setEnabled(false);
        m_nav->at(kNext)->setEnabled(m_info.isXMLValid());
        break;
    case 1:
        // Both the name and the location must be filled in; deeper checks wait for
        // ValidateVLSSettings in CompleteStep.
        m_nav->at(kNext)->setEnabled(!m_projName->text().isEmpty() && !m_projLoc->text().isEmpty());
        break;
    case 5:
        m_nav->at(kBack)->setVisible(false);
        m_nav->at(kCancel)->setVisible(false);
        m_nav->at(kNext)->setCaption(text(kFinishText));
        // Next now reads as the finish button and stays disabled until ExecuteActions has set
        // m_runFinished. With Back and Cancel hidden, it is the one way forward from here.
        m_nav->at(kNext)->setEnabled(m_runFinished);
        break;
    default:
        break;
    }
    // A disabled Next is not made the default button.
    if (m_nav->at(kNext)->isEnabled())
        setDefaultButton(m_nav->at(kNext));
}

void frmWizard::Help() {
    ui::Services::current().help().showTopic(QString::fromLatin1(kHelpTopic), hwnd());
    // Remembered so that onUnload closes the help viewer only if help was asked for.
    m_helpShown = true;
    UpdateNavButtons(m_step);
}

// Handles a press of any navigation button. Every path that keeps the window open goes through
// UpdateNavButtons, directly or by way of ShowStep or Help, which turns the buttons disabled here
// back on as the step allows.
void frmWizard::cmdNav_Click(int index) {
    setMousePointer(ui::MousePointer::Hourglass);
    // Disabled before events are pumped, so a second click already waiting in the queue cannot
    // start Next or Cancel again.
    m_nav->at(kNext)->setEnabled(false);
    m_nav->at(kCancel)->setEnabled(false);
    QCoreApplication::processEvents();
    switch (index) {
    case kHelp:
        Help();
        break;
    case kBack:
        ShowStep(m_step - 1);
        break;
    case kNext:
        // A step that fails its checks stays on screen with its buttons restored.
        if (!CompleteStep()) {
            UpdateNavButtons(m_step);
        } else if (m_step == 0) {
            // The new project step opens only after the login check passes. The credentials it
            // gathers are used again in ExecuteActions.
            if (m_adminCheck->CheckAdminLogin())
                ShowStep(1);
            else
                UpdateNavButtons(m_step);
        } else if (m_step == 5) {
            // Returns at once, since the pointer reset below is meant for a window that stays.
            unload();
            return;
        } else {
            ShowStep(m_step + 1);
        }
        break;
    case kCancel:
        unload();
        return;
    default:
        break;
    }
    setMousePointer(ui::MousePointer::Default);
}

bool frmWizard::onKeyDown(int keyCode, int) {
    if (keyCode != kKeyF1)
        return false;
    Help();
    return true;
}

// Stores the current step's controls in m_info; false keeps the wizard on the step. Steps 0, 4 and
// 5 have nothing to store: the baseline is taken over when its folder is chosen.
bool frmWizard::CompleteStep() {
    switch (m_step) {
    case 1:
        m_info.VLSName = m_projName->text();
        m_info.VLSFolder = m_projLoc->text();
        // No selection is stored as type 0.
        m_info.VLSDBType = m_dbType->listIndex() < 0 ? 0 : m_dbType->itemData(m_dbType->listIndex());
        m_info.VLSDesc = m_projDesc->text();
        return m_info.ValidateVLSSettings(*m_newProject, m_dbType->text(), selectedDriver());
    case 2:
        // Only the value 1 counts as ticked.
        m_info.setCreateTraces(m_traces->value() == 1);
        m_info.CreateExtTraces = m_extTraces->value() == 1;
        m_info.setCreateDisc(m_discussions->value() == 1);
        m_info.setCreateHist(m_history->value() == 1);
        return true;
    case 3:
        return SaveExtProjLocations();
    default:
        return true;
    }
}

// Without a valid baseline all four boxes are emptied, so facts of an earlier choice do not
// linger.
void frmWizard::ShowBaselineInfo() {
    const bool valid = m_info.isXMLValid();
    m_blLabel->setText(valid ? m_info.BLXMLLabel() : QString());
    m_blTimeStamp->setText(valid ? m_info.BLXMLTimestamp : QString());
    m_blDesc->setText(valid ? m_info.BLXMLDesc() : QString());
    m_blOptions->setText(valid ? m_info.BLXMLOptionsList() : QString());
}

// External traces can be chosen only together with traces and only if the baseline has them. The
// tick itself is left alone: clearing traces greys this box without unticking it.
void frmWizard::UpdateExtTracesOption() {
    m_extTraces->setEnabled(m_traces->value() == 1 && m_info.isBLXMLContainsExtTraces);
}

void frmWizard::UpdateExtProjFlexGrid() {
    // Drops everything but the heading row, so that a return to this step does not add the records
    // twice.
    m_grid->setRows(1);
    for (qsizetype i = 0; i < m_info.colExtProjs.size(); ++i) {
        const clsExtProjInfo& record = m_info.colExtProjs[i];
        const int row = m_grid->rows();
        m_grid->setRows(row + 1);
        // One-based, so that 0 can mean a row without a record; the readers subtract one.
        m_grid->setRowData(row, int(i + 1));
        m_grid->setTextMatrix(row, 0, record.Name);
        m_grid->setTextMatrix(row, 1, record.Prefix);
        m_grid->setTextMatrix(row, kLocationCol, record.Loc);
    }
}

// Lets the user pick a project file. fileName is the proposal going in and the choice coming out;
// it keeps its value when the result is false.
bool frmWizard::GetHelpFile(QString& fileName) {
    auto* dialog = control<ui::CommonDialog>(QStringLiteral("CommonDialog1"));
    bool chosen = false;
    try {
        // Makes Cancel in the dialog arrive as an error, which the handler tells from real
        // failures by its number and passes over silently.
        dialog->setCancelError(true);
        dialog->setDialogTitle(text(kLocateTitle));
        dialog->setFilter(QStringLiteral("All Files (*.*)|*.*|VLS File(*.vls)|*.vls"));
        // Filters count from 1, so this preselects the *.vls entry, the second pair.
        dialog->setFilterIndex(2);
        dialog->setFileName(fileName);
        dialog->setFlags(kMustExistNoReadOnly);
        dialog->showOpen();
        fileName = dialog->fileName().trimmed();
        chosen = true;
    } catch (const com::Error& error) {
        if (error.number() != kCancelled)
            m_info.showError(QStringLiteral("GetHelpFile"), error, error.description());
    }
    // Runs after a choice, a cancel or an error alike, bringing back buttons that a started cell
    // edit had disabled.
    UpdateNavButtons(m_step);
    return chosen;
}

// Checks the rows in order and stops at the first refused location. Rows before it have already
// been stored in m_info by then.
bool frmWizard::SaveExtProjLocations() {
    for (int row = 1; row < m_grid->rows(); ++row) {
        const qsizetype index = m_grid->rowData(row).toInt() - 1;
        if (index < 0 || index >= m_info.colExtProjs.size())
            continue;
        const QString location = m_grid->textMatrix(row, kLocationCol);
        if (!validateExtProjectLoc(m_info.colExtProjs[index], location))
            return false;
        m_info.colExtProjs[index].Loc = location;
    }
    return true;
}

// Decides whether location is the external project that record names, and whether that project is
// waiting for the baselined one. An empty location is accepted: the project simply stays
// unlocated, as the review page then says. Each refusal shows its own message.
bool frmWizard::validateExtProjectLoc(const clsExtProjInfo& record, const QString& location) {
    if (location.isEmpty())
        return true;
    const QString source = QStringLiteral("frmWizard.validateExtProjectLoc");
    // Upper-casing first makes the test ignore case, so demo.vls and DEMO.VLS both pass.
    if (!location.toUpper().contains(QStringLiteral(".VLS"))) {
        m_info.showError(source, text(kNotAProjectFile, {location}));
        return false;
    }
    const auto refuse = [&] {
        m_info.showError(source, text(kNotTheProject, {location, record.Name}));
        return false;
    };
    // The list lies beside the chosen file: /work/Demo/demo.vls leads to
    // /work/Demo/UnResExtProjs.xml. Without it nothing shows what the project waits for, so the
    // location is refused.
    const QString list = QFileInfo(location).dir().filePath(QStringLiteral("UnResExtProjs.xml"));
    if (!QFileInfo::exists(list))
        return refuse();
    auto document = com::makeObject<xml::Document>();
    document->load(com::Variant(list));
    const com::Ptr<xml::Node> root = document->documentElement();
    const com::Ptr<xml::NamedNodeMap> attributes = root ? root->attributes() : nullptr;
    // The project is identified by the root's first attribute, taken by position and not by name,
    // so attribute order in the list matters. A document without a root or without attributes is
    // refused here too.
    if (!attributes || attributes->length() == 0 || attributes->item(0)->text() != record.GUID)
        return refuse();
    const com::Ptr<xml::NodeList> waiting = document->getElementsByTagName(QStringLiteral("ExternalProject"));
    // One entry with the baselined project's GUID is enough; an empty list falls through to the
    // refusal.
    for (int32_t i = 0; i < waiting->length(); ++i)
        if (waiting->item(i)->getAttribute(QStringLiteral("GUID")).toString() == m_info.BaselinedProjectGUID())
            return true;
    return refuse();
}

// What the baseline lacks is reported as not held, whatever was chosen: (false, true) gives 5305,
// (true, true) 5306 and (true, false) 5307.
QString frmWizard::GetOptionReviewText(bool held, bool chosen) const {
    constexpr int32_t kNotHeld = 5305;
    constexpr int32_t kChosen = 5306;
    constexpr int32_t kNotChosen = 5307;
    return text(!held ? kNotHeld : chosen ? kChosen : kNotChosen);
}

// Writes the settings gathered so far as four tables: baseline, new project, options and external
// projects. It reads m_info alone, so each earlier step must have been stored by CompleteStep.
bool frmWizard::CreateReviewHTML() {
    m_info.ReviewHTMLLoc = m_info.GetReportFileName(false);
    xml::HtmlTableWriter tables[4];
    tables[0].setCaption(text(5100));
    const std::pair<int32_t, QString> baseline[] = {{5101, m_info.BLXMLLoc()}, {5102, m_info.BLXMLLabel()}, {5103, m_info.BLXMLTimestamp},
                                                   {5104, m_info.BLXMLDesc()}, {5105, m_info.BLXMLOptionsList()}};
    for (const auto& [label, value] : baseline)
        tables[0].addRow({text(label), value});
    tables[1].setCaption(text(5200));
    for (const auto& [label, value] : {std::pair{5201, m_info.VLSName}, std::pair{5202, m_info.VLSFolder}, std::pair{5203, m_info.VLSDesc}})
        tables[1].addRow({text(label), value});
    tables[2].setCaption(text(5300));
    // The trace import writes the baseline's traces (and parks the external ones) whatever the
    // trace options: the page says what the run does.
    tables[2].addRow({text(5301), GetOptionReviewText(m_info.isBLXMLContainsTraces, true)});
    tables[2].addRow({text(5302), GetOptionReviewText(m_info.isBLXMLContainsExtTraces, true)});
    tables[2].addRow({text(5303), GetOptionReviewText(m_info.isBLXMLContainsHist, m_info.CreateHist())});
    tables[2].addRow({text(5304), GetOptionReviewText(m_info.isBLXMLContainsDisc, m_info.CreateDisc())});
    tables[3].setCaption(text(kExternalTable));
    tables[3].addRow({text(kProjectColumn), text(kPrefixColumn), text(kLocationColumn)});
    for (const clsExtProjInfo& record : m_info.colExtProjs)
        tables[3].addRow({record.Name, record.Prefix, record.Loc.isEmpty() ? text(kNotLocated) : record.Loc});
    QString page = QStringLiteral("<p>");
    for (int i = 0; i < 4; ++i)
        page += tables[i].outerHtml() + QStringLiteral("<br>") + (i < 3 ? QStringLiteral("<p>") : QString());
    // QFile does not create missing folders, so the report's folder has to exist before the open.
    QDir().mkpath(QFileInfo(m_info.ReviewHTMLLoc).absolutePath());
    QFile file(m_info.ReviewHTMLLoc);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_info.showError(QStringLiteral("frmWizard.CreateReviewHTML"), file.errorString());
        return false;
    }
    file.write(win::toAnsi(page));
    return true;
}

void frmWizard::ExecuteActions() {
    // The run happens once.
    m_timer->stop();
    // m_run is never reset, so its presence marks a run that has started or ended; a second call
    // leaves here.
    if (m_run)
        return;
    m_nav->at(kNext)->setEnabled(false);
    // From this assignment until m_runFinished is set, runHoldsProject is true: onQueryUnload
    // refuses to close and Stop only passes on a request.
    m_run = std::make_unique<CreationRun>(m_info, *m_newProject, m_application);
    // An invalid timer makes the first line appear at once.
    m_sinceEvents.invalidate();
    // Blank lines are dropped; the others collect until 100 ms have passed since the last update.
    // With an update at 0 ms, lines at 40 and 90 wait and appear with one at 130.
    m_run->boxLine = [this](const QString& line) {
        if (line.trimmed().isEmpty())
            return;
        m_pendingLines.append(line);
        if (!m_sinceEvents.isValid() || m_sinceEvents.elapsed() >= kEventsEveryMs) {
            ShowPendingLines();
            // The run occupies this thread, so painting and clicks are handled here, inside it.
            // Handlers can therefore be entered in mid-run and must respect runHoldsProject.
            QCoreApplication::processEvents();
            // Restarted after the painting, so a slow update does not use up the next interval.
            m_sinceEvents.start();
        }
    };
    const bool created = m_run->execute({m_adminCheck->secured(), m_adminCheck->adminUser(), m_adminCheck->adminPassword()});
    m_run->boxLine = nullptr;
    // Lines that came within the last interval have not been shown yet.
    ShowPendingLines();
    // Must precede both calls below: UpdateNavButtons enables the finish button by it, and unload
    // would be refused by onQueryUnload without it.
    m_runFinished = true;
    m_stepInfo->setCaption(text(created ? kCreatedInfo : kNotCreatedInfo));
    UpdateNavButtons(m_step);
    // Carries out a Stop that arrived during the run and had to wait for its end.
    if (m_stopAsked)
        unload();
}

void frmWizard::ShowPendingLines() {
    // One append for the whole batch, so the box is laid out once and not once per line.
    if (!m_pendingLines.isEmpty())
        m_results->appendLine(m_pendingLines.join(QStringLiteral("\r\n")));
    m_pendingLines.clear();
}

// Called for a stop signal. During a run it only leaves the request, as the run has to end by
// itself first; ExecuteActions then closes the window.
void frmWizard::Stop() {
    if (runHoldsProject()) {
        m_stopAsked = true;
        m_run->requestStop();
        return;
    }
    if (isLoaded())
        unload();
}

void frmWizard::showMessage(const QString& text) {
    // The box is brought up to date first, so the user reads the message with the lines that led
    // to it in view.
    ShowPendingLines();
    const ui::MousePointer pointer = mousePointer();
    // The hourglass of a running step would otherwise cover the message; the former pointer
    // returns afterwards.
    setMousePointer(ui::MousePointer::Default);
    messageBox(text, kInformation, wizardtexts::text(kTitle));
    setMousePointer(pointer);
}

bool frmWizard::askYesNo(const QString& question) {
    ShowPendingLines();
    const ui::MousePointer pointer = mousePointer();
    setMousePointer(ui::MousePointer::Default);
    // Any answer other than Yes counts as no.
    const bool yes = messageBox(question, kYesNoQuestion, text(kTitle)) == kYes;
    setMousePointer(pointer);
    return yes;
}

// Refuses every kind of close while the run holds the project, whatever the mode, and tells the
// user why.
bool frmWizard::onQueryUnload(UnloadMode) {
    if (!runHoldsProject())
        return true;
    showMessage(text(kStillRunning));
    return false;
}

void frmWizard::onUnload() {
    // The window can be closed in the 100 ms before the run starts; stopping the timer keeps the
    // run from beginning after that.
    m_timer->stop();
    if (m_helpShown) {
        const QString folder = RegUtil::GetHelpFolder();
        ui::Services::current().help().winHelp(hwnd(), folder + QStringLiteral("/veltra.HLP >(w95sec)"), kHelpQuit, 0);
    }
    // The login dialog stays loaded between attempts, so it has to be unloaded along with the
    // wizard.
    m_login->unload();
    // The window is already going, so an error while closing the server is dropped and does not
    // interrupt the unload.
    try {
        if (m_application)
            m_application->closeServer();
    } catch (const com::Error&) {
    }
}

}  // namespace createprojfrombl
