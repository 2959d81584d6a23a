#pragma once

#include <QString>

#include <functional>

namespace plexorupgrade {

// Where the upgrade writes (PrintToConsole_) and how it waits for the user at its end
// (GetFromConsole_): standard output, and a line read on a terminal only.
struct UpgradeConsole {
    std::function<bool(const QString&)> print;
    std::function<void()> wait;

    static UpgradeConsole standard();
};

}  // namespace plexorupgrade
