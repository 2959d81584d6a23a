/*
 * Carries an operation's texts to the console or the results file and brings answers and the
 * password back. Missing input turns into empty text instead of an error, which the operations
 * then take as a refusal or an empty password.
 */
#include "output.h"

#include "resultsfile.h"

#include "win/console.h"
#include "win/safefile.h"

namespace plexorsetup {

bool Output::print(const QString& text) {
    bool written = false;
    if (resultsFileMode()) {
        written = win::appendToLog(m_resultsFile, common::resultsfile::record(text), text);
    } else {
        written = win::console::write(text);
    }
    // Stays set once a write has failed, so later successful writes do not hide the loss.
    m_failed = m_failed || !written;
    return written;
}

bool Output::read(QString& line) {
    line.clear();
    if (resultsFileMode())
        return true;
    const auto typed = win::console::readLine();
    if (!typed)
        return false;
    line = typed->trimmed();
    return true;
}

QString Output::readPassword() {
    // A given source wins in both modes, and standard input is then left unread.
    if (m_password)
        return m_password();
    // The setup wizard writes the line in the ANSI code page; a person types it on the terminal.
    const auto encoding = resultsFileMode() ? win::console::Encoding::Ansi : win::console::Encoding::Terminal;
    return win::console::readSecretLine(encoding).value_or(QString());
}

void Output::closingWait() {
    if (!resultsFileMode())
        win::console::waitForLineOnTerminal();
}

}  // namespace plexorsetup
