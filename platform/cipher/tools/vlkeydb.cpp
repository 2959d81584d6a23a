// vlkeydb: makes and extends key databases of the crypto component.
//   vlkeydb create <file> [--iterations <n>] [<label>...]
//   vlkeydb add <file> <label>...
//   vlkeydb labels <file>
//   vlkeydb keytexts [<settings file>]
//   vlkeydb -h | --help
// Exit codes: 0 done, 1 refused or failed (the reason on standard error), 2 a command-line mistake.
// The password is the first line of standard input (typed without echo at a terminal), never
// an argument, so it shows in no process list.
#include "cipher/keydatabase.h"
#include "cipher/keytexts.h"
#include "win/commandline.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <termios.h>
#include <unistd.h>

#include <cstdio>

namespace {

constexpr int kFailed = 1;

constexpr char kUsage[] =
    "usage: vlkeydb create <file> [--iterations <n>] [<label>...]\n"
    "       vlkeydb add <file> <label>...\n"
    "       vlkeydb labels <file>\n"
    "       vlkeydb keytexts [<settings file>]\n"
    "       vlkeydb -h, --help\n"
    "The password is read from standard input. keytexts writes this installation's key\n"
    "texts of the password schemes into the secured service's settings file.\n";

int usage(const QString& mistake = QString()) {
    return win::commandline::refuse("vlkeydb", mistake, kUsage);
}

// The first line of standard input (typed without echo at a terminal); a database is never
// opened or made with no password.
QString readPassword() {
    const bool terminal = ::isatty(STDIN_FILENO) != 0;
    termios saved {};
    if (terminal) {
        std::fputs("Key database password: ", stderr);
        ::tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    QTextStream in(stdin);
    const QString password = in.readLine();
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fputs("\n", stderr);
    }
    if (password.isEmpty())
        throw cipher::KeyDatabaseError(
            QStringLiteral("A key database needs a password: vlkeydb reads it from the first line of standard input."));
    return password;
}

// Writes new key texts, once: a file that has them already is left as it is.
int writeKeyTexts(const QString& path) {
    QString error;
    if (!cipher::KeyTexts::generate().write(path, error)) {
        std::fprintf(stderr, "vlkeydb: %s\n", qPrintable(error));
        return kFailed;
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (win::commandline::asksForHelp(argc, argv))
        return win::commandline::showUsage(kUsage);
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (!args.isEmpty() && args.first() == QLatin1String("keytexts") && args.size() <= 2)
        return writeKeyTexts(args.size() == 2 ? args.at(1) : cipher::KeyTexts::defaultPath());
    if (args.size() < 2)
        return usage();
    const QString command = args.takeFirst();
    const QString file = args.takeFirst();
    try {
        if (command == QLatin1String("create")) {
            int iterations = cipher::KeyDatabase::kDefaultIterations;
            if (const qsizetype at = args.indexOf(QStringLiteral("--iterations")); at >= 0) {
                bool ok = false;
                iterations = at + 1 < args.size() ? args.at(at + 1).toInt(&ok) : 0;
                if (!ok)
                    return usage(QStringLiteral("--iterations takes a whole number"));
                args.remove(at, 2);
            }
            cipher::KeyDatabase database = cipher::KeyDatabase::create(file, readPassword(), iterations);
            for (const QString& label : args)
                database.addRecord(label);
        } else if (command == QLatin1String("add") && !args.isEmpty()) {
            cipher::KeyDatabase database = cipher::KeyDatabase::open(file, readPassword());
            for (const QString& label : args)
                database.addRecord(label);
        } else if (command == QLatin1String("labels") && args.isEmpty()) {
            QTextStream out(stdout);
            for (const QString& label : cipher::KeyDatabase::open(file, readPassword()).labels())
                out << label << '\n';
        } else {
            return usage(QStringLiteral("cannot use ") + command);
        }
    } catch (const cipher::KeyDatabaseError& e) {
        std::fprintf(stderr, "vlkeydb: %s\n", qPrintable(e.message()));
        return kFailed;
    }
    return 0;
}
