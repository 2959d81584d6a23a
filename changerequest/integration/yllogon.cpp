/*
 * Builds the logon window and reports how it ended through a result code that the owner reads once
 * the window is hidden. The owner sets the project path and itself first, then loads the window,
 * because loading composes the caption from the project file name. It fills the boxes after that
 * and shows the window modally. OK hands the typed texts back to the owner's openProject and hides
 * the window only on success, while Cancel hides it at once.
 */
#include "yllogon.h"

#include "helpviewer.h"
#include "integrationmodule.h"
#include "yllogondlg.h"

#include "com/activation.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/label.h"
#include "ui/screen.h"
#include "ui/services.h"
#include "ui/textbox.h"
#include "ui/waitcursor.h"

#include <cmath>
#include <memory>

namespace plexorintegration {

namespace {

QString text(int32_t id) { return common::resourceText(IntegrationModule::resource(), id); }

// Holds the window in a function-local static, so nothing is built before the first use and
// release() can empty it for a fresh one.
std::unique_ptr<YLLogon>& current() {
    static std::unique_ptr<YLLogon> window;
    return window;
}

}  // namespace

YLLogon& YLLogon::window() {
    if (!current())
        current().reset(new YLLogon);
    return *current();
}

// Destroys the window, so a reference obtained from window() earlier must not be used afterwards.
void YLLogon::release() { current().reset(); }

YLLogon::YLLogon() : Form(QStringLiteral("YLLogon")) {
    setDesignSize(3825, 1755);
    setBorderStyle(BorderStyle::FixedDialog);
    setWindowFlag(Qt::CustomizeWindowHint, true);  // no control box
    setWindowFlag(Qt::WindowSystemMenuHint, false);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    clearIcon();
    setKeyPreview(true);
    setCaption(QStringLiteral("Login"));
    auto& labels = addArray<ui::Label>(QStringLiteral("lblLabels"), {120, 240, 1095, 255});
    labels[0]->setCaption(QStringLiteral("&User Name:"));
    m_userName = add<ui::TextBox>(QStringLiteral("txtUserName"), {1440, 240, 2175, 325});
    // Element 1 has to be loaded before it can be indexed; it then gets its own caption, position
    // and visibility.
    labels.load(1);
    labels[1]->setCaption(QStringLiteral("&Password:"));
    ui::Control::setGeometry(labels[1], {120, 720, 1095, 255});
    labels[1]->setVisible(true);
    m_password = add<ui::TextBox>(QStringLiteral("txtPassword"), {1440, 720, 2175, 325});
    m_password->setPasswordChar(QLatin1Char('*'));
    m_result = add<ui::Label>(QStringLiteral("lblRes"), {360, 840, 495, 255});
    m_result->setVisible(false);
    m_ok = add<ui::CommandButton>(QStringLiteral("cmdOK"), {360, 1250, 920, 350});
    m_ok->setCaption(QStringLiteral("OK"));
    auto* cancel = add<ui::CommandButton>(QStringLiteral("cmdCancel"), {1440, 1250, 920, 350});
    cancel->setCaption(QStringLiteral("Cancel"));
    auto* help = add<ui::CommandButton>(QStringLiteral("cmdHelp"), {2520, 1250, 920, 350});
    help->setCaption(QStringLiteral("&Help"));
    setDefaultButton(m_ok);
    setCancelButton(cancel);

    // Only the user name is required. An empty password may be submitted, and the repository
    // decides on it.
    connect(m_userName, &ui::TextBox::changed, this, [this] { m_ok->setEnabled(!m_userName->text().isEmpty()); });
    connect(m_ok, &ui::CommandButton::clicked, this, [this] { okClicked(); });
    connect(cancel, &ui::CommandButton::clicked, this, [this] {
        // The code is set before hiding, because the owner's loop reads it as soon as the modal
        // call returns.
        setResultCode(1);
        hide();
    });
    connect(help, &ui::CommandButton::clicked, this, [this] { showHelp(); });
}

void YLLogon::setProjectPath(const QString& path) {
    // Cleared first, so an empty path or a lookup without a result leaves no name from an earlier
    // project in the caption.
    m_projectFileName.clear();
    if (path.isEmpty())
        return;
    const com::Ptr<com::Dispatchable> files = com::createObject(u"VlGeneralServices.Files");
    const com::Variant file = com::callMethod(*files, u"RetrieveVLSFile", path);
    if (file.isObject() && !file.isNothing())
        m_projectFileName = com::getProperty(*file.toObject(), u"FileName").toString();
}

// The label text is the only store of the code; text that is not a number reads as 0.
int32_t YLLogon::resultCode() const { return m_result->caption().toInt(); }

void YLLogon::setResultCode(int32_t code) { m_result->setCaption(QString::number(code)); }

void YLLogon::onLoad() {
    setCaption(m_projectFileName.isEmpty() ? text(22201) : text(22201) + QStringLiteral(" - ") + m_projectFileName);
    array<ui::Label>(QStringLiteral("lblLabels"))[0]->setCaption(text(22202));
    array<ui::Label>(QStringLiteral("lblLabels"))[1]->setCaption(text(22203));
    m_ok->setCaption(text(22204));
    control<ui::CommandButton>(QStringLiteral("cmdCancel"))->setCaption(text(22205));
    control<ui::CommandButton>(QStringLiteral("cmdHelp"))->setCaption(text(22206));
    setLeftTwips(std::nearbyint((ui::Screen::widthTwips() - widthTwips()) / 2));
    setTopTwips(std::nearbyint((ui::Screen::heightTwips() - heightTwips()) / 2));
    // If the modal call returns before activation, this -1 makes the owner treat the dialog as
    // cancelled.
    setResultCode(-1);
    applyFonts();
    // Covers the box that starts empty: without a text change the handler does not run, and OK
    // would stay enabled.
    m_ok->setEnabled(!m_userName->text().isEmpty());
}

void YLLogon::onActivate() {
    m_userName->setFocus();
    setResultCode(0);
}

// The owner must copy the password out before unloading, since the box is empty afterwards.
void YLLogon::onUnload() {
    m_password->setText(QString());
}

// The resource font at 9 points on every control; a failing step is passed over. The system
// reports Linux, so no character set is changed.
void YLLogon::applyFonts() {
    QString fontName;
    try {
        fontName = com::callMethod(*IntegrationModule::resource(), u"GetFontName").toString();
    } catch (const com::Error&) {
        return;
    }
    if (fontName.isEmpty())
        return;
    for (QObject* control : controls()) {
        if (auto* widget = qobject_cast<QWidget*>(control)) {
            // Starts from the control's own font, so attributes other than family and size are
            // kept.
            QFont font = widget->font();
            font.setFamily(fontName);
            font.setPointSize(9);
            widget->setFont(font);
        }
    }
}

void YLLogon::okClicked() {
    // Set before the attempt: the owner accepts 2 only together with its own flag that the project
    // opened, so a refused attempt does not end the dialog.
    setResultCode(2);
    bool opened = false;
    {
        const ui::WaitCursor wait(services().cursor());
        QString user = m_userName->text();
        QString password = m_password->text();
        // Without an owner the attempt counts as refused and the window stays up.
        opened = m_owner && m_owner->openProject(user, password);
    }
    if (opened)
        hide();
    else
        m_password->setFocus();
}

void YLLogon::showHelp() {
    // A viewer that fails is reported in a message box, and the logon window remains usable.
    try {
        com::callMethod(*common::helpViewer(), u"ShowHelp", QString::fromLatin1(kHelpTopic), int32_t(-1));
    } catch (const com::Error& e) {
        messageBox(e.description(), 48, text(22201));
    }
}

}  // namespace plexorintegration
