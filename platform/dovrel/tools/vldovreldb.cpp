// vldovreldb: writes a tracker database with the schema its callers rely on and registers it
// in a database set.
//   vldovreldb <set> <database> (--sqlite <file> | --postgres <connection text>)
//              [--codepage <n>] [--user <login>[:super]]...
// Each user's password is one line of standard input, in the order of the --user options.
// The sample project's change-request links name the database "CQ".
#include "dovrel/databasesets.h"
#include "dovrel/dovrelstore.h"
#include "dovrel/trackerschema.h"

#include "com/error.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace {

int usage() {
    std::fputs("usage: vldovreldb <set> <database> (--sqlite <file> | --postgres <connection text>)\n"
               "                  [--codepage <n>] [--user <login>[:super]]...\n"
               "Passwords are read from standard input, one line per --user.\n",
               stderr);
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() < 4)
        return usage();
    const QString set = args.takeFirst();
    const QString name = args.takeFirst();
    std::optional<repository::ConnectionSettings> settings;
    int32_t codePage = dovrel::DovrelStore::kDefaultCodePage;
    QStringList users;
    try {
        while (args.size() >= 2) {
            const QString option = args.takeFirst();
            const QString value = args.takeFirst();
            if (option == QLatin1String("--sqlite")) {
                settings = repository::ConnectionSettings{};
                settings->databasePath = QFileInfo(value).absoluteFilePath();
            } else if (option == QLatin1String("--postgres")) {
                settings = repository::ConnectionSettings::fromConnectionText(value);
            } else if (option == QLatin1String("--codepage")) {
                codePage = value.toInt();
            } else if (option == QLatin1String("--user")) {
                users.append(value);
            } else {
                return usage();
            }
        }
        if (!args.isEmpty() || !settings)
            return usage();
        auto store = dovrel::DovrelStore::create(*settings, name, set, codePage);
        dovrel::trackerschema::write(*store);
        QTextStream in(stdin);
        for (const QString& user : users) {
            const QString password = in.readLine();
            const bool super = user.endsWith(QLatin1String(":super"));
            dovrel::trackerschema::addUser(*store, super ? user.chopped(6) : user, password, super);
        }
        dovrel::databasesets::registerDatabase(set, name, *settings);
    } catch (const com::Error& e) {
        std::fprintf(stderr, "vldovreldb: %s\n", qPrintable(e.description()));
        return 2;
    }
    return 0;
}
