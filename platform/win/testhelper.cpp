// Child program of the platform_win tests: each command does one thing the
// tests need from a second process.
//   registry-write <folder> <key> <prefix> <count>
//       writes <count> DWORD values <prefix><i> into HKCU\<key> and creates
//       HKCU\<key>\Shared\<i>, each in its own call; prints "ready" and
//       starts when a line arrives on standard input
//   exclusive <file>   opens the file exclusively, prints the code, then holds
//                      it until standard input ends
//   single-instance <name>  takes the single-instance lock of the name, prints
//                      "first" or "second", then waits until standard input ends
//   args               prints each argument as [argument] on its own line
//   command-line       prints win::commandLine()
//   echo-stdin         copies standard input to standard output
//   wait-stdin         waits until standard input ends
//   block              runs until killed
//   exit <code>        ends with that code
//   interruptible [early]  catches interruptions, prints "ready" and runs its event loop until
//                      one comes (with "early", one it raised itself before watching); prints
//                      "stopped <signal>" and ends with the interrupted exit code
//   secret-line        reads a line with echo off, then a plain one; prints
//                      "<secret>|<plain>|echo <on|off>" (the terminal's echo after it)
#include "win/console.h"
#include "win/filelock.h"
#include "win/interruption.h"
#include "win/process.h"
#include "win/registry.h"
#include "win/singleinstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <termios.h>
#include <unistd.h>

namespace {

int registryWrite(const QStringList& args) {
    if (args.size() != 4)
        return 2;
    ::setenv("VL_REGISTRY_DIR", QFile::encodeName(args.at(0)).constData(), 1);
    const QString key = args.at(1);
    const int count = args.at(3).toInt();
    const int base = args.at(2).mid(1).section(QLatin1Char('_'), 0, 0).toInt() * 100000;
    std::printf("ready\n");
    std::fflush(stdout);
    char go[16];
    if (!std::fgets(go, sizeof go, stdin))
        return 3;
    for (int i = 0; i < count; ++i) {
        const QString name = args.at(2) + QString::number(i);
        if (const win::LSTATUS s = win::writeDword(win::HKEY_CURRENT_USER, key, name, std::uint32_t(base + i));
            s != win::ERROR_SUCCESS) {
            std::printf("write %s failed: %d\n", qPrintable(name), s);
            return 1;
        }
        win::LSTATUS status = win::ERROR_SUCCESS;
        const win::RegKey shared = win::RegKey::create(
            win::HKEY_CURRENT_USER, key + QStringLiteral("\\Shared\\") + QString::number(i), win::KEY_ALL_ACCESS,
            &status);
        if (!shared) {
            std::printf("create %d failed: %d\n", i, status);
            return 1;
        }
    }
    return 0;
}

void waitForEndOfInput() {
    char buffer[256];
    while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {
    }
}

int exclusive(const QStringList& args) {
    if (args.size() != 1)
        return 2;
    const win::ExclusiveFile file(args.at(0));
    std::printf("%d\n", file.error());
    std::fflush(stdout);
    waitForEndOfInput();
    return 0;
}

int singleInstance(const QStringList& args) {
    if (args.size() != 1)
        return 2;
    const win::SingleInstance instance(args.at(0));
    std::printf("%s\n", instance.prevInstance() ? "second" : "first");
    std::fflush(stdout);
    waitForEndOfInput();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return 2;
    const QString command = args.takeFirst();
    if (command == QLatin1String("registry-write"))
        return registryWrite(args);
    if (command == QLatin1String("exclusive"))
        return exclusive(args);
    if (command == QLatin1String("single-instance"))
        return singleInstance(args);
    if (command == QLatin1String("args")) {
        for (const QString& arg : args)
            std::printf("[%s]\n", arg.toUtf8().constData());
        return 0;
    }
    if (command == QLatin1String("command-line")) {
        std::printf("%s", win::commandLine().toUtf8().constData());
        return 0;
    }
    if (command == QLatin1String("echo-stdin")) {
        char buffer[256];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0)
            std::fwrite(buffer, 1, n, stdout);
        return 0;
    }
    if (command == QLatin1String("wait-stdin")) {
        waitForEndOfInput();
        return 0;
    }
    if (command == QLatin1String("block")) {
        for (;;)
            ::pause();
    }
    if (command == QLatin1String("secret-line")) {
        const QString secret = win::console::readSecretLine().value_or(QStringLiteral("<none>"));
        const QString plain = win::console::readLine().value_or(QStringLiteral("<none>"));
        termios now{};
        tcgetattr(STDIN_FILENO, &now);
        std::printf("%s|%s|echo %s\n", qPrintable(secret), qPrintable(plain), (now.c_lflag & ECHO) ? "on" : "off");
        return 0;
    }
    if (command == QLatin1String("charset-lines")) {
        const QString typed = win::console::readLine().value_or(QStringLiteral("<none>"));
        const QString written = win::console::readLine(win::console::Encoding::Ansi).value_or(QStringLiteral("<none>"));
        return win::console::write(typed + u'|' + written + u'\n') ? 0 : 1;
    }
    if (command == QLatin1String("interruptible")) {
        win::catchInterruptions();
        if (args.value(0) == QLatin1String("early"))
            std::raise(SIGTERM);
        win::onInterruption(&app, [&app] { app.quit(); });
        std::printf("ready\n");
        std::fflush(stdout);
        app.exec();
        std::printf("stopped %d\n", win::interruptionSignal());
        return win::interruptedExitCode();
    }
    if (command == QLatin1String("exit") && args.size() == 1)
        return args.at(0).toInt();
    return 2;
}
