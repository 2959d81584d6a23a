#pragma once

#include "repository/query/querytext.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <vector>

namespace repository {

struct QuerySchema;

// A parsed requirement query as SQL on VLREQUIREMENTS R with bound values: every literal of the
// text reaches the database as a parameter, never as SQL. Comparisons are two-valued (a
// requirement without a value is not equal to anything and is unequal to everything), texts
// compare without regard to case, Like takes % and _ as wildcards (and only Like does).
struct RequirementCriteria {
    struct SortColumn {
        QString sql;        // an expression on R
        std::vector<QVariant> parameters;
        bool descending = false;
        bool tag = false;   // prefix, then tag numbers level by level
    };
    int32_t reqTypeKey = 0;  // 0 = every type
    QString predicate;       // empty = every requirement
    QString joins;           // joins on R that the predicate and the sorts read (compile only)
    // The text attributes `joins` reads, in key order: attribute k as RV<k>.FIELDVALUE and its
    // overflow RO<k>.OVERFLOWFIELDVALUE, RV<k>.FIELDID NULL when the requirement has no value.
    std::vector<int32_t> joinedTextAttrs;
    std::vector<QVariant> parameters;
    std::vector<SortColumn> sorts;  // empty = by tag

    // `schema` is the project the query runs on (its attributes' data types).
    static RequirementCriteria compile(const QueryText& query, const QuerySchema& schema);
    // One typed condition (a RelCriteria's or a query's own) on R.
    static RequirementCriteria compileCriteria(const QueryCriteria& criteria, const QuerySchema& schema);
};

}  // namespace repository
