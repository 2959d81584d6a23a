#pragma once

#include <QList>

namespace ui {

// The button, icon and option numbers of a message box style and the
// numbers of its answers, as the run time's MsgBox uses them.
namespace msgbox {
// Buttons (style & 7).
constexpr int OKOnly = 0;
constexpr int OKCancel = 1;
constexpr int AbortRetryIgnore = 2;
constexpr int YesNoCancel = 3;
constexpr int YesNo = 4;
constexpr int RetryCancel = 5;
// Icons (style & 0x70).
constexpr int Critical = 16;
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;
// Default button (style & 0x300).
constexpr int DefaultButton1 = 0;
constexpr int DefaultButton2 = 256;
constexpr int DefaultButton3 = 512;
// Options.
constexpr int ApplicationModal = 0;
constexpr int SystemModal = 4096;
constexpr int SetForeground = 0x10000;
// Answers.
constexpr int AnswerOK = 1;
constexpr int AnswerCancel = 2;
constexpr int AnswerAbort = 3;
constexpr int AnswerRetry = 4;
constexpr int AnswerIgnore = 5;
constexpr int AnswerYes = 6;
constexpr int AnswerNo = 7;
}  // namespace msgbox

// One message box style decoded.
class MsgBoxStyle {
public:
    enum class Icon { None, Critical, Question, Exclamation, Information };

    explicit MsgBoxStyle(int style) : m_style(style) {}

    int value() const { return m_style; }
    // The button set (0 to 5); an unknown set counts as OK only.
    int buttons() const;
    Icon icon() const;
    bool isSystemModal() const { return (m_style & msgbox::SystemModal) != 0; }
    bool setsForeground() const { return (m_style & msgbox::SetForeground) != 0; }

    // The answers of the buttons, left to right.
    QList<int> answers() const;
    // The answer of the default button (the first one unless the style names
    // the second or third and that button exists).
    int defaultAnswer() const;
    // The answer Esc gives; 0 when Esc does nothing (a box without Cancel and
    // with more than one button).
    int escapeAnswer() const;
    bool offers(int answer) const { return answers().contains(answer); }

    // The English text of an answer's button ("OK", "Cancel", "&Yes", ...).
    static QString buttonText(int answer);

private:
    int m_style;
};

}  // namespace ui
