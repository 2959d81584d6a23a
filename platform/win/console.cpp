#include "win/console.h"

#include "win/codepage.h"

#include <QByteArray>

#include <cstdio>

#include <termios.h>
#include <unistd.h>

namespace win::console {

namespace {

// Restores the terminal's settings when the read ends.
class EchoOff {
public:
    EchoOff() {
        if (tcgetattr(STDIN_FILENO, &m_saved) != 0)
            return;
        termios quiet = m_saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        m_active = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
    ~EchoOff() {
        if (m_active) {
            tcsetattr(STDIN_FILENO, TCSANOW, &m_saved);  // keeps what was typed ahead
            std::fputs("\n", stdout);  // the typed line end was not echoed
            std::fflush(stdout);
        }
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    termios m_saved{};
    bool m_active = false;
};

}  // namespace

bool inputIsTerminal() { return isatty(STDIN_FILENO) == 1; }

bool write(const QString& text) {
    const QByteArray bytes = toAnsi(text);
    const bool written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size());
    return std::fflush(stdout) == 0 && written;
}

std::optional<QString> readLine() {
    QByteArray line;
    for (int c = std::getchar(); c != EOF; c = std::getchar()) {
        if (c == '\n') {
            if (line.endsWith('\r'))
                line.chop(1);
            return fromAnsi(line);
        }
        line.append(char(c));
    }
    if (line.isEmpty() || std::ferror(stdin))
        return std::nullopt;
    return fromAnsi(line);  // the last line without a line end
}

std::optional<QString> readSecretLine() {
    if (!inputIsTerminal())
        return readLine();
    EchoOff quiet;
    return readLine();
}

void waitForLineOnTerminal() {
    if (inputIsTerminal())
        (void)readLine();
}

}  // namespace win::console
