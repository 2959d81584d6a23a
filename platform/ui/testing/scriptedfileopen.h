#pragma once

#include "ui/fileopenservice.h"

#include <deque>
#include <optional>
#include <vector>

namespace ui::testing {

// File-open dialogs of a test: the answers it queued (a path, or a cancel),
// in order, and the requests that were made. With no answer left, a dialog
// is cancelled.
class ScriptedFileOpen final : public FileOpenService {
public:
    void answer(const QString& path) { m_answers.push_back({true, path}); }
    void cancel() { m_answers.push_back({false, QString()}); }
    std::optional<QString> open(const FileOpenRequest& request) override;

    const std::vector<FileOpenRequest>& requests() const { return m_requests; }

private:
    struct Answer {
        bool chosen;
        QString path;
    };
    std::deque<Answer> m_answers;
    std::vector<FileOpenRequest> m_requests;
};

}  // namespace ui::testing
