/*
 * Translates between driver names and engines and reads the list of database types on offer. Each
 * entry read from the driver file is kept only if engineOfDriver knows its driver, so later code
 * can turn a listed driver into an engine.
 */
#include "repository/productdialogs/databasedrivers.h"

#include "win/profilefile.h"

#include <QCoreApplication>
#include <QDir>

namespace repository {
namespace {

const QString kDriversSection = QStringLiteral("Enterprise Drivers");
const QString kSqliteDriver = QStringLiteral("QSQLITE");
const QString kPostgresDriver = QStringLiteral("QPSQL");

}  // namespace

std::optional<Engine> engineOfDriver(const QString& driver) {
    if (driver.compare(kSqliteDriver, Qt::CaseInsensitive) == 0)
        return Engine::SQLite;
    if (driver.compare(kPostgresDriver, Qt::CaseInsensitive) == 0)
        return Engine::PostgreSQL;
    return std::nullopt;
}

// Every engine other than SQLite gets the PostgreSQL driver; a further engine would need its own
// case here.
QString driverOfEngine(Engine engine) { return engine == Engine::SQLite ? kSqliteDriver : kPostgresDriver; }

QString defaultDriverFile() { return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("DB Drivers.dat")); }

QList<DatabaseDriver> readDatabaseDrivers(const QString& driverFile) {
    QList<DatabaseDriver> drivers;
    win::LSTATUS status = win::ERROR_SUCCESS;
    const win::ProfileFile file = win::ProfileFile::load(driverFile, &status);
    if (status == win::ERROR_SUCCESS) {
        for (const auto& [name, value] : file.entries(kDriversSection)) {
            const QString driver = file.value(kDriversSection, name, QString());
            if (!name.isEmpty() && engineOfDriver(driver))
                drivers.append({name, driver});
        }
    }
    // The built-in pair also serves when entries exist but all were dropped. The list is therefore
    // never empty, and its first entry is what DatabasePages::selectType falls back to.
    if (drivers.isEmpty())
        drivers = {{engineName(Engine::SQLite), kSqliteDriver}, {engineName(Engine::PostgreSQL), kPostgresDriver}};
    return drivers;
}

}  // namespace repository
