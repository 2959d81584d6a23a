#pragma once

#include "com/dispatch.h"
#include "com/variant.h"

#include <cstdint>
#include <map>
#include <vector>

namespace dialogs {

// The event sinks of an object's source interface: callers advise an object
// whose members are named after the events, and each event is called on every
// sink by name, synchronously, in the order of advising.
class EventSinks {
public:
    // The cookie to unadvise with.
    uint32_t advise(com::Ptr<com::Dispatchable> sink);
    // An unknown cookie raises CONNECT_E_NOCONNECTION.
    void unadvise(uint32_t cookie);
    // A sink's failure reaches the caller.
    void raise(const char* event, std::vector<com::Variant> arguments = {}) const;

private:
    std::map<uint32_t, com::Ptr<com::Dispatchable>> m_sinks;
    uint32_t m_next = 1;
};

}  // namespace dialogs
