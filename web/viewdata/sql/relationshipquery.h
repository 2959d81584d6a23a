#pragma once

#include "outside/outside.h"

#include "com/variant.h"

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace vlipos {

class ViewBuilderData;

// The table token the data services resolve: characters 5, 1, 6 and the table's name.
QString tableToken(const QString& table);

// The relationship statement for a set of directions, with one "?" per parameter
// (2 or 4: requirement key and project key of the "from" clause, then of the "to" clause).
struct RelationshipStatement {
    QString text;
    bool fromClause = false;
    bool toClause = false;
    int parameterCount() const { return (fromClause ? 2 : 0) + (toClause ? 2 : 0); }
};
RelationshipStatement relationshipStatement(int32_t directions);
// The engine's subquery of the keys in one bound list parameter ("SELECT value FROM json_each(?)").
QString keyListSubquery(const QString& engineName);
// That parameter's value for the keys; empty when there is none.
QString keyListParameter(std::span<const int32_t> keys, const QString& engineName);
// The whole numbers among the values (a comma-separated text or an array).
std::vector<int32_t> keysOf(const com::Variant& values);

// The same rows for a list of requirements: each clause's key bound once as a list of
// keys (the caller keeps the rows whose project key matches), in relationship order.
RelationshipStatement relationshipListStatement(int32_t directions, const QString& engineName);

// A prepared text command on the data services' connection with `parameterCount` input parameters of one ADO type.
Outside prepareAdoCommand(const Outside& dataServices, const QString& statement, int32_t parameterType, int parameterCount);
// The command's rows, forward-only and read-only.
Outside openReadOnly(const Outside& command);

// The prepared command of a build (Nothing when it walks no direction).
Outside createReqRelADOCommand(ViewBuilderData& data);
// The forward-only, read-only rows FID, PFID, TID, PTID, TYP, STAT of one requirement (Nothing without a command).
Outside getReqRelRS(int32_t key, int32_t projectKey, ViewBuilderData& data);

}  // namespace vlipos
