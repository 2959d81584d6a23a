#include "ui/testing/scriptedfileopen.h"

namespace ui::testing {

std::optional<QString> ScriptedFileOpen::open(const FileOpenRequest& request) {
    m_requests.push_back(request);
    if (m_answers.empty())
        return std::nullopt;
    const Answer answer = m_answers.front();
    m_answers.pop_front();
    if (!answer.chosen)
        return std::nullopt;
    return answer.path;
}

}  // namespace ui::testing
