/*
 * Lays out the project window and turns button clicks, row clicks and help keys into calls, most
 * of them on the window's own module, which receives the form and works on its controls. start()
 * loads the form, lets the module initialise it and shows it only on success. Edits set a dirty
 * flag, and leaving goes through the module's exit check, whether it begins with the Exit button
 * or the close box. A separate leaving flag lets an unload that is already decided pass without a
 * second question.
 */
#include "refresh/config/frmproject.h"

#include "refresh/config/configtexts.h"
#include "refresh/config/helpfiles.h"

#include "notification/config/windowroutines.h"

#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/frame.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/listview.h"
#include "ui/textbox.h"


namespace refresh::config {

namespace {

// Key codes reach onKeyDown in the Windows virtual-key numbering, where F1 is 112 (0x70).
// Qt::Key_F1 has another value and would not match.
constexpr int kKeyF1 = 112;

using notification::window::withTag;


}  // namespace

FrmProject::FrmProject(QString configFolder) : Form(QStringLiteral("frmProject")), m_module(std::move(configFolder)) {
    setDesignSize(7065, 8580);
    setBorderStyle(BorderStyle::FixedSingle);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // Without key preview a focused text box would get F1 first and the window's help key would
    // not work there.
    setKeyPreview(true);
    notification::window::setTag(this, kTextTitle);
    addControls();
    // This must follow addControls, which sets the control pointers that the connections use.
    connectEvents();
}

FrmProject::~FrmProject() = default;

void FrmProject::addControls() {
    auto* image = add<ui::Image>(QStringLiteral("Image1"), {120, 120, 6825, 990});
    image->setPicture(notification::window::banner(image->size(), QStringLiteral("Requirement Refresh"),
                                                   QColor(0x1f, 0x4d, 0x3a), QColor(0x5b, 0xa0, 0x7e)));
    // withTag hands back the control it tags, so creating, tagging and storing fit in one
    // expression. The number is a text id, as kTextTitle is for the form.
    withTag(add<ui::Label>(QStringLiteral("lblConnName"), {240, 1290, 1800, 255}), 10029);
    m_connName = add<ui::TextBox>(QStringLiteral("txtConnName"), {2160, 1250, 4665, 315});
    withTag(add<ui::Label>(QStringLiteral("lblDBName"), {240, 1730, 1800, 255}), 10030);
    m_dbName = add<ui::TextBox>(QStringLiteral("txtDBName"), {2160, 1690, 4665, 315});
    m_connName->setLocked(true);
    m_dbName->setLocked(true);

    auto* projects = add<ui::Frame>(QStringLiteral("fmeProjects"), {120, 2160, 6825, 3855});
    m_list = add<ui::ListView>(QStringLiteral("lvwProjectList"), {120, 240, 6585, 2955}, projects);
    // The module's rows follow this column order: the Enabled or Disabled state, the project name,
    // then its path.
    m_list->addColumn(QString(), 1440, 0, QString::number(10019));
    m_list->addColumn(QString(), 2000, 0, QString::number(10017));
    m_list->addColumn(QString(), 5000, 0, QString::number(10018));
    m_login = withTag(add<ui::CommandButton>(QStringLiteral("cmdLogin"), {120, 3360, 1400, 375}, projects), 10014);
    m_disable = withTag(add<ui::CommandButton>(QStringLiteral("cmdDisable"), {1640, 3360, 1400, 375}, projects), 10015);

    auto* settings = withTag(add<ui::Frame>(QStringLiteral("frmProjects"), {120, 6120, 6825, 1755}), 10025);
    withTag(add<ui::Label>(QStringLiteral("LabelLogFile"), {240, 400, 1200, 255}, settings), 10007);
    m_logFile = add<ui::TextBox>(QStringLiteral("txtLogFile"), {1560, 360, 5025, 315}, settings);
    // The schedule controls of the notification window: never shown here.
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             withTag(add<ui::Label>(QStringLiteral("LabelPollingType"), {240, 840, 1200, 255}, settings), 10004),
             add<ui::ComboBox>(QStringLiteral("cmbPollingType"), {1560, 800, 2000, 315}, settings),
             withTag(add<ui::Label>(QStringLiteral("lblIntOrTOD"), {3720, 840, 1200, 255}, settings), 10005),
             add<ui::TextBox>(QStringLiteral("txtInterval"), {4920, 800, 1665, 315}, settings)})
        hidden->setVisible(false);
    m_save = withTag(add<ui::CommandButton>(QStringLiteral("cmdSave"), {5185, 1200, 1400, 375}, settings), 10024);

    m_exit = withTag(add<ui::CommandButton>(QStringLiteral("cmdExit"), {4025, 8040, 1400, 375}), 10011);
    m_help = withTag(add<ui::CommandButton>(QStringLiteral("cmdHelp"), {5545, 8040, 1400, 375}), 10012);
    setCancelButton(m_exit);
}

void FrmProject::connectEvents() {
    connect(m_login, &ui::CommandButton::clicked, this, [this] { m_module.enableYLProject(*this); });
    connect(m_disable, &ui::CommandButton::clicked, this, [this] { m_module.disableYLProject(*this); });
    connect(m_list, &ui::ListView::itemClick, this, [this](int row) {
        m_module.selectYLProjectItem(*this, row);
        // The row is stored after the module call, so during that call previousSelection() still
        // gives the row selected before.
        m_previous = row;
    });
    connect(m_save, &ui::CommandButton::clicked, this, [this] { m_module.saveRefreshSettings(*this); });
    connect(m_exit, &ui::CommandButton::clicked, this, [this] {
        // A refusal, such as a save that failed its check, leaves everything as it was and the
        // window open.
        if (m_module.exitRefreshWindow(*this)) {
            m_leaving = true;
            unload(UnloadMode::Code);
        }
    });
    connect(m_help, &ui::CommandButton::clicked, this, [this] { showHelp(); });
    connect(m_logFile, &ui::TextBox::changed, this, [this] { m_dirty = true; });
}

bool FrmProject::start() {
    load();
    m_previous = 0;
    // The form is loaded by now but not shown, so a failed logon has to unload it again before
    // returning.
    if (!m_module.initializeRefreshWindow(*this)) {
        m_leaving = true;
        unload(UnloadMode::Code);
        return false;
    }
    showModeless();
    return true;
}

bool FrmProject::run(const std::function<void()>& step) {
    return notification::window::showingErrors(*this, text(kTextTitle), step);
}

void FrmProject::showMessage(const QString& message) {
    notification::window::showMessage(*this, message, text(kTextTitle));
}

int FrmProject::ask(const QString& question, int style, const QString& title) {
    return messageBox(question, style, title);
}

bool FrmProject::onQueryUnload(UnloadMode mode) {
    // The close box asks as Exit does.
    if (m_leaving || mode != UnloadMode::ControlMenu)
        return true;
    // Returning false cancels the close.
    return m_module.exitRefreshWindow(*this);
}

bool FrmProject::onKeyDown(int keyCode, int shift) {
    if (keyCode != kKeyF1)
        return Form::onKeyDown(keyCode, shift);
    showHelp();
    return true;
}

void FrmProject::showHelp() {
    // Going through run() turns a failure to open help into a message instead of an exception
    // leaving the event handler.
    run([&] { showWindowHelp(*this); });
}

}  // namespace refresh::config
