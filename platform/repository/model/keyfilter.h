#pragma once

#include "repository/database/connectionsettings.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <span>
#include <vector>

namespace repository {

// A set of row keys as a SQL subquery with bound parameters, so that a whole collection loads
// with one statement per table whatever its size. Used as "<column> IN (<sql>)".
struct KeyFilter {
    QString sql;
    std::vector<QVariant> parameters;
    size_t keyCount = 0;  // how many keys ofKeys was given; 0 for the other filters

    // Exactly these keys: one bound parameter holding them all (database/sqllists.h boundKeyList);
    // a single key is the parameter itself.
    static KeyFilter ofKeys(std::span<const int32_t> keys, Engine engine);
    // The requirements of a project, optionally narrowed by a predicate on VLREQUIREMENTS R
    // (with its own bound parameters).
    static KeyFilter projectRequirements(int32_t projectKey, const QString& predicate = {},
                                         std::vector<QVariant> predicateParameters = {});

    // "<column> IN (<sql>)" with the parameters appended to `into`.
    QString condition(const QString& column, std::vector<QVariant>& into) const;
};

}  // namespace repository
