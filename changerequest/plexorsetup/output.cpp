#include "output.h"

#include "com/variant.h"
#include "vb/sequentialfile.h"
#include "win/codepage.h"
#include "win/console.h"

#include <QFile>

namespace plexorsetup {

bool Output::print(const QString& text) {
    bool written = false;
    if (resultsFileMode()) {
        QFile file(m_resultsFile);
        written = file.open(QIODevice::WriteOnly | QIODevice::Append)
                  && file.write(win::toAnsi(vb::writeRecord({com::Variant(text)}))) >= 0 && file.flush();
    } else {
        written = win::console::write(text);
    }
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
    if (m_password)
        return m_password();
    return win::console::readSecretLine().value_or(QString());
}

void Output::closingWait() {
    if (!resultsFileMode())
        win::console::waitForLineOnTerminal();
}

}  // namespace plexorsetup
