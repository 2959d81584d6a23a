/*
 * Builds the logon, a question with three answers and the progress window, and drives the last one
 * as the log of a run. The two dialogs leave their result in public members for the caller to read
 * once the window is gone, and onQueryUnload turns their close boxes into an answer. The log owns
 * its window and repaints it or processes events as it goes, so that the display keeps up while
 * the run holds the thread.
 */
#include "dialogs.h"

#include "wizardstate.h"
#include "wizardtexts.h"
#include "wizardwindow.h"

#include "ui/checkbox.h"
#include "ui/commandbutton.h"
#include "ui/label.h"
#include "ui/msgboxstyle.h"
#include "ui/progressbar.h"
#include "ui/textbox.h"

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>

namespace msprojectwiz {
namespace {

constexpr int32_t kLoginCaption = 10021;
constexpr int32_t kUserNameLabel = 9948;
constexpr int32_t kPasswordLabel = 9947;
constexpr int32_t kOk = 9946;
constexpr int32_t kCancel = 9945;
constexpr int32_t kUserNameMissing = 8084;
constexpr int32_t kUserNameMissingTitle = 8085;
constexpr int32_t kYes = 9951;
constexpr int32_t kSkip = 9950;
constexpr int32_t kSkipAll = 9949;
constexpr int32_t kApplyAll = 9952;
constexpr int32_t kProgressCaption = 9965;
// The results left in m_IUsrAction. mdlMain has its own constants for the same three answers, so a
// change here must be made there too.
constexpr int32_t kAnswerYes = 200;
constexpr int32_t kAnswerSkip = 202;
constexpr int32_t kAnswerSkipAll = 204;
constexpr int kEventPasses = 2;
constexpr int kPositionPasses = 4;

// Lets pending window events take effect, for instance after hide(). The second pass handles
// events that the first one posted. Other handlers can run during this call as well.
void settle() {
    for (int i = 0; i < kEventPasses; ++i)
        QCoreApplication::processEvents();
}

void fixedDialog(ui::Form& form, double width, double height) {
    form.setDesignSize(width, height);
    form.setBorderStyle(ui::Form::BorderStyle::FixedDialog);
    form.setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    form.setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

}  // namespace

frmLogin::frmLogin(QWidget* parent) : Form(QStringLiteral("frmLogin"), parent) {
    fixedDialog(*this, 3840, 1500);
    tagged(this, kLoginCaption);
    auto& labels = addArray<ui::Label>(QStringLiteral("lblLabels"), {120, 150, 1215, 255});
    tagged(labels[0], kUserNameLabel);
    m_userName = add<ui::TextBox>(QStringLiteral("txtUserName"), {1440, 135, 2325, 345});
    // Element 1 of the label array has to be loaded before it can be placed, shown and tagged.
    labels.load(1);
    ui::Control::setGeometry(labels[1], {105, 540, 1215, 255});
    labels[1]->setVisible(true);
    tagged(labels[1], kPasswordLabel);
    m_password = add<ui::TextBox>(QStringLiteral("txtPassword"), {1440, 525, 2325, 345});
    m_password->setPasswordChar(QLatin1Char('*'));
    auto* ok = tagged(add<ui::CommandButton>(QStringLiteral("cmdOK"), {600, 1020, 855, 315}), kOk);
    auto* cancel = tagged(add<ui::CommandButton>(QStringLiteral("cmdCancel"), {2400, 1020, 855, 315}), kCancel);
    setDefaultButton(ok);
    setCancelButton(cancel);
    connect(ok, &ui::CommandButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cancel, &ui::CommandButton::clicked, this, [this] { cmdCancel_Click(); });
}

QString frmLogin::userName() const { return m_userName->text(); }
QString frmLogin::password() const { return m_password->text(); }

void frmLogin::prefill(const QString& userName, const QString& password) {
    m_userName->setText(userName);
    m_password->setText(password);
}

void frmLogin::onLoad() {
    LocalizeForm(*this);
    SetFormFont(*this);
}

// Selects the whole user name, so that typing replaces a prefilled one.
void frmLogin::onActivate() {
    m_userName->setFocus();
    m_userName->setSelStart(0);
    m_userName->setSelLength(int(m_userName->text().size()));
    setMousePointer(ui::MousePointer::Default);
}

// Hides the form and does not unload it, so the caller can still read the name and password from
// the text boxes. An empty password is accepted.
void frmLogin::cmdOK_Click() {
    if (m_userName->text().isEmpty()) {
        messageBox(resourceText(kUserNameMissing), ui::msgbox::Information, resourceText(kUserNameMissingTitle));
        return;
    }
    m_bLoginSucceeded = true;
    hide();
    settle();
}

void frmLogin::cmdCancel_Click() {
    m_bLoginSucceeded = false;
    hide();
    settle();
}

// Any other way of unloading leaves the flag alone, so an earlier OK survives when the hidden form
// is unloaded. Returning true lets the unload go on.
bool frmLogin::onQueryUnload(ui::Form::UnloadMode mode) {
    // The close box is Cancel.
    if (mode == ui::Form::UnloadMode::ControlMenu)
        m_bLoginSucceeded = false;
    return true;
}

frmCustomMsgBox::frmCustomMsgBox(const QString& message, const QString& title, QWidget* parent)
    : Form(QStringLiteral("frmCustomMsgBox"), parent) {
    fixedDialog(*this, 5400, 1935);
    setCaption(title);
    auto* text = add<ui::Label>(QStringLiteral("lblMessage"), {840, 180, 4395, 855});
    text->setWordWrap(true);
    text->setCaption(message);
    const struct {
        const char* name;
        int32_t tag;
        int32_t answer;
        double left;
    } buttons[] = {{"Command4", kYes, kAnswerYes, 840}, {"Command5", kSkip, kAnswerSkip, 2040}, {"Command1", kSkipAll, kAnswerSkipAll, 3240}};
    for (const auto& b : buttons) {
        auto* button = tagged(add<ui::CommandButton>(QString::fromLatin1(b.name), {b.left, 1140, 1095, 345}), b.tag);
        // Copied out of the row and captured by value, since the table is gone by the time a
        // button is clicked. The local hides the method of the same name, hence this-> in the
        // handler.
        const int32_t answer = b.answer;
        connect(button, &ui::CommandButton::clicked, this, [this, answer] { this->answer(answer); });
    }
    m_applyAll = tagged(add<ui::CheckBox>(QStringLiteral("chkApplyAll"), {840, 1560, 2895, 255}), kApplyAll);
}

void frmCustomMsgBox::onLoad() {
    LocalizeForm(*this);
    SetFormFont(*this);
    setMousePointer(ui::MousePointer::Default);
}

// The result is stored before unload(), which leads to onQueryUnload; that replaces it only for
// the close box, so a clicked Skip stays 202.
void frmCustomMsgBox::answer(int32_t action) {
    m_IUsrAction = action;
    m_bApplyAll = m_applyAll->value() != 0;
    unload();
}

bool frmCustomMsgBox::onQueryUnload(ui::Form::UnloadMode mode) {
    if (mode == ui::Form::UnloadMode::ControlMenu) {
        m_IUsrAction = kAnswerSkipAll;
        // The check box counts here too: closing with it ticked gives 204 together with true.
        m_bApplyAll = m_applyAll->value() != 0;
    }
    return true;
}

frmStatus::frmStatus(QWidget* parent) : Form(QStringLiteral("frmStatus"), parent) {
    fixedDialog(*this, 5520, 1050);
    lblStatus = add<ui::Label>(QStringLiteral("lblStatus"), {120, 120, 5280, 255});
    ProgressBar = add<ui::ProgressBar>(QStringLiteral("ProgressBar"), {120, 480, 5280, 315});
    // Applies until maxProgress sets a maximum for the run.
    ProgressBar->setRange(0, 100);
}

// Made with the first progress call of the run, which so shows the window (without an owner).
clsLog::clsLog() : m_window(std::make_unique<frmStatus>()) {
    m_window->setCaption(wizardState().title + resourceText(kProgressCaption));
    settle();
    LocalizeForm(*m_window);
    // position() processes events in the middle of a run, so clicks on an enabled window would be
    // delivered then.
    m_window->setEnabled(false);
    m_window->setMousePointer(ui::MousePointer::Hourglass);
    m_window->showModeless();
    SetFormFont(*m_window);
}

clsLog::~clsLog() = default;

void clsLog::status(const QString& text) {
    m_window->lblStatus->setCaption(text);
    // repaint() draws at once, while a merely scheduled update would wait until the run lets
    // events through.
    m_window->lblStatus->repaint();
}

// A maximum of 0 or less keeps the one before: after 40, a call with 0 leaves 40.
void clsLog::maxProgress(int32_t maximum) {
    if (maximum > 0)
        m_window->ProgressBar->setMax(maximum);
}

// Corrects the caller's variable as well as the bar: -5 comes back as 0, and 3 stays 3.
void clsLog::minProgress(int32_t& minimum) {
    minimum = std::max(minimum, 0);
    m_window->ProgressBar->setMin(minimum);
}

// Positions outside 1 to the maximum are dropped, not clamped: with a maximum of 40 and the bar at
// 10, a call with 41 leaves it at 10 and processes no events.
void clsLog::position(int32_t position) {
    if (position <= 0 || position > m_window->ProgressBar->maximum())
        return;
    m_window->ProgressBar->setProgress(position);
    for (int i = 0; i < kPositionPasses; ++i)
        QCoreApplication::processEvents();
}

void clsLog::showStatusWindow(bool show, WizardWindow& parent) {
    // Gives null when the window passed in is not a widget; the progress window is then shown or
    // hidden with no owner to attach to or repaint.
    auto* owner = dynamic_cast<QWidget*>(&parent);
    if (show) {
        // Passing the present flags keeps this a window of its own; setParent() with the parent
        // alone would turn it into a child inside the owner. The call also hides the widget, so it
        // must come before showModeless().
        if (owner && m_window->parentWidget() != owner)
            m_window->setParent(owner, m_window->windowFlags());
        m_window->showModeless();
        // Set on the bar directly, because position() ignores 0.
        m_window->ProgressBar->setProgress(0);
        return;
    }
    m_window->hide();
    settle();
    // Redraws at once the part of the owner that the progress window covered.
    if (owner)
        owner->repaint();
    settle();
}

void clsLog::complete() { position(m_window->ProgressBar->maximum()); }

}  // namespace msprojectwiz
