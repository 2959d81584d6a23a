#pragma once

#include "outside/outside.h"

#include <QString>

#include <cstdint>

namespace vlipos {

class ViewBuilderData;

// The trace-tree form of vlipos_stream, written in parts of at most threshold + 1 requirement
// elements. What a part could not write waits, with its build state, in this thread's state
// for resumeTraceTreeXML.

// The threshold of requirement elements per part (the view builder's, before every tree).
void setTraceTreeWriterThreshold(int32_t threshold);
// The first part of a tree; a tree waiting on this thread is dropped.
QString buildTraceTreeXML(ViewBuilderData& data, const Outside& settings);
// The next part of the waiting tree; raises 91 when no tree waits.
QString resumeTraceTreeXML();
// Whether this thread keeps that build state for a resume.
bool traceTreeKeeps(const ViewBuilderData* data);
// Whether a tree waits on this thread.
bool traceTreeWaiting();

}  // namespace vlipos
