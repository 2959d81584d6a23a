#pragma once

// One event of the model services, as a batch delivers it to listeners. References are by
// unique id and metaclass, so an event still names an element that is gone.

#include "morvane/metamodel.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace morvane {

struct Event {
    EventKind kind = EventKind::WholeModel;
    QString modelId;
    // The element the event is about (for slot events: the element whose slot changed).
    QString referenceId;
    int32_t referenceMetaclass = 0;
    // Slot events: the slot; kinds 15 and 17 also name the slot's value added or removed.
    int32_t slotId = 0;
    QString valueId;
    int32_t valueMetaclass = 0;
    // Saves of one unit: the unit's root element.
    QString unitRootId;

    bool isModelEvent() const;
};

using EventBatch = std::vector<Event>;

}  // namespace morvane
