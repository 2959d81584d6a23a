#pragma once

namespace ui {

// The run time's DoEvents: dispatches the window messages (events) that are
// pending, then returns.
void doEvents();

}  // namespace ui
