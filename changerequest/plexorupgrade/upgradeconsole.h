#pragma once

#include <QString>

#include <functional>

namespace plexorupgrade {

// Where the upgrade writes (PrintToConsole_), how it waits for the user at its end
// (GetFromConsole_) and where an error goes when no message box can be shown: standard output,
// a line read on a terminal only, standard error.
struct UpgradeConsole {
    std::function<bool(const QString&)> print;
    std::function<void()> wait;
    std::function<void(const QString&)> error;

    static UpgradeConsole standard();
};

}  // namespace plexorupgrade
