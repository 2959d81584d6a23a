/*
 * Picks the clauses of one kind out of a parsed query, in the order they were written. The results
 * point into the query's own clause list, so they dangle once that list changes or the query is
 * destroyed.
 */
#include "repository/query/querytext.h"

namespace repository {

namespace {

// `member` must be the Clause field that goes with K.
template <QueryText::Clause::Kind K, class Item, class Member>
std::vector<const Item*> clausesOf(const std::vector<QueryText::Clause>& clauses, Member member) {
    std::vector<const Item*> out;
    for (const QueryText::Clause& c : clauses)
        if (c.kind == K)
            out.push_back(&(c.*member));
    return out;
}

}  // namespace

std::vector<const QueryCriteria*> QueryText::criteria() const {
    return clausesOf<Clause::Kind::Criteria, QueryCriteria>(clauses, &Clause::criteria);
}

std::vector<const QuerySort*> QueryText::sorts() const {
    return clausesOf<Clause::Kind::Sort, QuerySort>(clauses, &Clause::sort);
}

std::vector<const QueryRelExpression*> QueryText::relExpressions() const {
    return clausesOf<Clause::Kind::Rel, QueryRelExpression>(clauses, &Clause::rel);
}

}  // namespace repository
