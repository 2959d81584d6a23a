#pragma once

namespace ui {

// The run time's DoEvents: dispatches the window messages (events) that are
// pending, then returns; `times` rounds of it.
void doEvents(int times = 1);

}  // namespace ui
