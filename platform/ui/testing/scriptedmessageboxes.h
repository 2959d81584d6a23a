#pragma once

#include "ui/messageboxservice.h"

#include <QList>
#include <QString>

#include <deque>

namespace ui::testing {

struct ShownMessageBox {
    MessageBoxRequest request;
    int answer = 0;
};

// Message boxes answered by the test: each box takes the next queued answer.
// A box with no answer queued, an answer that is not one of the box's
// buttons, or a prompt without the expected text fails the running test
// (the box then gives its default button's answer); nothing ever blocks.
class ScriptedMessageBoxes final : public MessageBoxService {
public:
    using MessageBoxService::show;

    void queueAnswer(int answer, const QString& expectedPromptPart = QString());
    int show(const MessageBoxRequest& request) override;

    const QList<ShownMessageBox>& shown() const { return m_shown; }
    // The last box; fails the test when none was shown.
    ShownMessageBox last() const;
    int pendingAnswers() const { return int(m_answers.size()); }
    void clear();

private:
    struct Answer {
        int answer;
        QString expected;
    };
    std::deque<Answer> m_answers;
    QList<ShownMessageBox> m_shown;
};

}  // namespace ui::testing
