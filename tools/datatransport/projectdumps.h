#pragma once

#include <QString>
#include <QStringList>

namespace repository {
class Database;
}

namespace datatransport::testing {

// Every row of every project table, sorted (the key table aside: keys drawn stay drawn), to
// compare a database before and after a move.
QStringList dumpOf(repository::Database& db);

// A file's bytes as Latin-1 text; "" when it cannot be read.
QString fileText(const QString& path);

}  // namespace datatransport::testing
