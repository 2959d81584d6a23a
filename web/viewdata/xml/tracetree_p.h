#pragma once

#include "builder/modmain.h"
#include "builder/relelemdata.h"
#include "builder/viewbuilderdata.h"
#include "outside/outside.h"

#include "xml/document.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace vlipos {

// A relationship record parked by a part, with the depth it is to be written at.
struct ParkedRelation {
    com::Ptr<RelElemData> relation;
    int32_t depth = 0;
};

// This thread's trace-tree state.
struct TraceTreeState {
    int32_t indexOfBaseReqBeingConvertedToXML = 0;
    int32_t depthLevelBeingTraversed = 0;
    int32_t threshold = 0;
    int64_t reqElemsWritten = 0;
    std::vector<ParkedRelation> pendingRels;
    // The base loop stopped before a base requirement because the part was full.
    bool basePending = false;
    com::Ptr<ViewBuilderData> savedBuilderData;
    Outside savedSettings;
    int32_t firstParkedDepth = -1;
    int32_t parkedRootTagLevel = 0;

    static TraceTreeState& current();
};

// One part's context.
struct udtTraceTreeContext {
    ViewBuilderData* builderData = nullptr;
    int32_t direction = 0;
    CapturedError lastError;
};

// Writes one requirement (a base requirement by derived key, any other by its relationship
// record) and the requirements below it under `parent`, or parks what the part cannot take.
// False after a failure (the error in the context's lastError); the depth limit only cuts the
// element it meets.
bool TraceTreeXMLReqElemData_(udtTraceTreeContext& context, const QString& derivedKey, int32_t depth, int32_t& rootTagLevel,
                              const com::Ptr<RelElemData>& relation, const com::Ptr<xml::Node>& parent, const xml::Document& document);
// Keeps the sub-requirements the build's relation filter results select (all when none matches).
void filterSubReqsWithCachedResultSet(udtTraceTreeContext& context, std::vector<com::Ptr<RelElemData>>& subRequirements);

// An nvp element whose one attribute is named after the pair.
com::Ptr<xml::Node> appendPair(const com::Ptr<xml::Node>& parent, const xml::Document& document, const QString& name,
                               const QString& value);

}  // namespace vlipos
