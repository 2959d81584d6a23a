#pragma once

#include "repository/database/connectionsettings.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace repository {

// The statement translation every SQL text passes before it runs, in this order:
// the table-name marker before an identifier is dropped (the table prefix is empty on both
// engines); ODBC escapes { ts '...'}, {d '...'}, {t '...'}, {oj ...}, {fn ...}, {escape '.'} are
// rewritten for the engine; DECIMAL( used as a function becomes VL_TO_DECIMAL(; an empty
// "IN ( )" is refused. Literals and "?" markers pass unchanged.
// Throws DbError CommandText for a marker without a name, an unknown or unclosed escape and an
// empty IN list.
QString translateSql(QStringView sql, Engine engine);

// "?" markers outside literals become $1, $2, ... (PostgreSQL); `count` receives their number.
QString numberParameters(QStringView sql, int* count = nullptr);
int countParameters(QStringView sql);

// A text that is one ODBC procedure call, "{call NAME(args)}" or "{? = call NAME(args)}".
struct ProcedureCall {
    QString name;
    QStringList arguments;  // argument texts as written, trimmed
};
std::optional<ProcedureCall> parseProcedureCall(QStringView sql);

// The first word of the statement in upper case ("SELECT", "INSERT", "WITH", ...).
QString leadingKeyword(QStringView sql);

}  // namespace repository
