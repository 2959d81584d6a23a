#pragma once

#include "ui/fileopenservice.h"

namespace ui {

// The file dialogs of an interactive program (QFileDialog), owned by the
// window the request names when it is one of ours.
class DesktopFileOpen final : public FileOpenService {
public:
    std::optional<QString> open(const FileOpenRequest& request) override;
    std::optional<QString> save(const FileOpenRequest& request) override;
};

}  // namespace ui
