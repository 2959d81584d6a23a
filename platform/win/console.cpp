#include "win/console.h"

#include "win/codepage.h"

#include <QByteArray>

#include <cstdio>

#include <langinfo.h>
#include <locale.h>
#include <termios.h>
#include <unistd.h>

namespace win::console {

namespace {

const QByteArray kAscii = QByteArrayLiteral("ANSI_X3.4-1968");  // the C locale's codeset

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

// The codeset of LC_ALL, LC_CTYPE or LANG. A locale that is not installed gives the codeset
// its name carries ("de_DE.UTF-8"); no locale at all the C locale's.
QByteArray environmentCharset() {
    if (const locale_t environment = newlocale(LC_CTYPE_MASK, "", locale_t(nullptr))) {
        const QByteArray codeset(nl_langinfo_l(CODESET, environment));
        freelocale(environment);
        return codeset;
    }
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const QByteArray name = qgetenv(variable);
        if (name.isEmpty())
            continue;
        const qsizetype dot = name.indexOf('.');
        if (dot < 0)
            return kAscii;
        const qsizetype modifier = name.indexOf('@', dot);
        return name.mid(dot + 1, modifier < 0 ? -1 : modifier - dot - 1);
    }
    return kAscii;
}

QString decoded(const QByteArray& line, Encoding encoding) {
    return encoding == Encoding::Terminal ? fromCharset(line, terminalCharset()) : fromAnsi(line);
}

}  // namespace

const QByteArray& terminalCharset() {
    static const QByteArray charset = environmentCharset();
    return charset;
}

bool inputIsTerminal() { return isatty(STDIN_FILENO) == 1; }

bool write(const QString& text) {
    const QByteArray bytes = toCharset(text, terminalCharset());
    const bool written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size());
    return std::fflush(stdout) == 0 && written;
}

std::optional<QString> readLine(Encoding encoding) {
    QByteArray line;
    for (int c = std::getchar(); c != EOF; c = std::getchar()) {
        if (c == '\n') {
            if (line.endsWith('\r'))
                line.chop(1);
            return decoded(line, encoding);
        }
        line.append(char(c));
    }
    if (line.isEmpty() || std::ferror(stdin))
        return std::nullopt;
    return decoded(line, encoding);  // the last line without a line end
}

std::optional<QString> readSecretLine(Encoding encoding) {
    if (!inputIsTerminal())
        return readLine(encoding);
    EchoOff quiet;
    return readLine(encoding);
}

void waitForLineOnTerminal() {
    if (inputIsTerminal())
        (void)readLine();
}

}  // namespace win::console
