#pragma once

#include "builder/modmain.h"

#include <cstdint>

namespace vlipos {

class ViewBuilderData;

// The requirement a relation walk visits, and the error of a failed step.
struct udtReqTraversal {
    ViewBuilderData* builderData = nullptr;
    CapturedError lastError;
    int32_t key = 0;
    int32_t extProjKey = 0;
    int32_t colExtProjKey = 0;
    uint8_t submitted = 0;
    uint8_t inBaseProject = 0;
};

inline void clearTraversalRecord(udtReqTraversal& record) {
    record = udtReqTraversal();
}

}  // namespace vlipos
