#pragma once

#include "outside/outside.h"

#include <QString>

#include <cstdint>

namespace vlipos {

class ViewBuilderData;

// Whether the query definition holds exactly one relation expression with a typed condition; never raises.
bool hasRelTypedComplexExpression_(const Outside& project, const Outside& queryDef);
// Runs each typed condition of that relation expression on the project and keeps the key
// arrays, in order, as the build's relation filter results.
void fetchRelFilterQueryResults_(const Outside& project, ViewBuilderData& data);
// "ReqType.Key(t) t.Criteria(c)".
QString relFilterQueryText(int32_t typeKey, const QString& criteria);

}  // namespace vlipos
