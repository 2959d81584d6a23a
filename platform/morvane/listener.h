#pragma once

#include "morvane/event.h"

namespace morvane {

// A subscriber of the model services' events. Called synchronously with the events of one
// batch that match its subscriptions and the batch's first event, which tells what the
// batch as a whole is (kind 5 a whole-model operation, 36 an undo, 37 a redo).
class Listener {
public:
    virtual ~Listener() = default;
    virtual void onEvent(const EventBatch& events, const Event& first) = 0;
};

}  // namespace morvane
