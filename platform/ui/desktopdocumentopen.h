#pragma once

#include "ui/documentopenservice.h"

namespace ui {

// Hands the path, made absolute, to the desktop opener ("xdg-open" on the
// search path) as its one argument, without a shell; the opener's output goes nowhere.
class DesktopDocumentOpen final : public DocumentOpenService {
public:
    bool open(const QString& path) override;
};

}  // namespace ui
