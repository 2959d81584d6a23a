#pragma once

#include <QString>

namespace ui::testing {

// Runs a program whose work is its window in a session without a display and expects it to say
// so on standard error and end with ui::kExitNoDisplay, never to abort.
void expectEndsSayingThereIsNoDisplay(const QString& program);

}  // namespace ui::testing
