/*
 * Shows a request as a modal Qt message box and returns the number of the chosen answer. The style
 * supplies the buttons, the default and the escape answer, and a table from button to answer
 * translates the click back. When the style has no escape answer, an event filter keeps the box
 * open until a button is chosen.
 */
#include "ui/desktopmessageboxes.h"

#include "ui/msgboxstyle.h"
#include "ui/windowhandles.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace ui {
namespace {
// A box without Cancel and with more than one button ignores Esc and its
// close box: the user has to choose.
class ChoiceRequired final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            // Swallowing the event is not enough: a close event starts out accepted, and Qt closes
            // the window unless it is ignored.
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            return true;
        return false;
    }
};

QMessageBox::Icon iconOf(MsgBoxStyle::Icon icon) {
    switch (icon) {
    case MsgBoxStyle::Icon::Critical: return QMessageBox::Critical;
    case MsgBoxStyle::Icon::Question: return QMessageBox::Question;
    case MsgBoxStyle::Icon::Exclamation: return QMessageBox::Warning;
    case MsgBoxStyle::Icon::Information: return QMessageBox::Information;
    case MsgBoxStyle::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// The role affects where the platform places a button; the result is found by the button itself,
// not by its role.
QMessageBox::ButtonRole roleOf(int answer) {
    switch (answer) {
    case msgbox::AnswerCancel:
    case msgbox::AnswerAbort: return QMessageBox::RejectRole;
    case msgbox::AnswerYes: return QMessageBox::YesRole;
    case msgbox::AnswerNo: return QMessageBox::NoRole;
    default: return QMessageBox::AcceptRole;
    }
}
}  // namespace

int DesktopMessageBoxes::show(const MessageBoxRequest& request) {
    const MsgBoxStyle style(request.style);
    QWidget* owner = WindowHandles::widget(request.ownerHwnd);
    // The owner may be a control inside a form, so its top-level window becomes the parent.
    QMessageBox box(owner ? owner->window() : nullptr);
    box.setObjectName(QStringLiteral("vlMessageBox"));
    box.setWindowTitle(request.title.isEmpty() ? QCoreApplication::applicationName() : request.title);
    // Keeps markup in a prompt, such as "<b>", visible as typed.
    box.setTextFormat(Qt::PlainText);
    box.setText(request.prompt);
    box.setIcon(iconOf(style.icon()));

    QHash<QAbstractButton*, int> answers;
    for (int answer : style.answers()) {
        QPushButton* button = box.addButton(MsgBoxStyle::buttonText(answer), roleOf(answer));
        answers.insert(button, answer);
        if (answer == style.defaultAnswer())
            box.setDefaultButton(button);
        if (answer == style.escapeAnswer())
            box.setEscapeButton(button);
    }
    // Declared outside the condition because the filter must live until exec() has returned.
    ChoiceRequired choiceRequired;
    if (style.escapeAnswer() == 0) {
        box.setWindowFlag(Qt::WindowCloseButtonHint, false);
        box.installEventFilter(&choiceRequired);
    }
    // Blocks only the owner's window when there is one; a system modal box or one without an owner
    // blocks the whole application.
    box.setWindowModality(style.isSystemModal() || !owner ? Qt::ApplicationModal : Qt::WindowModal);
    if (style.isSystemModal())
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);

    // Nobody can see a box on the offscreen platform: say what waits for an answer.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        qWarning().noquote() << "message box waiting:" << box.windowTitle() << "-" << request.prompt;
    box.exec();
    // 0 stands for no known button, as when the box was closed without a click.
    const int answer = answers.value(box.clickedButton(), 0);
    if (answer)
        return answer;
    // Without a click the escape answer counts, or the default answer when the style has no
    // escape.
    return style.escapeAnswer() ? style.escapeAnswer() : style.defaultAnswer();
}

}  // namespace ui
