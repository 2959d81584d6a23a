/*
 * Answers the engine's dialogs from queues that the test fills beforehand and records what was
 * shown, so no test waits for a user; progress calls are recorded the same way.
 */
#include "testwizardwindow.h"

#include "ui/msgboxstyle.h"

namespace msprojectwiz::enginetesting {

namespace {
constexpr int32_t kCustomYes = 200;
}

int32_t TestWizardWindow::messageBox(const QString& text, int32_t style, const QString& caption) {
    boxes.append({text, style, caption});
    // With a limit of 100 the 101st box gets Cancel, and the script is left untouched.
    if (boxes.size() > boxLimit)
        return ui::msgbox::AnswerCancel;
    if (answers.empty())
        return ui::msgbox::AnswerOK;
    const int32_t answer = answers.front();
    answers.pop_front();
    return answer;
}

int32_t TestWizardWindow::customMessageBox(const QString& text, const QString& caption, bool& applyToAll) {
    boxes.append({text, 0, caption});
    // Without a tick in the queue, applyToAll keeps the caller's value.
    if (!applyToAllTicks.empty()) {
        applyToAll = applyToAllTicks.front();
        applyToAllTicks.pop_front();
    }
    if (answers.empty())
        return kCustomYes;
    const int32_t answer = answers.front();
    answers.pop_front();
    return answer;
}

bool TestWizardWindow::runLogin(QString& userName, QString& password) {
    ++loginsShown;
    // Taken before userName is overwritten below.
    loginPrefill = userName;
    if (!login)
        return false;
    userName = login->first;
    password = login->second;
    return true;
}

void TestWizardWindow::maxProgress(int32_t maximum) {
    if (maximum > 0)
        progressMaximum = maximum;
}

void TestWizardWindow::position(int32_t value) {
    // The hook sees every value, also those the range check then drops, and may throw first.
    if (onPosition)
        onPosition(value);
    if (value > 0 && value <= progressMaximum)
        progress = value;
}

}  // namespace msprojectwiz::enginetesting
