#include "upgradeconsole.h"

#include "win/console.h"

namespace plexorupgrade {

UpgradeConsole UpgradeConsole::standard() {
    return {[](const QString& text) { return win::console::write(text); }, [] { win::console::waitForLineOnTerminal(); }};
}

}  // namespace plexorupgrade
