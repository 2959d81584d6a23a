#pragma once

#include "repository/database/connectionsettings.h"

#include <QList>
#include <QString>

#include <optional>

namespace repository {

// One database type of "DB Drivers.dat": the name the user picks and its driver.
struct DatabaseDriver {
    QString name;    // "SQLite", "PostgreSQL"
    QString driver;  // "QSQLITE", "QPSQL"
};

// The engine a driver name stands for ("QSQLITE", "QPSQL", without case); nothing for others.
std::optional<Engine> engineOfDriver(const QString& driver);
QString driverOfEngine(Engine engine);

// "DB Drivers.dat" beside the program.
QString defaultDriverFile();

// The [Enterprise Drivers] entries of the file, in file order, that name a driver of ours;
// SQLite and PostgreSQL when the file is missing or names none.
QList<DatabaseDriver> readDatabaseDrivers(const QString& driverFile = defaultDriverFile());

}  // namespace repository
