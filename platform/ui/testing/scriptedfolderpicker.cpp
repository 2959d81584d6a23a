/*
 * Logs each request, then takes the next queued answer; a queued cancel and an empty queue both
 * give nullopt.
 */
#include "ui/testing/scriptedfolderpicker.h"

namespace ui::testing {

std::optional<QString> ScriptedFolderPicker::pick(const FolderPickerRequest& request) {
    m_requests.push_back(request);
    if (m_answers.empty())
        return std::nullopt;
    const Answer answer = m_answers.front();
    m_answers.pop_front();
    if (!answer.chosen)
        return std::nullopt;
    return answer.folder;
}

}  // namespace ui::testing
