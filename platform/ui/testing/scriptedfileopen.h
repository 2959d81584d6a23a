#pragma once

#include "ui/fileopenservice.h"

#include <deque>
#include <optional>
#include <vector>

namespace ui::testing {

// A file dialog a test saw: open or save, and what was asked.
struct FileDialogCall {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    FileOpenRequest request;
};

// File dialogs of a test: the answers it queued (a path, or a cancel), in
// order, open and save dialogs alike, and the requests that were made. With
// no answer left, a dialog is cancelled.
class ScriptedFileOpen final : public FileOpenService {
public:
    void answer(const QString& path) { m_answers.push_back({true, path}); }
    void cancel() { m_answers.push_back({false, QString()}); }
    std::optional<QString> open(const FileOpenRequest& request) override;
    std::optional<QString> save(const FileOpenRequest& request) override;

    const std::vector<FileOpenRequest>& requests() const { return m_requests; }
    const std::vector<FileDialogCall>& calls() const { return m_calls; }

private:
    struct Answer {
        bool chosen;
        QString path;
    };
    std::optional<QString> next(FileDialogCall::Kind kind, const FileOpenRequest& request);

    std::deque<Answer> m_answers;
    std::vector<FileOpenRequest> m_requests;
    std::vector<FileDialogCall> m_calls;
};

}  // namespace ui::testing
