#include "ui/pane.h"

namespace ui {

Pane::Pane(QWidget* parent) : QWidget(parent) {}

}  // namespace ui
