// projectencryption_run <project file> <user> <AES-128|Veltra> <picture file>
// Drives the encryption window as a user would, offscreen: the project, the user and the
// password (one line of standard input, empty when there is none) typed in, the method chosen and Encrypt pressed. Each message box is a line on standard error; the
// picture of the window at the end goes to <picture file>. Exit codes: 0 the method was set,
// 1 the window refused or the project could not be changed, 2 usage.
#include "encryption.h"

#include "ui/testing/harness.h"
#include "win/console.h"
#include "win/interruption.h"

#include <QApplication>

#include <cstdio>

namespace {

enum ExitCode { kSet = 0, kFailed = 1, kUsage = 2 };
constexpr int kOk = 1;
constexpr int kInformation = 0;

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool aes = args.value(2) == QLatin1String("AES-128");
    if (args.size() != 4 || (!aes && args[2] != QLatin1String("Veltra"))) {
        std::fputs("usage: projectencryption_run <project file> <user> <AES-128|Veltra> <picture file>\n"
                   "The password is read from standard input.\n",
                   stderr);
        return kUsage;
    }
    const QString password = win::console::readSecretLine().value_or(QString());
    ui::testing::Harness harness;
    int result = kSet;
    {
        projectencryption::encryption window;
        window.show();
        harness.type(window, QStringLiteral("ProjectPath"), args[0]);
        harness.type(window, QStringLiteral("username"), args[1]);
        harness.type(window, QStringLiteral("password"), password);
        harness.click(window, aes ? QStringLiteral("aesEncrypt") : QStringLiteral("rpEcrypt"));
        harness.messageBoxes().queueAnswer(kOk);
        // An interruption closes the window: Convert is not pressed after it.
        if (win::interruptRequested())
            return win::interruptedExitCode();
        harness.click(window, QStringLiteral("Convert"));
        const auto& shown = harness.messageBoxes().shown();
        for (const auto& box : shown)
            std::fprintf(stderr, "%s: %s\n", qPrintable(box.request.title),
                         qPrintable(QString(box.request.prompt).replace(QLatin1String("\r\n"), QLatin1String(" "))));
        if (shown.size() != 1 || shown.front().request.style != kInformation) {
            std::fputs("projectencryption_run: the method was not set\n", stderr);
            result = kFailed;
        }
        if (!ui::testing::Harness::screenshot(window, args[3])) {
            std::fputs("projectencryption_run: the picture could not be written\n", stderr);
            result = kFailed;
        }
        window.unload();
    }
    return result;
}
