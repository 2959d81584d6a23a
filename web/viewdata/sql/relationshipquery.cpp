/*
 * Builds the relationship statements and runs them as ADO commands on the data services'
 * connection. The direction bits pick the key clauses and relation types, and both statement forms
 * share one builder. One form takes a key and a project key per clause and is filled and opened
 * for a single requirement; the other binds many keys as one text parameter per clause. Parameters
 * are positional, so the from clause comes before the to clause both in the text and when values
 * are set.
 */
#include "sql/relationshipquery.h"

#include "builder/modmain.h"
#include "builder/viewbuilderdata.h"
#include "service/ipos.h"
#include "outside/services.h"

#include "vlipos/vlipos.h"

#include "com/safearray.h"
#include "repository/database/sqllists.h"

#include <vector>

namespace vlipos {

namespace {
constexpr int32_t kAdCmdText = 1;
constexpr int32_t kAdInteger = 3;
constexpr int32_t kAdParamInput = 1;
constexpr int32_t kAdOpenForwardOnly = 0;
constexpr int32_t kAdLockReadOnly = 1;
constexpr int32_t kAdOptionUnspecified = -1;

// TraceTo and Child match the requirement at the row's REQUIREMENTID end; TraceFrom and Parent,
// below, match it at the TOID end.
bool walksFrom(int32_t directions) {
    return directions & (eReqRelDir_TraceTo | eReqRelDir_Child);
}
bool walksTo(int32_t directions) {
    return directions & (eReqRelDir_TraceFrom | eReqRelDir_Parent);
}

// With one side empty the result is the other side alone, so no stray OR gets into the WHERE
// clause.
QString joined(const QString& first, const QString& second) {
    if (first.isEmpty() || second.isEmpty())
        return first + second;
    return first + QStringLiteral(" OR ") + second;
}
}  // namespace

QString tableToken(const QString& table) {
    return QStringLiteral("\x05\x01\x06") + table;
}

namespace {
// The statement over the key clauses the directions ask for.
RelationshipStatement statementOf(int32_t directions, const QString& fromKeys, const QString& toKeys, const QString& tail) {
    RelationshipStatement statement;
    statement.fromClause = walksFrom(directions);
    statement.toClause = walksTo(directions);
    // An unused clause adds no text, so its question marks are gone too and the remaining
    // parameters still count from 0.
    const QString keys = joined(statement.fromClause ? fromKeys : QString(), statement.toClause ? toKeys : QString());
    // Types are chosen apart from the key sides: TraceTo with Parent uses both key clauses and
    // both types, so type 1 rows at the from end match as well.
    const QString types =
        joined(directions & (eReqRelDir_TraceFrom | eReqRelDir_TraceTo) ? QStringLiteral("(RELS.TYPE=0)") : QString(),
               directions & (eReqRelDir_Child | eReqRelDir_Parent) ? QStringLiteral("(RELS.TYPE=1)") : QString());
    // The brackets around both conditions are needed, because AND binds tighter than the OR inside
    // them.
    statement.text = QStringLiteral("SELECT RELS.REQUIREMENTID AS FID,RELS.EXTERNALPROJECTID AS PFID,RELS.TOID AS TID,"
                                    "RELS.EXTERNALPROJECTTOID AS PTID,RELS.TYPE AS TYP,RELS.STATE AS STAT FROM ") +
                     tableToken(QStringLiteral("VlToRelationships")) + QStringLiteral(" RELS WHERE (") + keys +
                     QStringLiteral(") AND (") + types + QLatin1Char(')') + tail;
    return statement;
}
}  // namespace

RelationshipStatement relationshipStatement(int32_t directions) {
    return statementOf(directions, QStringLiteral("(RELS.REQUIREMENTID = ? AND RELS.EXTERNALPROJECTID=?)"),
                       QStringLiteral("(RELS.TOID = ? AND RELS.EXTERNALPROJECTTOID=?)"), QString());
}

namespace {
// Any name other than SQLite, compared without regard to case, means PostgreSQL; that includes an
// empty name.
repository::Engine engineOf(const QString& engineName) {
    return engineName.compare(QStringLiteral("SQLite"), Qt::CaseInsensitive) == 0 ? repository::Engine::SQLite
                                                                                   : repository::Engine::PostgreSQL;
}
}  // namespace

// Called without keys, so the text must not depend on how many there are: a command is prepared
// once and then bound to lists of differing length.
QString keyListSubquery(const QString& engineName) {
    return repository::boundKeyList({}, engineOf(engineName)).sql;
}

QString keyListParameter(std::span<const int32_t> keys, const QString& engineName) {
    if (keys.empty())
        return QString();
    return repository::boundKeyList(keys, engineOf(engineName)).parameter.toString();
}

std::vector<int32_t> keysOf(const com::Variant& values) {
    std::vector<int32_t> keys;
    const auto take = [&](const QString& text) {
        bool ok = false;
        // Text that is not a whole 32-bit number is skipped: "3, x,12" gives 3 and 12, and an
        // empty text gives no key. Order and duplicates are kept.
        const int32_t key = text.trimmed().toInt(&ok);
        if (ok)
            keys.push_back(key);
    };
    const com::Variant value = values.value();
    if (value.isArray()) {
        for (const com::Variant& item : value.toArray().values())
            take(item.isNumeric() ? QString::number(item.toLong()) : item.toString());
    } else {
        for (const QString& item : value.toString().split(QLatin1Char(',')))
            take(item);
    }
    return keys;
}

RelationshipStatement relationshipListStatement(int32_t directions, const QString& engineName) {
    const QString list = keyListSubquery(engineName);
    return statementOf(directions, QStringLiteral("(RELS.REQUIREMENTID IN (") + list + QStringLiteral("))"),
                       QStringLiteral("(RELS.TOID IN (") + list + QStringLiteral("))"), QStringLiteral(" ORDER BY RELS.ID"));
}

Outside prepareAdoCommand(const Outside& dataServices, const QString& statement, int32_t parameterType, int parameterCount) {
    // The statement passes through both services in this order, and the command runs the result of
    // ConvertSQL.
    const QString translated = dataServices.call("TranslateSQL", statement).toString();
    const QString text = dataServices.call("ConvertSQL", translated, int32_t(0)).toString();
    const Outside command = createAdoCommand();
    command.set("ActiveConnection", dataServices.object("Connection"));
    command.let("CommandType", kAdCmdText);
    command.let("CommandText", text);
    const Outside parameters = command.object("Parameters");
    // Parameters get neither name nor value here. Their index follows the order of the question
    // marks, and callers set the values before opening the command.
    for (int i = 0; i < parameterCount; ++i)
        parameters.call("Append", command.call("CreateParameter", QString(), parameterType, kAdParamInput, int32_t(0),
                                               com::Variant::missing()));
    command.let("Prepared", true);
    return command;
}

Outside openReadOnly(const Outside& command) {
    const Outside recordset = createAdoRecordset();
    // The command carries its own connection, and ADO does not accept another one beside it, so
    // that argument stays missing.
    recordset.call("Open", command.variant(), com::Variant::missing(), kAdOpenForwardOnly, kAdLockReadOnly, kAdOptionUnspecified);
    return recordset;
}

Outside createReqRelADOCommand(ViewBuilderData& data) {
    try {
        const int32_t directions = data.getReqRelDirections();
        // Without a direction both conditions would be empty brackets, which is not valid SQL.
        if (directions == 0)
            return Outside();
        const RelationshipStatement statement = relationshipStatement(directions);
        return prepareAdoCommand(data.getBaseProjectDataServices(), statement.text, kAdInteger, statement.parameterCount());
    } catch (...) {
        reportCaught(data.getIPOS(), QStringLiteral("VlIPOS.modIPOS.createReqRelADOCommand"));
    }
}

Outside getReqRelRS(int32_t key, int32_t projectKey, ViewBuilderData& data) {
    try {
        const Outside command = data.getADOCmd();
        if (!command)
            return Outside();
        const int32_t directions = data.getReqRelDirections();
        const Outside parameters = command.object("Parameters");
        int32_t next = 0;
        // The directions must be those the command was prepared with, since they fix the slots.
        // With both clauses the key goes to 0 and 2 and the project key to 1 and 3; with the to
        // clause alone they go to 0 and 1.
        for (const bool clause : {walksFrom(directions), walksTo(directions)}) {
            if (!clause)
                continue;
            parameters.object("Item", next).let("Value", key);
            parameters.object("Item", next + 1).let("Value", projectKey);
            next += 2;
        }
        return openReadOnly(command);
    } catch (...) {
        reportCaught(data.getIPOS(), QStringLiteral("VlIPOS.modIPOS.getReqRelRS"));
    }
}

}  // namespace vlipos
