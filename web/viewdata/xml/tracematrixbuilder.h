#pragma once

#include "outside/outside.h"

#include <QString>

namespace vlipos {

class ViewBuilderData;

// The traceMatrix document of a walked and sorted build: for each row requirement the one
// relation it has with each column requirement (direct over indirect, suspect over not,
// else the first found; TraceTo, TraceFrom, Child, Parent in this order).
QString buildTraceMatrixXML(ViewBuilderData& data, const Outside& settings);

}  // namespace vlipos
