#include "keyinstallation.h"

#include "cipher/keytexts.h"
#include "win/profilefile.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <stdexcept>

namespace common::testing {

namespace {

// Not a secret of any installation: the tests' own key database.
const QString kKeyDatabasePassword = QStringLiteral("kdb-test-Pw1");

}  // namespace

int runVlkeydb(const QStringList& arguments, const QString& input) {
    QProcess process;
    process.start(QStringLiteral(VL_VLKEYDB_PATH), arguments);
    process.write(input.toUtf8() + '\n');
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

KeyInstallation::KeyInstallation()
    : settingsPath(cipher::KeyTexts::defaultPath()),
      keyDatabase(QFileInfo(settingsPath).absolutePath() + QStringLiteral("/keys.vlkdb")) {
    QFile::remove(settingsPath);
    QFile::remove(keyDatabase);
    if (runVlkeydb({QStringLiteral("keytexts"), settingsPath}) != 0
        || runVlkeydb({QStringLiteral("create"), keyDatabase, QStringLiteral("--iterations"), QStringLiteral("2000"), kLabel},
                      kKeyDatabasePassword)
            != 0)
        throw std::runtime_error("vlkeydb failed");
    win::ProfileFile settings = win::ProfileFile::load(settingsPath);
    settings.setValue(QStringLiteral("Key Database"), QStringLiteral("FileName"), keyDatabase);
    settings.setValue(QStringLiteral("Key Database"), QStringLiteral("Password"), kKeyDatabasePassword);
    settings.setValue(QStringLiteral("Key Database"), QStringLiteral("Label"), kLabel);
    if (settings.save() != win::ERROR_SUCCESS)
        throw std::runtime_error("settings not written");
}

}  // namespace common::testing
