#include "sql/relationshipquery.h"

#include "builder/modmain.h"
#include "builder/viewbuilderdata.h"
#include "ipos.h"
#include "outside/services.h"

#include "vlipos/vlipos.h"

namespace vlipos {

namespace {
constexpr int32_t kAdCmdText = 1;
constexpr int32_t kAdInteger = 3;
constexpr int32_t kAdParamInput = 1;
constexpr int32_t kAdOpenForwardOnly = 0;
constexpr int32_t kAdLockReadOnly = 1;
constexpr int32_t kAdOptionUnspecified = -1;

bool walksFrom(int32_t directions) {
    return directions & (eReqRelDir_TraceTo | eReqRelDir_Child);
}
bool walksTo(int32_t directions) {
    return directions & (eReqRelDir_TraceFrom | eReqRelDir_Parent);
}

QString joined(const QString& first, const QString& second) {
    if (first.isEmpty() || second.isEmpty())
        return first + second;
    return first + QStringLiteral(" OR ") + second;
}
}  // namespace

QString tableToken(const QString& table) {
    return QStringLiteral("\x05\x01\x06") + table;
}

RelationshipStatement relationshipStatement(int32_t directions) {
    RelationshipStatement statement;
    statement.fromClause = walksFrom(directions);
    statement.toClause = walksTo(directions);
    const QString keys = joined(statement.fromClause ? QStringLiteral("(RELS.REQUIREMENTID = ? AND RELS.EXTERNALPROJECTID=?)") : QString(),
                                statement.toClause ? QStringLiteral("(RELS.TOID = ? AND RELS.EXTERNALPROJECTTOID=?)") : QString());
    const QString types =
        joined(directions & (eReqRelDir_TraceFrom | eReqRelDir_TraceTo) ? QStringLiteral("(RELS.TYPE=0)") : QString(),
               directions & (eReqRelDir_Child | eReqRelDir_Parent) ? QStringLiteral("(RELS.TYPE=1)") : QString());
    statement.text = QStringLiteral("SELECT RELS.REQUIREMENTID AS FID,RELS.EXTERNALPROJECTID AS PFID,RELS.TOID AS TID,"
                                    "RELS.EXTERNALPROJECTTOID AS PTID,RELS.TYPE AS TYP,RELS.STATE AS STAT FROM ") +
                     tableToken(QStringLiteral("VlToRelationships")) + QStringLiteral(" RELS WHERE (") + keys +
                     QStringLiteral(") AND (") + types + QLatin1Char(')');
    return statement;
}

Outside createReqRelADOCommand(ViewBuilderData& data) {
    try {
        const int32_t directions = data.getReqRelDirections();
        if (directions == 0)
            return Outside();
        const RelationshipStatement statement = relationshipStatement(directions);
        const Outside& dataServices = data.getBaseProjectDataServices();
        const QString translated = dataServices.call("TranslateSQL", statement.text).toString();
        const QString text = dataServices.call("ConvertSQL", translated, int32_t(0)).toString();
        const Outside command = createAdoCommand();
        command.set("ActiveConnection", dataServices.object("Connection"));
        command.let("CommandType", kAdCmdText);
        command.let("CommandText", text);
        const Outside parameters = command.object("Parameters");
        for (int i = 0; i < statement.parameterCount(); ++i)
            parameters.call("Append", command.call("CreateParameter", QString(), kAdInteger, kAdParamInput, int32_t(0),
                                                   com::Variant::missing()));
        command.let("Prepared", true);
        return command;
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
        for (const bool clause : {walksFrom(directions), walksTo(directions)}) {
            if (!clause)
                continue;
            parameters.object("Item", next).let("Value", key);
            parameters.object("Item", next + 1).let("Value", projectKey);
            next += 2;
        }
        const Outside recordset = createAdoRecordset();
        recordset.call("Open", command.variant(), com::Variant::missing(), kAdOpenForwardOnly, kAdLockReadOnly, kAdOptionUnspecified);
        return recordset;
    } catch (...) {
        reportCaught(data.getIPOS(), QStringLiteral("VlIPOS.modIPOS.getReqRelRS"));
    }
}

}  // namespace vlipos
