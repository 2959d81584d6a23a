#pragma once

#include <QString>
#include <QVariant>

#include <vector>

namespace repository {

// The discussion query text of GetDiscussions(text, 13), in its plain form:
//   "" (no criterion) | discussion.criteria( clause { AND clause } )
//   clause  = [ NOT ] ( compare | "(" compare { or compare } ")" )
//   compare = Q field Q ( "=" | "Like" ) Q value Q | Q field Q "in" n { "," n } | Q field Q "=" n
// with the fields "subject", "requirementkey", "UserKey", "GroupKey", "Priority", "Status" and
// "HASREAD" (names and keywords without regard to case). A clause splits only at AND outside
// quotes, so a subject may hold "and" in any case, quotes (doubled), "%" or "_". The text
// becomes a predicate on VLDISCUSSIONS D whose every value is a bound parameter; the subject
// compares without regard to case, Like takes % and _ as wildcards and "=" takes them as they
// stand. A text that does not parse raises 0x800403F4.
struct DiscussionCriteria {
    QString predicate;  // empty = every discussion
    std::vector<QVariant> parameters;

    static DiscussionCriteria parse(const QString& text);
};

}  // namespace repository
