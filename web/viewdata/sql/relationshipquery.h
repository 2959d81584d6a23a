#pragma once

#include "outside/outside.h"

#include <QString>

#include <cstdint>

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

// The prepared command of a build (Nothing when it walks no direction).
Outside createReqRelADOCommand(ViewBuilderData& data);
// The forward-only, read-only rows FID, PFID, TID, PTID, TYP, STAT of one requirement (Nothing without a command).
Outside getReqRelRS(int32_t key, int32_t projectKey, ViewBuilderData& data);

}  // namespace vlipos
