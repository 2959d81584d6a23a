#pragma once

#include "morvane/change.h"
#include "morvane/event.h"

namespace morvane {

class Model;

// Who guards and records a model's changes: the session its model is open in.
class ChangeSink {
public:
    virtual ~ChangeSink() = default;
    // Raises when the model may not be changed now (no write transaction is open).
    virtual void checkWritable(const Model& model) = 0;
    // A change made, with the events it gives.
    virtual void recorded(Model& model, Change change, EventBatch events) = 0;
};

}  // namespace morvane
