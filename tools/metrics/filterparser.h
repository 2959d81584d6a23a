#pragma once

#include "reqfilter.h"

#include <QString>

namespace metrics {

struct MetricsState;

// modFilterLogic::ParseFilterExpression: a column text (filters joined by " AND ") as filter
// records in text order. A missing delimiter raises 5, a count that is no number 13, a
// name the project lacks the model's error.
ReqFilters ParseFilterExpression(MetricsState& s, const QString& text);
// modFilterLogic::Quote: the text between double quotes (inner quotes left as they are).
QString Quote(const QString& text);

// modFilterLogic::ParseBase: sets the state's base type prefix from a base expression.
void ParseBase(MetricsState& s, const ReqFilter& filter);

// Pieces of the language the parsers share, also used by the matchers.
QString NextToken(QString& text, const QString& open, const QString& close);
QStringList ParseBracketList(const QString& text);
// Whether an operator text is one of the two-valued ones (between, not between).
bool isTwoValued(const MetricsState& s, const QString& op);
// The data type of an attribute of the base requirement type (by g_sBaseTypePrefix).
int32_t attributeDataType(MetricsState& s, const QString& name);

}  // namespace metrics
