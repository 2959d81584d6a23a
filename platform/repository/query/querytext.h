#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace repository {

// The three text forms of a requirement query (README.md gives each):
// 2 stored (keys), 1 prefixed (prefixes, labels, entry texts), 3 portable (GUIDs).
enum class QueryForm : int32_t { Prefixed = 1, Stored = 2, Portable = 3 };

// A requirement type: its key in the project the pointer key names (0 = the query's own).
struct QueryTypeRef {
    int32_t pointerKey = 0;
    int32_t typeKey = 0;
    bool operator==(const QueryTypeRef&) const = default;
};

enum class QueryOp { Equal, NotEqual, Greater, GreaterEqual, Less, LessEqual, Like, In, AllIn, Between };

// One value as written: list attributes hold entry keys (0 = "<no entry>"), the rest texts.
struct QueryValue {
    QString text;
    bool quoted = false;
    int32_t itemKey = 0;
    bool operator==(const QueryValue&) const = default;
};

// field op value(s); field < 0 a system field, > 0 an attribute key.
struct QueryComparison {
    int32_t field = 0;
    bool fieldQuoted = false;  // written "-17"
    QueryOp op = QueryOp::Equal;
    QString opText;            // as written ("~=" or "<>", "Like" in its letter case)
    bool negated = false;      // field NOT Between ...
    std::vector<QueryValue> values;
    bool operator==(const QueryComparison&) const = default;
};

struct QueryCondition {
    enum class Kind { Compare, And, Or, Not, Group };
    Kind kind = Kind::Compare;
    QueryComparison comparison;           // Compare
    std::vector<QueryCondition> operands; // And, Or: two or more; Not, Group: one
    bool operator==(const QueryCondition&) const = default;
};

// "T.Criteria(...)": a condition on the requirements of one type (a typed complex expression).
struct QueryCriteria {
    QueryTypeRef type;
    std::optional<QueryCondition> condition;  // empty = every requirement of the type
    bool operator==(const QueryCriteria&) const = default;
};

enum class QueryRelation { TraceTo = 1, TraceFrom = 2, Parent = 3, Child = 4 };

// "T.RelCriteria([Not] direction [direct] T1.Criteria(...) ...)": true when the requirement has
// such a relation (direct only, or also through others) to a requirement meeting any of the
// typed conditions.
struct QueryRelExpression {
    QueryTypeRef sourceType;
    bool negated = false;
    QueryRelation relation = QueryRelation::TraceTo;
    bool directOnly = false;
    std::vector<QueryCriteria> expressions;
    bool operator==(const QueryRelExpression&) const = default;
};

struct QuerySort {
    int32_t field = 0;
    bool descending = false;
    bool quotedDirection = false;  // order "ascending"
    bool operator==(const QuerySort&) const = default;
};

// A parsed requirement query. Clauses keep the order they were written in.
struct QueryText {
    struct Clause {
        enum class Kind { Criteria, Sort, Rel };
        Kind kind = Kind::Criteria;
        QueryCriteria criteria;
        QuerySort sort;
        QueryRelExpression rel;
        bool operator==(const Clause&) const = default;
    };
    std::optional<QueryTypeRef> type;  // empty = every requirement type ("Requirement." form)
    std::vector<Clause> clauses;
    bool operator==(const QueryText&) const = default;

    std::vector<const QueryCriteria*> criteria() const;
    std::vector<const QuerySort*> sorts() const;
    std::vector<const QueryRelExpression*> relExpressions() const;
};

}  // namespace repository
