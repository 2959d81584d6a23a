#pragma once

#include "ui/folderpickerservice.h"

#include <deque>
#include <optional>
#include <vector>

namespace ui::testing {

// Folder pickers of a test: the answers it queued (a folder, or a cancel), in
// order, and the requests that were made. With no answer left, a picker is
// cancelled.
class ScriptedFolderPicker final : public FolderPickerService {
public:
    void answer(const QString& folder) { m_answers.push_back({true, folder}); }
    void cancel() { m_answers.push_back({false, QString()}); }
    std::optional<QString> pick(const FolderPickerRequest& request) override;

    const std::vector<FolderPickerRequest>& requests() const { return m_requests; }

private:
    struct Answer {
        bool chosen;
        QString folder;
    };
    std::deque<Answer> m_answers;
    std::vector<FolderPickerRequest> m_requests;
};

}  // namespace ui::testing
