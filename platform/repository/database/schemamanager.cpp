/*
 * Finds out which project schema a database holds, and creates or upgrades it. existingTables
 * feeds the other functions: installedVersion asks it for VLSCHEMA before reading that table,
 * ensure uses it to tell an empty database from one with other content, and state compares it with
 * the table definitions. ensure changes the database, while the other functions just read it.
 */
#include "repository/database/schemamanager.h"

#include "repository/database/database.h"
#include "repository/database/errors.h"
#include "repository/database/schema.h"

namespace repository::schema {

QSet<QString> existingTables(Database& db) {
    const QString sql = db.engine() == Engine::SQLite
                            ? QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view')")
                            : QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema()");
    const ResultSet rows = db.runTranslated(sql);
    QSet<QString> names;
    // PostgreSQL folds unquoted names to lower case while SQLite keeps them as written; upper case
    // gives both the form that callers look up, such as VLSCHEMA.
    for (qsizetype r = 0; r < rows.rowCount(); ++r)
        names.insert(rows.at(r, 0).toString().toUpper());
    return names;
}

int installedVersion(Database& db) {
    if (!existingTables(db).contains(QStringLiteral("VLSCHEMA")))
        return 0;
    // MAX over an empty table is NULL, which toInt turns into 0, the same answer as for a missing
    // table.
    return db.scalar(QStringLiteral("SELECT MAX(SCHEMAVERSION) FROM VLSCHEMA")).toInt();
}

void ensure(Database& db) {
    // Comes before the table listing, since current_schema() can name just a schema that already
    // exists.
    if (db.engine() == Engine::PostgreSQL && !db.settings().schema.isEmpty())
        db.runTranslated(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(db.settings().schema));  // name checked at connect

    const QSet<QString> present = existingTables(db);
    int version = present.contains(QStringLiteral("VLSCHEMA")) ? installedVersion(db) : 0;
    if (version == currentVersion)
        return;
    if (version > currentVersion)
        throw DbError(dberr::Unspecified,
                      QStringLiteral("The project database has schema version %1; this program knows versions up to %2.")
                          .arg(version)
                          .arg(currentVersion));
    Transaction transaction(db);
    if (version == 0) {
        if (!present.isEmpty())
            throw DbError(dberr::Unspecified, QStringLiteral("The database holds tables but no project database schema."));
        for (const QString& statement : createStatements(db.engine()))
            db.runTranslated(statement);
        db.run(QStringLiteral("INSERT INTO VLSCHEMA (SCHEMAVERSION) VALUES (?)"), {currentVersion});
        db.run(QStringLiteral("INSERT INTO VLVELTRA (REQUIREMENTTEXTSIZE, VERSIONREASONSIZE, FIELDVALUESIZE, RESERVEDFLAGS) "
                              "VALUES (?, ?, ?, ?)"),
               {4000, 255, 255, 0});
        for (const QString& keyClass : keyClasses())
            db.run(QStringLiteral("INSERT INTO VLKEYS (KEYCLASS, LASTKEY) VALUES (?, 0)"), {keyClass});
    } else {
        // Each pass lifts the schema by one version: from 2 to 5 the statements for 2, 3 and 4 run
        // in that order, and the recorded version is written once after them.
        for (; version < currentVersion; ++version)
            for (const QString& statement : upgradeStatements(db.engine(), version))
                db.runTranslated(statement);
        db.run(QStringLiteral("UPDATE VLSCHEMA SET SCHEMAVERSION = ?"), {currentVersion});
    }
    transaction.commit();
}

DatabaseState state(Database& db) {
    try {
        const QSet<QString> present = existingTables(db);
        for (const TableDef& table : tables())
            if (!present.contains(table.name))
                return DatabaseState::TablesMissing;
        // An older or a newer version is reported in the same way as missing tables.
        return installedVersion(db) == currentVersion ? DatabaseState::Ready : DatabaseState::TablesMissing;
    } catch (const DbError&) {
        return DatabaseState::CannotOpen;
    }
}

}  // namespace repository::schema
