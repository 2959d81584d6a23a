#pragma once

#include "ui/fileopenservice.h"

namespace ui {

// The file-open dialog of an interactive program (QFileDialog), owned by the
// window the request names when it is one of ours.
class DesktopFileOpen final : public FileOpenService {
public:
    std::optional<QString> open(const FileOpenRequest& request) override;
};

}  // namespace ui
