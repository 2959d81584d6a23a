/*
 * Stores the connection texts of databases in one profile file per set, below the user's data
 * folder. registerDatabase writes an entry, and connection finds it again through databaseNames.
 * Nothing is cached, so each lookup reads the current file.
 */
#include "dovrel/databasesets.h"

#include "win/profile.h"

#include <QDir>
#include <QStandardPaths>

namespace dovrel::databasesets {
namespace {

const QString kSection = QStringLiteral("Databases");

QString setFile(const QString& set) { return QDir(folder()).filePath(set + QStringLiteral(".dvset")); }

// Keeps a set name a single file name inside folder(): "a/b" and "..\x" are refused for their
// separators, ".x" for its leading dot.
bool isPlainName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.startsWith(QLatin1Char('.'));
}

}  // namespace

QString folder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/dovrel/sets");
}

QStringList setNames() {
    QStringList names;
    // completeBaseName cuts only the last suffix, so "a.b.dvset" gives the set "a.b".
    for (const QFileInfo& file : QDir(folder()).entryInfoList({QStringLiteral("*.dvset")}, QDir::Files, QDir::Name))
        names.append(file.completeBaseName());
    return names;
}

QStringList databaseNames(const QString& set) {
    if (!isPlainName(set))
        return {};
    return win::getPrivateProfileString(kSection, std::nullopt, QString(), setFile(set))
        .split(QChar(0), Qt::SkipEmptyParts);
}

std::optional<repository::ConnectionSettings> connection(const QString& set, const QString& database) {
    if (!isPlainName(set) || database.isEmpty())
        return std::nullopt;
    // Case is ignored, so "cq" finds "CQ". The value is then read with the spelling in the file,
    // and the first match wins.
    for (const QString& name : databaseNames(set)) {
        if (name.compare(database, Qt::CaseInsensitive) == 0)
            return repository::ConnectionSettings::fromConnectionText(
                win::getPrivateProfileString(kSection, name, QString(), setFile(set)));
    }
    return std::nullopt;
}

void registerDatabase(const QString& set, const QString& database, const repository::ConnectionSettings& settings) {
    QDir().mkpath(folder());
    // The password is cleared on a copy, so it never reaches the file and the caller's settings
    // keep theirs.
    repository::ConnectionSettings kept = settings;
    kept.password.clear();
    win::writePrivateProfileString(kSection, database, kept.toConnectionText(), setFile(set));
}

}  // namespace dovrel::databasesets
