/*
 * Open and save dialogs draw on one queue through next(), which logs the request before it looks
 * for an answer, so a cancelled dialog is recorded too.
 */
#include "ui/testing/scriptedfileopen.h"

namespace ui::testing {

std::optional<QString> ScriptedFileOpen::open(const FileOpenRequest& request) {
    return next(FileDialogCall::Kind::Open, request);
}

std::optional<QString> ScriptedFileOpen::save(const FileOpenRequest& request) {
    return next(FileDialogCall::Kind::Save, request);
}

std::optional<QString> ScriptedFileOpen::next(FileDialogCall::Kind kind, const FileOpenRequest& request) {
    m_requests.push_back(request);
    m_calls.push_back({kind, request});
    if (m_answers.empty())
        return std::nullopt;
    // Copied, because pop_front() destroys the queued element.
    const Answer answer = m_answers.front();
    m_answers.pop_front();
    if (!answer.chosen)
        return std::nullopt;
    return answer.path;
}

}  // namespace ui::testing
