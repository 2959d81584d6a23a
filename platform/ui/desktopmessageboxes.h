#pragma once

#include "ui/messageboxservice.h"

namespace ui {

// Message boxes as modal Qt message boxes over the owner window.
class DesktopMessageBoxes final : public MessageBoxService {
public:
    using MessageBoxService::show;
    int show(const MessageBoxRequest& request) override;
};

}  // namespace ui
