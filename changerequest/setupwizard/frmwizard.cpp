/*
 * Runs the setup wizard as a row of step frames, of which one at a time stands in view while the
 * others are parked to the left of the window. A click on a navigation button goes to navigate,
 * which completes the current step, asks the flow functions for the next one and has showStep
 * prepare and reveal it. The association grid owns the actions; the review, the status report and
 * the execution all read them from there. Execution starts from a timer once the results step is
 * shown, and closing is held back until it ends.
 */
#include "frmwizard.h"

#include "actionexecuter.h"
#include "assocgrid.h"
#include "dviaction.h"
#include "frmwizard_p.h"
#include "logfilewait.h"
#include "plexorsetupinfo.h"
#include "seftonadminterface.h"
#include "wizardclock.h"
#include "wizardmodule.h"

#include "ui/checkbox.h"
#include "ui/commandbutton.h"
#include "ui/doevents.h"
#include "ui/flexgrid.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/line.h"
#include "ui/optionbutton.h"
#include "ui/picturebox.h"
#include "ui/screen.h"
#include "ui/services.h"
#include "ui/textbox.h"
#include "ui/waitcursor.h"

#include <QDateTime>
#include <QFont>

#include <map>
#include <set>

namespace setupwizard {
namespace {

constexpr double kInnerWidth = 8190;
// The sum of the parts below: 855 for the band, 2700 for the frame, 90 down to the bar and 585 for
// the bar itself.
constexpr double kInnerHeight = 4230;
constexpr double kBandHeight = 855;
constexpr double kFrameHeight = 2700;
// Further left than a frame is wide (8190), so a parked frame lies wholly outside the window
// although it stays visible.
constexpr double kOutOfView = -10000;
// An option button's or check box's height: its indicator and one line at a desktop's 10-point font.
constexpr double kChoiceHeight = 300;
constexpr qsizetype kMaxProjectPath = 150;
constexpr int kTimerMs = 100;
constexpr int kNextCaption = 103;
constexpr int kFinishCaption = 104;
constexpr int kCloseCaption = 105;

// The number of a step serves as its frame index and as the base of its title texts, so reordering
// the enumeration would affect both.
constexpr int stepIndex(Step step) { return static_cast<int>(step); }

void setTag(QObject* control, int id) { ui::Control::setTag(control, QString::number(id)); }

ui::TextBox* addReport(ui::Form& form, const QString& name, QWidget* frame) {
    return form.add<ui::TextBox>(name, {120, 60, 7950, 2580}, frame, true, ui::TextBox::ScrollBars::Both);
}

}  // namespace

// The four collaborators are kept by reference and must outlive the form. The grid object can be
// created only after its three controls, and the navigation array only after its bar.
FrmWizard::FrmWizard(SeftonAdmInterface& admin, PlexorSetupInfo& info, FrmLogin& login, WizardClock& clock)
    : Form(QStringLiteral("frmWizard")), m_admin(admin), m_info(info), m_login(login), m_clock(clock),
      m_ui(std::make_unique<FrmWizardControls>()) {
    setDesignSize(kInnerWidth, kInnerHeight);
    setBorderStyle(BorderStyle::FixedDialog);
    setKeyPreview(true);
    setCaption(QStringLiteral("Integration Setup Wizard"));
    setTag(this, 200);
    FrmWizardControls& c = *m_ui;

    c.fraMessage = add<ui::PictureBox>(QStringLiteral("FraMessage"), {0, 0, kInnerWidth, kBandHeight});
    c.fraMessage->setAutoFillBackground(true);
    c.fraMessage->setBackgroundRole(QPalette::Base);
    c.lblStep = add<ui::Label>(QStringLiteral("lblStep"), {240, 90, 7200, 255}, c.fraMessage);
    QFont bold = c.lblStep->font();
    bold.setBold(true);
    c.lblStep->setFont(bold);
    c.lblStepInfo = add<ui::Label>(QStringLiteral("lblStepInfo"), {480, 330, 6960, 510}, c.fraMessage);

    c.fraStep = &addArray<ui::Frame>(QStringLiteral("fraStep"), {kOutOfView, kBandHeight, kInnerWidth, kFrameHeight});
    // addArray has already made element 0, so loading starts at 1.
    for (int step = 1; step <= stepIndex(Step::Results); ++step) {
        c.fraStep->load(step);
        c.fraStep->at(step)->setVisible(true);
    }
    for (int step = 0; step <= stepIndex(Step::Results); ++step) {
        c.fraStep->at(step)->setBorder(false);
        c.fraStep->at(step)->setCaption(QString());
    }
    // One entry per step; 0 means that the frame gets no tag.
    const int frameTags[] = {1000, 0, 3000, 4000, 3000, 4000, 4000};
    for (int step = 0; step <= stepIndex(Step::Results); ++step)
        if (frameTags[step])
            setTag(c.fraStep->at(step), frameTags[step]);
    auto frame = [&](Step step) -> QWidget* { return c.fraStep->at(stepIndex(step)); };

    // Step 0: the administration project and the logon.
    const struct {
        int tag;
        QString caption;
        ui::TextBox** box;
        QString name;
    } welcome[] = {
        {1003, QStringLiteral("Administration project:"), &c.txtKAProj, QStringLiteral("txtKAProj")},
        {1004, QStringLiteral("Repository project:"), &c.txtVLProj, QStringLiteral("txtVLProj")},
        {1005, QStringLiteral("Change-request database:"), &c.txtDVDB, QStringLiteral("txtDVDB")},
        {1006, QStringLiteral("User name:"), &c.txtUID, QStringLiteral("txtUID")},
        {1007, QStringLiteral("Password:"), &c.txtPWD, QStringLiteral("txtPWD")},
    };
    // The rows stand at 120, 540, 960, 1380 and 1800, each label 30 lower than its box.
    double top = 120;
    for (const auto& row : welcome) {
        auto* label = add<ui::Label>(QStringLiteral("lblWelcome%1").arg(row.tag), {360, top + 30, 2640, 255}, frame(Step::Welcome));
        label->setCaption(row.caption);
        setTag(label, row.tag);
        *row.box = add<ui::TextBox>(row.name, {3060, top, 4800, 315}, frame(Step::Welcome));
        top += 420;
    }
    // These three only display what the administration interface reports; the user name and
    // password stay editable.
    for (ui::TextBox* box : {c.txtKAProj, c.txtVLProj, c.txtDVDB})
        box->setLocked(true);
    c.txtPWD->setPasswordChar(QLatin1Char('*'));
    auto* hint = add<ui::Label>(QStringLiteral("lblHint"), {360, top + 60, 7500, 480}, frame(Step::Welcome));
    setTag(hint, 1008);

    // Step 1: the web client URLs.
    c.txtUrl = &addArray<ui::TextBox>(QStringLiteral("txtUrl"), {2700, 420, 5160, 315}, frame(Step::WebUrls));
    c.txtUrl->load(1);
    ui::Control::setGeometry(c.txtUrl->at(1), {2700, 900, 5160, 315});
    c.txtUrl->at(1)->setVisible(true);
    add<ui::Label>(QStringLiteral("lblUrl0"), {360, 450, 2280, 255}, frame(Step::WebUrls))->setCaption(QStringLiteral("Dunmore URL:"));
    add<ui::Label>(QStringLiteral("lblUrl1"), {360, 930, 2280, 255}, frame(Step::WebUrls))->setCaption(QStringLiteral("Dovrel URL:"));

    // Step 2: the setup types, each with its explanation.
    c.optSetupType = &addArray<ui::OptionButton>(QStringLiteral("optSetupType"), {360, 120, 7500, kChoiceHeight}, frame(Step::ChooseSetup));
    const int optionTags[] = {3003, 3006, 3010};
    const int explanationTags[] = {3004, 3007, 3011};
    const QString explanationNames[] = {QStringLiteral("lblOOBMsg"), QStringLiteral("lblCustomMsg"), QStringLiteral("lblStatusMsg")};
    // The options stand at 120, 960 and 1800, each with its explanation 300 below.
    for (int type = 0; type < 3; ++type) {
        if (type > 0) {
            c.optSetupType->load(type);
            ui::Control::setTop(c.optSetupType->at(type), 120.0 + 840 * type);
            c.optSetupType->at(type)->setVisible(true);
        }
        setTag(c.optSetupType->at(type), optionTags[type]);
        auto* label = add<ui::Label>(explanationNames[type], {660, 420.0 + 840 * type, 7200, 480}, frame(Step::ChooseSetup));
        setTag(label, explanationTags[type]);
        // Only the first two labels are kept, because prepareStep gives them other texts when
        // setups already exist. The third is never changed.
        if (type == 0)
            c.lblOOBMsg = label;
        else if (type == 1)
            c.lblCustomMsg = label;
    }
    // This is the fallback choice: prepareStep moves the selection only to one of the first two
    // options.
    c.optSetupType->at(stepIndex(Step::ChooseSetup))->setValue(true);

    // Steps 3 to 6.
    c.txtConfigStatus = addReport(*this, QStringLiteral("txtConfigStatus"), frame(Step::IntegrationStatus));
    c.fgAssocs = add<ui::FlexGrid>(QStringLiteral("fgAssocs"), {120, 60, 7950, 1680}, frame(Step::ConfigureAssociations));
    c.txtAssocStatus = add<ui::TextBox>(QStringLiteral("txtAssocStatus"), {120, 1800, 6000, 840}, frame(Step::ConfigureAssociations), true,
                                        ui::TextBox::ScrollBars::Vertical);
    c.chkExpert = add<ui::CheckBox>(QStringLiteral("chkExpert"), {6240, 1800, 1830, kChoiceHeight}, frame(Step::ConfigureAssociations));
    setTag(c.chkExpert, 4003);
    c.txtCommands = addReport(*this, QStringLiteral("txtCommands"), frame(Step::Review));
    c.txtResults = addReport(*this, QStringLiteral("txtResults"), frame(Step::Results));
    for (ui::TextBox* box : {c.txtConfigStatus, c.txtCommands, c.txtResults})
        box->setLocked(true);

    m_assocs = std::make_unique<AssocGrid>(*c.fgAssocs, *c.txtAssocStatus, *c.chkExpert, m_admin, this);
    // During a cell edit the user can neither leave the step nor cancel the wizard; Help stays
    // available. When the edit ends, the buttons are worked out anew, so Next reflects the edited
    // data.
    connect(m_assocs.get(), &AssocGrid::editStarted, this, [this] {
        for (int button : {NavBack, NavNext, NavCancel})
            m_ui->cmdNav->at(button)->setEnabled(false);
    });
    connect(m_assocs.get(), &AssocGrid::editEnded, this, [this] { setNavigationButtons(m_current); });

    // The navigation bar.
    auto* separator = add<ui::Line>(QStringLiteral("linNav"), {0, kBandHeight + kFrameHeight + 30, kInnerWidth, 15});
    separator->setPoints(0, 0, kInnerWidth, 0);
    auto* nav = add<ui::PictureBox>(QStringLiteral("picNav"), {0, kBandHeight + kFrameHeight + 90, kInnerWidth, 585});
    nav->setAlign(ui::PictureBox::Align::Bottom);
    c.cmdNav = &addArray<ui::CommandButton>(QStringLiteral("cmdNav"), {7020, 120, 1050, 375}, nav);
    // The three arrays are indexed by button number: Help, Back, Next, Cancel. Help is element 0
    // but stands rightmost.
    const double lefts[] = {7020, 3480, 4590, 5820};
    const int captionTags[] = {100, 102, kNextCaption, 101};
    const QString captions[] = {QStringLiteral("Help"), QStringLiteral("< Back"), QStringLiteral("Next >"), QStringLiteral("Cancel")};
    for (int button = NavHelp; button <= NavCancel; ++button) {
        if (button > NavHelp) {
            c.cmdNav->load(button);
            ui::Control::setLeft(c.cmdNav->at(button), lefts[button]);
            c.cmdNav->at(button)->setVisible(true);
        }
        c.cmdNav->at(button)->setCaption(captions[button]);
        setTag(c.cmdNav->at(button), captionTags[button]);
    }
    setDefaultButton(c.cmdNav->at(NavNext));
    setCancelButton(c.cmdNav->at(NavCancel));
    setHelpButton(c.cmdNav->at(NavHelp));
    c.cmdNav->connectAll([this](ui::CommandButton* button, int index) {
        connect(button, &ui::CommandButton::clicked, this, [this, index] { navigate(index); });
    });

    // One user name and password for both logons.
    connect(c.txtUID, &ui::TextBox::changed, this, [this] {
        m_admin.setDVUID(m_ui->txtUID->text());
        m_admin.setYLUID(m_ui->txtUID->text());
    });
    connect(c.txtPWD, &ui::TextBox::changed, this, [this] {
        m_admin.setDVPWD(m_ui->txtPWD->text());
        m_admin.setYLPWD(m_ui->txtPWD->text());
    });
}

// Defined here because destroying the members held by unique_ptr needs their complete types.
FrmWizard::~FrmWizard() = default;

// Ownership passes to the grid.
void FrmWizard::addAction(std::unique_ptr<DVIAction> action, bool atTop) { m_assocs->addAction(std::move(action), atTop); }

// The pointers are borrowed from the grid, which may replace or drop its actions; use them at once
// and do not store them. Rows without an action are skipped.
std::vector<DVIAction*> FrmWizard::gridActions() const {
    std::vector<DVIAction*> actions;
    for (int row = AssocGrid::FirstRow; row < m_assocs->rows(); ++row)
        if (DVIAction* action = m_assocs->action(row))
            actions.push_back(action);
    return actions;
}

void FrmWizard::onLoad() {
    // showStep touches just the old and the new frame, so all of them have to start out parked.
    // They are also disabled, since a visible frame outside the window could still take the
    // keyboard focus.
    for (int step = 0; step <= stepIndex(Step::Results); ++step) {
        ui::Control::setLeft(m_ui->fraStep->at(step), kOutOfView);
        m_ui->fraStep->at(step)->setEnabled(false);
    }
    setLeftTwips((ui::Screen::widthTwips() - widthTwips()) / 2);
    setTopTwips((ui::Screen::heightTwips() - heightTwips()) / 2);
    // Localizing comes before showStep, which sets the step titles and the caption of Next itself.
    localizeForm(*this);
    setFormFont(*this);
    showStep(Step::Welcome);
    ui::doEvents();
}

void FrmWizard::onActivate() {
    ui::CommandButton* next = m_ui->cmdNav->at(NavNext);
    // A hidden or disabled Next would leave the Enter key without effect.
    if (next->isVisible() && next->isEnabled())
        setDefaultButton(next);
}

void FrmWizard::navigate(int button) {
    const ui::WaitCursor hourglass(services().cursor());
    ui::CommandButton* next = m_ui->cmdNav->at(NavNext);
    ui::CommandButton* cancel = m_ui->cmdNav->at(NavCancel);
    // Logons and schema queries can take long, so both buttons are disabled and events processed
    // before the work starts; a second click then finds them off. setNavigationButtons, called
    // directly or by showStep, gives them their state back.
    next->setEnabled(false);
    cancel->setEnabled(false);
    ui::doEvents();
    // Serves the way back only; the way forward reads the state again.
    const FlowState state = flowState();
    switch (button) {
    case NavHelp:
        ignoringErrors([&] { services().help().showTopic(helpTopic(m_current), 0); });
        setNavigationButtons(m_current);
        break;
    case NavBack:
        if (const std::optional<Step> target = previousStep(m_current, state))
            showStep(*target);
        break;
    case NavNext:
        // Completing a step can change the flow: a failed out-of-box setup, for example, turns the
        // type into Custom. The flow state is therefore read after this call, not before.
        if (!completeStep(m_current)) {
            setNavigationButtons(m_current);
        } else if (const std::optional<Step> target = nextStep(m_current, flowState())) {
            showStep(*target);
        } else {
            // No further step means that Next acts as Close. The user may still decline in
            // onQueryUnload, so the buttons are restored afterwards.
            closeWizard();
            setNavigationButtons(m_current);
        }
        break;
    case NavCancel:
        closeWizard();
        setNavigationButtons(m_current);
        break;
    default:
        break;
    }
}

// Goes through unload so that onQueryUnload can refuse.
void FrmWizard::closeWizard() { unload(UnloadMode::Code); }

// The last value tells whether there is anything to execute. m_actionsFlag comes from reviewList
// and is current only once the review has been prepared.
FlowState FrmWizard::flowState() const { return {m_info.setupType(), m_admin.showURLPage(), m_actionsFlag || urlsChanged()}; }

// A query that raises counts as no setups, so the wizard goes on with its texts for a first setup.
bool FrmWizard::setupsExist() const {
    bool exist = false;
    ignoringErrors([&] { exist = m_admin.dvSetupsExist(); });
    return exist;
}

// A comparison that raises counts as no change.
bool FrmWizard::urlsChanged() const {
    bool changed = false;
    ignoringErrors([&] { changed = m_admin.urlsChanged(m_info); });
    return changed;
}

// False keeps the wizard on its step. An error raised on the way is shown here and goes no
// further; steps without a case of their own are always complete.
bool FrmWizard::completeStep(Step step) {
    bool completed = true;
    try {
        switch (step) {
        case Step::Welcome: completed = completeWelcome(); break;
        case Step::WebUrls:
            m_info.setDunmoreURL(m_ui->txtUrl->at(0)->text());
            m_info.setDVWebURL(m_ui->txtUrl->at(1)->text());
            break;
        case Step::ChooseSetup: completed = completeChooseSetup(); break;
        default: break;
        }
    } catch (const com::Error& error) {
        showError(QStringLiteral("frmWizard.CompleteStep"), QString(), &error);
        return false;
    }
    if (completed) {
        setDefaultButton(m_ui->cmdNav->at(NavNext));
        ui::doEvents();
    }
    return completed;
}

bool FrmWizard::completeWelcome() {
    const qsizetype length = m_admin.vlProjPath().size();
    // 150 characters still pass; 151 are refused before any logon is tried, and the message states
    // the length.
    if (length > kMaxProjectPath) {
        showMessage(text(11024).replace(QStringLiteral("%1"), QString::number(length)));
        return false;
    }
    // A logon that raises has failed as one that answers false.
    bool loggedOn = false;
    ignoringErrors([&] { loggedOn = m_admin.ylLogon(m_login); });
    if (!loggedOn) {
        showMessage(text(11010));
        return false;
    }
    // Reset because dvLogon may raise before the assignment, and the true left by the first logon
    // would then count as success.
    loggedOn = false;
    ignoringErrors([&] { loggedOn = m_admin.dvLogon(m_login, m_info); });
    if (!loggedOn) {
        showMessage(text(11009));
        return false;
    }
    return true;
}

bool FrmWizard::completeChooseSetup() {
    // -1 stands for no option selected. It is stored as well, before the step is refused.
    int selected = -1;
    for (int type = 0; type < 3; ++type)
        if (m_ui->optSetupType->at(type)->value())
            selected = type;
    m_info.setSetupType(selected);
    if (selected < 0)
        return false;
    // Precedes all that fills the grid below, and so runs each time this step is completed, also
    // after coming back to it.
    m_assocs->initAssocGrid();
    bool loaded = false;
    ignoringErrors([&] { loaded = m_admin.loadExistingSetups(); });
    // The two failures differ: when loading fails the user is told and goes on without the
    // existing rows, but when the loaded setups cannot be put in the grid the step is refused.
    if (!loaded) {
        showMessage(text(11007));
    } else {
        bool shown = false;
        ignoringErrors([&] { shown = m_admin.populateAssocGridWithExistingSetups(*m_assocs); });
        if (!shown) {
            showMessage(text(11008));
            return false;
        }
    }
    if (m_info.setupType() == SetupType::OutOfBox) {
        bool added = false;
        ignoringErrors([&] { added = m_assocs->addOOBAssociations(); });
        // Without the out-of-box rows the user has to define associations by hand, so the flow
        // continues as a custom setup.
        if (!added)
            m_info.setSetupType(static_cast<int>(SetupType::Custom));
    }
    // The entry row is added after the stored and out-of-box rows, and the columns are fitted once
    // every row is in place.
    m_assocs->addNewActionRow();
    m_assocs->fitColumns();
    return true;
}

void FrmWizard::showStep(Step step) {
    // Runs while m_current still names the step being left, and before the buttons are set, since
    // their state depends on values it computes.
    prepareStep(step);
    // Once the results are shown, no frame is moved any more.
    if (m_current != Step::Results) {
        FrmWizardControls& c = *m_ui;
        ui::Frame* current = c.fraStep->at(stepIndex(m_current));
        ui::Frame* target = c.fraStep->at(stepIndex(step));
        current->setEnabled(false);
        ui::Control::move(target, 0, ui::Control::top(c.fraMessage) + ui::Control::height(c.fraMessage));
        // On the first call both are the welcome frame, which has just been moved into view and
        // must not be parked again.
        if (current != target)
            ui::Control::setLeft(current, kOutOfView);
        target->setEnabled(true);
        setStepTitles(step);
        // Also makes the step current, so it follows all uses of the old one.
        setNavigationButtons(step);
    }
    ui::doEvents();
}

void FrmWizard::prepareStep(Step step) {
    FrmWizardControls& c = *m_ui;
    switch (step) {
    case Step::Welcome:
        c.txtDVDB->setText(m_admin.dvDBName());
        c.txtVLProj->setText(m_admin.vlProjPath());
        c.txtKAProj->setText(m_admin.kaProjPath());
        c.txtUID->setText(m_admin.dvUID());
        c.txtPWD->setText(m_admin.dvPWD());
        c.cmdNav->at(NavNext)->setEnabled(true);
        c.cmdNav->at(NavCancel)->setEnabled(true);
        break;
    case Step::WebUrls:
        c.txtUrl->at(0)->setText(m_info.dunmoreURL());
        c.txtUrl->at(1)->setText(m_info.dvWebURL());
        break;
    case Step::ChooseSetup: {
        ui::OptionButton* outOfBox = c.optSetupType->at(static_cast<int>(SetupType::OutOfBox));
        ui::OptionButton* custom = c.optSetupType->at(static_cast<int>(SetupType::Custom));
        // Later selections override earlier ones: out-of-box wins over custom when both are
        // available, and a choice already made in this run wins over both. With both available and
        // Custom stored, Custom ends up selected.
        const bool customAvailable = m_admin.isCustomSetupAvailable();
        custom->setEnabled(customAvailable);
        if (customAvailable)
            custom->setValue(true);
        // Both the repository and the tracker schema have to fit.
        const bool outOfBoxAvailable = m_admin.isYLOOBOK() && m_admin.isDVOOBOK();
        outOfBox->setEnabled(outOfBoxAvailable);
        if (outOfBoxAvailable)
            outOfBox->setValue(true);
        if (setupsExist()) {
            c.lblOOBMsg->setCaption(text(3005));
            c.lblCustomMsg->setCaption(text(3008));
        }
        if (m_info.setupType() == SetupType::OutOfBox || m_info.setupType() == SetupType::Custom)
            c.optSetupType->at(static_cast<int>(m_info.setupType()))->setValue(true);
        ui::doEvents();
        break;
    }
    case Step::IntegrationStatus: showIntegrationStatus(); break;
    // Expert mode is switched on when a row has a problem that only it covers, and off otherwise.
    case Step::ConfigureAssociations: c.chkExpert->setValue(m_assocs->hasExpertProblem() ? 1 : 0); break;
    case Step::Review: c.txtCommands->setText(reviewList()); break;
    case Step::Results:
        // Started by the timer and not directly, so that showStep can first bring the results
        // frame into view and disable Next.
        m_clock.singleShot(kTimerMs, this, [this] { executeActions(); });
        break;
    }
}

void FrmWizard::setStepTitles(Step step) {
    setCaption(text(200));
    // Step 2, for instance, takes its title from text 3000 and its explanation from text 3001.
    const int id = 1000 * stepIndex(step) + 1000;
    m_ui->lblStep->setCaption(text(id));
    m_ui->lblStepInfo->setCaption(text(id + 1));
}

void FrmWizard::setNavigationButtons(Step step) {
    m_current = step;
    FrmWizardControls& c = *m_ui;
    // Every button is first shown and enabled, so no restriction of the previous step lingers; the
    // cases below then take away what the new step does not allow.
    for (int button = NavHelp; button <= NavCancel; ++button) {
        c.cmdNav->at(button)->setVisible(true);
        c.cmdNav->at(button)->setEnabled(true);
    }
    ui::CommandButton* back = c.cmdNav->at(NavBack);
    ui::CommandButton* next = c.cmdNav->at(NavNext);
    ui::CommandButton* cancel = c.cmdNav->at(NavCancel);
    next->setCaption(text(kNextCaption));
    switch (step) {
    case Step::Welcome: back->setEnabled(false); break;
    // Rows with unacceptable data hold the user on this step.
    case Step::ConfigureAssociations: next->setEnabled(m_assocs->areActionsValid()); break;
    case Step::IntegrationStatus:
        next->setCaption(text(kCloseCaption));
        cancel->setVisible(false);
        break;
    case Step::Review:
        // With something to execute Next reads Finish. Otherwise both buttons would merely close
        // the wizard, so Cancel is hidden. prepareStep has to run first, as reviewList sets the
        // flag.
        if (urlsChanged() || m_actionsFlag) {
            next->setCaption(text(kFinishCaption));
        } else {
            next->setCaption(text(kCloseCaption));
            cancel->setVisible(false);
        }
        break;
    case Step::Results:
        back->setVisible(false);
        // Off while the actions run; executeActions switches it on at the end.
        next->setEnabled(m_executed);
        cancel->setVisible(false);
        next->setCaption(text(kCloseCaption));
        break;
    default: break;
    }
    if (next->isEnabled())
        setDefaultButton(next);
}

QString FrmWizard::reviewList() {
    QString list;
    // Computed anew each time, so going back and withdrawing the last change also withdraws the
    // flag. Unchanged and Ignore rows are neither listed nor counted.
    m_actionsFlag = false;
    for (const DVIAction* action : gridActions()) {
        const int32_t type = action->actionType();
        if (type == DVIAction::Create || type == DVIAction::Remove || type == DVIAction::Modify) {
            list = appendLine(list, PlexorSetupInfo::reviewAction(*action));
            m_actionsFlag = true;
        }
    }
    return m_actionsFlag ? list : text(11018);
}

void FrmWizard::showIntegrationStatus() {
    const QString logFile = getLogFileName(m_admin.kaProjPath(), QDateTime::currentDateTime());
    QString report;
    for (const QString& line : {text(11004), logFile, text(11003), text(11040)})
        report = appendLine(report, line);
    // One setup's checks: the first side that fails with its problems, else "no problems".
    const auto setupSection = [&](bool ylFits, int ylText, const auto& ylProblems, const auto& dvFits, int dvText, const auto& dvProblems) {
        // ylFits is a finished value but dvFits is a call, so the tracker is examined only when
        // the repository side fits, and at most one side's problems are reported.
        if (!ylFits) {
            report = appendLine(report, text(ylText), 1);
            report = appendLine(report, ylProblems());
        } else if (!dvFits()) {
            report = appendLine(report, text(dvText), 1);
            report = appendLine(report, dvProblems());
        } else {
            report = appendLine(report, text(11042), 1);
        }
    };
    SeftonAdmInterface& admin = m_admin;
    setupSection(
        admin.isYLCustomSetupAvailable(), 11025, [&] { return admin.getYLCustomProblemInfo(2); },
        [&] { return admin.isDVCustomSetupAvailable(); }, 11026, [&] { return admin.getDVCustomProblemInfo(2); });
    report = appendLine(report, text(11041));
    setupSection(
        admin.isYLOOBOK(), 11027, [&] { return admin.getYLOOBProblemInfo(2); }, [&] { return admin.isDVOOBOK(); }, 11028,
        [&] { return admin.getDVOOBProblemInfo(2); });
    report = appendLine(report, text(11003));
    if (setupsExist()) {
        for (DVIAction* action : gridActions()) {
            if (action->actionType() == DVIAction::Ignore)
                continue;
            const QStringList problems = action->getActionProblemCollection();
            // The first entry is the heading of the action; the others are set off below it.
            for (qsizetype i = 0; i < problems.size(); ++i)
                report = appendLine(report, problems[i], i == 0 ? 0 : 1);
        }
    } else {
        report = appendLine(report, text(11029));
    }
    m_ui->txtConfigStatus->setText(report);
    // The box is filled already, so a failed write costs only the file, not the report on screen.
    if (!writeResultsFile(report, logFile))
        showMessage(text(11017));
    ui::doEvents();
}

// The box holds no blank text, so a line of its own is what appendLine(text, line) joins.
void FrmWizard::appendResult(const QString& line) {
    if (!line.trimmed().isEmpty())
        m_ui->txtResults->appendLine(line);
}

void FrmWizard::executeActions() {
    // Events are processed while the actions run, so the user can try to close the window. This
    // flag makes onQueryUnload record the wish instead of unloading the form in the middle of the
    // run.
    m_executing = true;
    m_ui->cmdNav->at(NavNext)->setEnabled(false);
    // Comes before runActions because it may add rows, and the map refers to rows by number.
    const std::map<int, int> createOf = splitModifyActions();
    bool stored = false;
    ignoringErrors([&] { stored = m_admin.addWebUrls(m_info); });
    // Failure to store the URLs is reported but does not stop the actions.
    if (!stored)
        showMessage(text(11023));
    const QString logFile = getLogFileName(m_admin.kaProjPath(), QDateTime::currentDateTime());
    for (const QString& line : {text(11004), logFile, text(11003)})
        appendResult(line);
    runActions(logFile, createOf);
    // Cleared before closeWizard is called; with the flag still set, onQueryUnload would refuse
    // again.
    m_executing = false;
    m_executed = true;
    if (m_closeRequested) {
        closeWizard();
        return;
    }
    ui::CommandButton* next = m_ui->cmdNav->at(NavNext);
    next->setCaption(text(kCloseCaption));
    next->setEnabled(true);
    setDefaultButton(next);
    ui::doEvents();
}

// Maps the row of each modify to the row of the create split from it.
std::map<int, int> FrmWizard::splitModifyActions() {
    std::map<int, int> createOf;
    bool split = false;
    ignoringErrors([&] { split = m_admin.splitModifyActions(*m_assocs, &createOf); });
    if (!split) {
        showMessage(text(11020));
        // Drops a map that may be half filled. No row is then run as a pair, and one still marked
        // Modify matches neither branch of runActions.
        return {};
    }
    return createOf;
}

void FrmWizard::runActions(const QString& logFile, const std::map<int, int>& createOf) {
    bool anyRan = false;
    auto report = [&](const DVIAction& action, const ActionRun& run) {
        appendResult(PlexorSetupInfo::reviewAction(action));
        if (!run.failure.isEmpty())
            appendResult(run.failure);
        anyRan = true;
        // Paints the new lines and lets a request to close be noticed before the next row.
        ui::doEvents();
    };
    // Holds the create rows already run as part of a modify. With a modify in row 3 and its create
    // in row 7, both run at row 3, and row 7 is skipped when the loop gets there.
    std::set<int> done;
    // The close request is tested before each row, so the running action is completed and no
    // further one starts.
    for (int row = AssocGrid::FirstRow; row < m_assocs->rows() && !m_closeRequested; ++row) {
        DVIAction* action = m_assocs->action(row);
        if (!action || done.count(row))
            continue;
        if (const auto split = createOf.find(row); split != createOf.end()) {
            // A modify: its create first, its remove only after the create succeeded.
            const DVIAction& create = *m_assocs->action(split->second);
            const auto [created, removed] = executeModify(*action, create, logFile, m_admin);
            report(create, created);
            // An empty parameter text means that the remove was not run, so there is nothing to
            // report for it.
            if (!removed.parameterText.isEmpty())
                report(*action, removed);
            done.insert(split->second);
        } else if (action->actionType() == DVIAction::Create || action->actionType() == DVIAction::Remove) {
            report(*action, executeAction(*action, logFile, m_admin));
        }
    }
    // Without a run there is no log file to wait for, and a user who is closing should not have to
    // wait.
    if (!anyRan || m_closeRequested)
        return;
    appendResult(text(11003));
    appendResult(text(12100));
    ui::doEvents();
    showLogFile(logFile);
    appendResult(text(11003));
    appendResult(text(12101));
}

void FrmWizard::showLogFile(const QString& path) {
    // The wait ends without fields also when the user asks to close; only the other case deserves
    // a message.
    const std::optional<QStringList> fields = waitForLogFile(path, m_clock, [this] { return m_closeRequested; });
    if (!fields) {
        if (!m_closeRequested)
            showMessage(text(12102));
        return;
    }
    for (const QString& field : *fields)
        appendResult(field);
}

// False keeps the form open. During execution the request is merely noted, and executeActions
// closes the form when it has finished.
bool FrmWizard::onQueryUnload(UnloadMode) {
    if (m_executing) {
        // Closes once the running action has ended.
        m_closeRequested = true;
        return false;
    }
    constexpr int kYesNoQuestion = 4 + 32;
    constexpr int kYes = 6;
    // Two heading rows and more than one association row.
    if (m_assocs->rows() > 3 && m_current != Step::Results)
        return askQuestion(text(11014), kYesNoQuestion) == kYes;
    // With at most one association row, or once the results are shown, there is no unsaved work to
    // ask about.
    return true;
}

}  // namespace setupwizard
