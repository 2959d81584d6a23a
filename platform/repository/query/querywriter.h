#pragma once

#include "repository/query/querytext.h"

#include <QString>

namespace repository {

struct QuerySchema;

// Writes a parsed query in one of the three forms; parsing the text in that form against the
// same schema gives the same query back. Forms 1 and 3 need every element in the schema.
QString writeQueryText(const QueryText& query, QueryForm form, const QuerySchema& schema);
// "T.Criteria(...)" of one typed condition, or only its condition (`conditionOnly`).
QString writeQueryCriteria(const QueryCriteria& criteria, QueryForm form, const QuerySchema& schema, bool conditionOnly = false);

// "K.RelCriteria(...)" of one relation expression.
QString writeQueryRelExpression(const QueryRelExpression& rel, QueryForm form, const QuerySchema& schema);

// A literal of the query texts: in double quotes, inner quotes doubled.
QString quoteQueryLiteral(const QString& text);

}  // namespace repository
