#pragma once

#include <QString>

namespace notification {

// Where a program of its own user keeps its logs: "<state>/veltra/<program>", the state folder
// being $XDG_STATE_HOME, else ~/.local/state. Made when missing.
QString stateFolder(const QString& program);

}  // namespace notification
