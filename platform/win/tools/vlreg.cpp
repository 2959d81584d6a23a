// vlreg set <hive> <key> <value name> <text>   writes a string value (the key is created)
// vlreg get <hive> <key> <value name>          prints a string value
// <hive> is HKLM or HKCU (or HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER). The registry is the one
// every program of this system reads (VL_REGISTRY_DIR, else the user's configuration folder).
//
// Exit codes: 0 done, 1 usage, 2 the value is not there, 3 the registry call failed.

#include "win/errors.h"
#include "win/registry.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace {

enum ExitCode { kDone = 0, kUsage = 1, kMissing = 2, kFailed = 3 };

int usage() {
    std::fputs("usage: vlreg set <HKLM|HKCU> <key> <value name> <text>\n"
               "       vlreg get <HKLM|HKCU> <key> <value name>\n",
               stderr);
    return kUsage;
}

std::optional<win::HKEY> hiveOf(const QString& name) {
    const QString upper = name.toUpper();
    if (upper == QLatin1String("HKLM") || upper == QLatin1String("HKEY_LOCAL_MACHINE"))
        return win::HKEY_LOCAL_MACHINE;
    if (upper == QLatin1String("HKCU") || upper == QLatin1String("HKEY_CURRENT_USER"))
        return win::HKEY_CURRENT_USER;
    return std::nullopt;
}

int failed(const QString& what, win::LSTATUS status) {
    std::fprintf(stderr, "vlreg: %s: %s\n", qPrintable(what), qPrintable(win::registryErrorText(status)));
    return kFailed;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    const QString command = arguments.value(0);
    const bool set = command == QLatin1String("set") && arguments.size() == 5;
    const bool get = command == QLatin1String("get") && arguments.size() == 4;
    if (!set && !get)
        return usage();
    const auto hive = hiveOf(arguments[1]);
    if (!hive) {
        std::fprintf(stderr, "vlreg: %s is not a hive: HKLM or HKCU\n", qPrintable(arguments[1]));
        return kUsage;
    }
    const QString& key = arguments[2];
    const QString& valueName = arguments[3];
    const QString name = arguments[1] + u'\\' + key + QStringLiteral(" \"") + valueName + u'"';
    if (set) {
        const win::LSTATUS status = win::writeString(*hive, key, valueName, arguments[4]);
        return status == win::ERROR_SUCCESS ? kDone : failed(QStringLiteral("cannot write ") + name, status);
    }
    win::LSTATUS status = win::ERROR_SUCCESS;
    const auto text = win::readString(*hive, key, valueName, &status);
    if (text) {
        std::printf("%s\n", qPrintable(*text));
        return kDone;
    }
    if (status == win::ERROR_FILE_NOT_FOUND || status == win::ERROR_SUCCESS) {
        std::fprintf(stderr, "vlreg: %s is not set\n", qPrintable(name));
        return kMissing;
    }
    return failed(QStringLiteral("cannot read ") + name, status);
}
