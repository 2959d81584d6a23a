#pragma once

#include "ui/testing/harness.h"

#include <QString>

#include <map>

namespace ui::testing {

// For the drivers that run a program's job offscreen: every form that waits is answered by the
// step given for its name, as often as it waits, in place of the harness's scheduled steps; a
// form without one is named on standard error ("<driver>: the window <name> was not expected")
// and hidden, so nothing blocks.
void answerFormsByName(Harness& harness, const QString& driver, std::map<QString, Harness::Step> steps);

}  // namespace ui::testing
