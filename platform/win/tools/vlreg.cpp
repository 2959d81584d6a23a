// vlreg set <HKLM|HKCU> <key> <value name> <text>   stores a text value
// vlreg get <HKLM|HKCU> <key> <value name>          prints a text value
// Keys are written with "\", as the programs name them ("Software\Sefton Software\Common").
//
// vlreg -h | --help                                  prints the usage
//
// Exit codes: 0 done, 1 the value is missing, 2 a mistake in the command line, 3 the registry
// call failed.
#include "win/commandline.h"
#include "win/errors.h"
#include "win/registry.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace {

enum ExitCode { kDone = 0, kMissing = 1, kFailed = 3 };

constexpr char kUsage[] =
    "usage: vlreg set <HKLM|HKCU> <key> <value name> <text>\n"
    "       vlreg get <HKLM|HKCU> <key> <value name>\n"
    "       vlreg -h, --help\n";

int usage(const QString& mistake = QString()) {
    return win::commandline::refuse("vlreg", mistake, kUsage);
}

std::optional<win::HKEY> hiveOf(const QString& name) {
    if (name.compare(QLatin1String("HKLM"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("HKEY_LOCAL_MACHINE"), Qt::CaseInsensitive) == 0)
        return win::HKEY_LOCAL_MACHINE;
    if (name.compare(QLatin1String("HKCU"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("HKEY_CURRENT_USER"), Qt::CaseInsensitive) == 0)
        return win::HKEY_CURRENT_USER;
    return std::nullopt;
}

int failed(const QString& what, win::LSTATUS status) {
    std::fprintf(stderr, "vlreg: %s: %s\n", qPrintable(what), qPrintable(win::registryErrorText(status)));
    return kFailed;
}

}  // namespace

int main(int argc, char** argv) {
    if (win::commandline::asksForHelp(argc, argv))
        return win::commandline::showUsage(kUsage);
    const QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 4)
        return usage();
    const std::optional<win::HKEY> hive = hiveOf(args[1]);
    if (!hive)
        return usage(QStringLiteral("no such hive: ") + args[1]);
    const QString& key = args[2];
    const QString& name = args[3];
    const QString where = args[1] + u'\\' + key + QStringLiteral(" \"") + name + u'"';
    if (args[0] == QLatin1String("set") && args.size() == 5) {
        const win::LSTATUS status = win::writeString(*hive, key, name, args[4]);
        return status == win::ERROR_SUCCESS ? kDone : failed(where, status);
    }
    if (args[0] == QLatin1String("get") && args.size() == 4) {
        win::LSTATUS status = win::ERROR_SUCCESS;
        const std::optional<QString> value = win::readString(*hive, key, name, &status);
        if (value) {
            std::printf("%s\n", qPrintable(*value));
            return kDone;
        }
        if (status == win::ERROR_SUCCESS || status == win::ERROR_FILE_NOT_FOUND) {
            std::fprintf(stderr, "vlreg: %s is not set\n", qPrintable(where));
            return kMissing;
        }
        return failed(where, status);
    }
    return usage(QStringLiteral("cannot use ") + args.join(u' '));
}
