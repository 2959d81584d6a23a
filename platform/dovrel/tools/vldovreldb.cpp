// vldovreldb: writes a tracker database with the schema its callers rely on and registers it
// in a database set.
//   vldovreldb <set> <database> (--sqlite <file> | --postgres <connection text>)
//              [--codepage <n>] [--user <login>[:super]]...
//   vldovreldb -h | --help
// Each user's password is one line of standard input, in the order of the --user options; a user
// with no password (a missing or empty line) is refused before anything is written.
// Exit codes: 0 done, 1 refused or failed (the reason on standard error), 2 a command-line mistake.
// The sample project's change-request links name the database "CQ".
#include "dovrel/databasesets.h"
#include "dovrel/dovrelstore.h"
#include "dovrel/trackerschema.h"

#include "com/error.h"
#include "win/commandline.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr int kFailed = 1;
const QString kSuperSuffix = QStringLiteral(":super");

constexpr char kUsage[] =
    "usage: vldovreldb <set> <database> (--sqlite <file> | --postgres <connection text>)\n"
    "                  [--codepage <n>] [--user <login>[:super]]...\n"
    "       vldovreldb -h, --help\n"
    "Passwords are read from standard input, one line per --user.\n";

int usage(const QString& mistake = QString()) {
    return win::commandline::refuse("vldovreldb", mistake, kUsage);
}

struct TrackerUser {
    QString login;
    QString password;
    bool super = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    if (win::commandline::asksForHelp(argc, argv))
        return win::commandline::showUsage(kUsage);
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() < 4)
        return usage();
    const QString set = args.takeFirst();
    const QString name = args.takeFirst();
    std::optional<repository::ConnectionSettings> settings;
    int32_t codePage = dovrel::DovrelStore::kDefaultCodePage;
    QStringList logins;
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
                bool ok = false;
                codePage = value.toInt(&ok);
                if (!ok)
                    return usage(QStringLiteral("--codepage takes a code page number"));
            } else if (option == QLatin1String("--user")) {
                logins.append(value);
            } else {
                return usage(QStringLiteral("cannot use ") + option);
            }
        }
        if (!args.isEmpty())
            return usage(QStringLiteral("cannot use ") + args.join(u' '));
        if (!settings)
            return usage(QStringLiteral("--sqlite or --postgres names where the database is written"));
        std::vector<TrackerUser> users;
        QTextStream in(stdin);
        for (const QString& login : logins) {
            TrackerUser user;
            user.super = login.endsWith(kSuperSuffix);
            user.login = user.super ? login.chopped(kSuperSuffix.size()) : login;
            user.password = in.readLine();
            if (user.password.isEmpty()) {
                std::fprintf(stderr, "vldovreldb: the user %s has no password: give one line of standard input for each --user.\n",
                             qPrintable(user.login));
                return kFailed;
            }
            users.push_back(std::move(user));
        }
        auto store = dovrel::DovrelStore::create(*settings, name, set, codePage);
        dovrel::trackerschema::write(*store);
        for (const TrackerUser& user : users)
            dovrel::trackerschema::addUser(*store, user.login, user.password, user.super);
        dovrel::databasesets::registerDatabase(set, name, *settings);
    } catch (const com::Error& e) {
        std::fprintf(stderr, "vldovreldb: %s\n", qPrintable(e.description()));
        return kFailed;
    }
    return 0;
}
