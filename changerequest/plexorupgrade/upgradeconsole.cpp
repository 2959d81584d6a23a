/*
 * Binds the three actions to the process's own console; error text is converted to the terminal's
 * character set, ended with a newline and flushed at once.
 */
#include "upgradeconsole.h"

#include "win/codepage.h"
#include "win/console.h"

#include <cstdio>

namespace plexorupgrade {

UpgradeConsole UpgradeConsole::standard() {
    return {[](const QString& text) { return win::console::write(text); }, [] { win::console::waitForLineOnTerminal(); },
            [](const QString& text) {
                std::fputs(win::toCharset(text + u'\n', win::console::terminalCharset()).constData(), stderr);
                std::fflush(stderr);
            }};
}

}  // namespace plexorupgrade
