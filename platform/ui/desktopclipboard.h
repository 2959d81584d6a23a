/*
 * Declares the clipboard service that works on the desktop's own clipboard.
 */
#pragma once

#include "ui/clipboardservice.h"

namespace ui {

class DesktopClipboard final : public ClipboardService {
public:
    void setText(const QString& text) override;
    QString text() const override;
    void clear() override;
};

}  // namespace ui
