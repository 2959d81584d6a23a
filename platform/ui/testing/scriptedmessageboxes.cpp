/*
 * Answers message boxes from a queue filled beforehand and logs each box with the answer it got.
 * Problems go through ADD_FAILURE(), which marks the test as failed but lets it run on, so show()
 * has an answer to return on every path.
 */
#include "ui/testing/scriptedmessageboxes.h"

#include "ui/msgboxstyle.h"

#include <gtest/gtest.h>

namespace ui::testing {

void ScriptedMessageBoxes::queueAnswer(int answer, const QString& expectedPromptPart) {
    m_answers.push_back(Answer{answer, expectedPromptPart});
}

int ScriptedMessageBoxes::show(const MessageBoxRequest& request) {
    const MsgBoxStyle style(request.style);
    // Stays in force when the queue is empty or the queued answer is not offered by this style.
    int answer = style.defaultAnswer();
    if (m_answers.empty()) {
        ADD_FAILURE() << "A message box appeared with no answer queued: title \"" << request.title.toStdString()
                      << "\", prompt \"" << request.prompt.toStdString() << "\"";
    } else {
        const Answer next = m_answers.front();
        m_answers.pop_front();
        // An empty expectation skips this check. A mismatch fails the test, yet the queued answer
        // is still given if the box offers it.
        if (!next.expected.isEmpty() && !request.prompt.contains(next.expected))
            ADD_FAILURE() << "The message box \"" << request.prompt.toStdString() << "\" does not contain \""
                          << next.expected.toStdString() << "\"";
        if (style.offers(next.answer))
            answer = next.answer;
        else
            ADD_FAILURE() << "Answer " << next.answer << " is not a button of the message box \""
                          << request.prompt.toStdString() << "\" (style " << request.style << ")";
    }
    m_shown.push_back(ShownMessageBox{request, answer});
    return answer;
}

ShownMessageBox ScriptedMessageBoxes::last() const {
    if (m_shown.isEmpty()) {
        ADD_FAILURE() << "No message box was shown";
        // QList::last() needs a non-empty list, so a default entry with answer 0 stands in.
        return ShownMessageBox{};
    }
    return m_shown.last();
}

// Drops unused answers along with the log, so call it before queueing new ones.
void ScriptedMessageBoxes::clear() {
    m_answers.clear();
    m_shown.clear();
}

}  // namespace ui::testing
