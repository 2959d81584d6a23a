#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>

class QMessageBox;

namespace ui {
class Form;
}

namespace calder {

// The scripted user's answers to windows that wait for them: a message box takes the next queued
// button, a form that waits runs the steps queued for its name in order until it is hidden. So
// a window shown during a call from another process is answered as well. Every window answered
// is noted ("box <prompt>", "form <name> <caption>").
class ScriptedAnswers final : public QObject {
public:
    ScriptedAnswers();
    ~ScriptedAnswers() override;

    void queueButton(const QString& text);
    // action: "click <control>", "choose <control> <row>" (a list's row or a tree's node, from
    // 0; a node under others by the rows of its path: "0.1") or "type <control> <text>".
    void queueFormStep(const QString& formName, const QString& action);
    QStringList takeAnswered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct FormStep {
        QString formName;
        QString action;
    };
    void answerBox(QMessageBox& box);
    void onWaiting(ui::Form* form);
    void run(ui::Form& form, const QString& action);

    std::deque<QString> m_buttons;
    std::deque<FormStep> m_formSteps;
    QStringList m_answered;
};

}  // namespace calder
