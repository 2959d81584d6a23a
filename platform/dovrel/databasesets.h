#pragma once

#include "repository/database/connectionsettings.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace dovrel {

// Where the tracker's databases are: a database set (schema repository) is a profile file
// "<set>.dvset" in the user's data folder (dovrel/sets), its [Databases] section naming each
// database with its connection text (a SQLite file or a PostgreSQL schema; never a password).
namespace databasesets {

QString folder();
QStringList setNames();
QStringList databaseNames(const QString& set);
std::optional<repository::ConnectionSettings> connection(const QString& set, const QString& database);
void registerDatabase(const QString& set, const QString& database, const repository::ConnectionSettings& settings);

}  // namespace databasesets
}  // namespace dovrel
