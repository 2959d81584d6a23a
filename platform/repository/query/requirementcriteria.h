#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <vector>

namespace repository {

// A requirement query text (the stored form of GetRequirements kind 4) as a predicate on
// VLREQUIREMENTS R with bound values: every literal of the text reaches the database as a
// parameter, never as SQL.
//
//   query   = "Requirement" "." criteria | "ReqType" "." "Key" "(" n ")" { n "." criteria | n "." sort }
//   criteria = "Criteria" "(" [cond] ")"        sort = "Sort" "(" field "order" word ")"
//   cond    = conj { "OR" conj }    conj = unary { "AND" unary }    unary = [ "NOT" ] ( "(" cond ")" | compare )
//   compare = field op value | field [ "NOT" ] "Between" value "and" value
//   op      = "=" | "<>" | "~=" | ">" | ">=" | "<" | "<=" | "Like" | "in" | "all" "in"
// Fields: -1 key, -4 text, -7 document key (0 = held in the database), -16 parent key (0 = top
// level), -19 document text current (true/false), -20 name; a quoted field code is the same
// code. Texts compare without regard to case; Like takes % and _ as wildcards. Keywords in any
// letter case. Criteria on user-defined attributes, -3 and -17 and RelCriteria are not read
// here yet: they raise 0x800403F4 like every text that does not parse.
struct RequirementCriteria {
    int32_t reqTypeKey = 0;  // 0 = every type
    QString predicate;       // empty = every requirement
    std::vector<QVariant> parameters;

    static RequirementCriteria parse(const QString& text);
};

}  // namespace repository
