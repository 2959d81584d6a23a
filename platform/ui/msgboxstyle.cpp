/*
 * Decodes a message box style by masking out its separate bit fields. The button set yields an
 * ordered list of answers, and the default and Esc answers are both chosen from that list, so its
 * order has to match the buttons from left to right.
 */
#include "ui/msgboxstyle.h"

#include <QString>

namespace ui {

int MsgBoxStyle::buttons() const {
    // The mask lets 0 to 7 through; 6 and 7 name no set and fall back to OK only.
    const int b = m_style & 7;
    return b <= msgbox::RetryCancel ? b : msgbox::OKOnly;
}

MsgBoxStyle::Icon MsgBoxStyle::icon() const {
    // The field is compared whole, not bit by bit: 48 contains the bits of 16 and 32 yet means
    // Exclamation.
    switch (m_style & 0x70) {
    case msgbox::Critical: return Icon::Critical;
    case msgbox::Question: return Icon::Question;
    case msgbox::Exclamation: return Icon::Exclamation;
    case msgbox::Information: return Icon::Information;
    default: return Icon::None;
    }
}

QList<int> MsgBoxStyle::answers() const {
    using namespace msgbox;
    switch (buttons()) {
    case OKCancel: return {AnswerOK, AnswerCancel};
    case AbortRetryIgnore: return {AnswerAbort, AnswerRetry, AnswerIgnore};
    case YesNoCancel: return {AnswerYes, AnswerNo, AnswerCancel};
    case YesNo: return {AnswerYes, AnswerNo};
    case RetryCancel: return {AnswerRetry, AnswerCancel};
    default: return {AnswerOK};
    }
}

int MsgBoxStyle::defaultAnswer() const {
    const QList<int> all = answers();
    int position = 0;
    if ((m_style & 0x300) == msgbox::DefaultButton2)
        position = 1;
    else if ((m_style & 0x300) == msgbox::DefaultButton3)
        position = 2;
    // Style 292 (256 + 32 + 4) offers Yes and No with position 1, giving 7 (No). Style 513 asks
    // for a third button that OK/Cancel lacks, so the first answer, 1, is given.
    return position < all.size() ? all[position] : all.front();
}

int MsgBoxStyle::escapeAnswer() const {
    const QList<int> all = answers();
    if (all.contains(msgbox::AnswerCancel))
        return msgbox::AnswerCancel;
    return all.size() == 1 ? all.front() : 0;
}

QString MsgBoxStyle::buttonText(int answer) {
    switch (answer) {
    case msgbox::AnswerOK: return QStringLiteral("OK");
    case msgbox::AnswerCancel: return QStringLiteral("Cancel");
    case msgbox::AnswerAbort: return QStringLiteral("&Abort");
    case msgbox::AnswerRetry: return QStringLiteral("&Retry");
    case msgbox::AnswerIgnore: return QStringLiteral("&Ignore");
    case msgbox::AnswerYes: return QStringLiteral("&Yes");
    case msgbox::AnswerNo: return QStringLiteral("&No");
    default: return QString();
    }
}

}  // namespace ui
