#pragma once

#include "ui/folderpickerservice.h"

namespace ui {

// The folder picker of an interactive program (FolderPickerDialog), owned by
// the window the request names when it is one of ours.
class DesktopFolderPicker final : public FolderPickerService {
public:
    std::optional<QString> pick(const FolderPickerRequest& request) override;
};

}  // namespace ui
