#pragma once

#include "com/dispatch.h"
#include "com/variant.h"

#include <cstdint>
#include <map>
#include <vector>

namespace com {

// The event sinks of an object's source interface: callers advise an object
// whose members are named after the events, and each event is called on every
// sink by name, synchronously, in the order of advising. A sink may advise,
// unadvise or raise again while it is called; sinks advised during a raise get
// the next one.
class EventSinks {
public:
    // What a sink's failure does: reach the raiser (and skip the later sinks),
    // or be dropped so that every sink is called.
    enum class Failures { Propagate, Drop };

    // The cookie to unadvise with.
    uint32_t advise(Ptr<Dispatchable> sink);
    // An unknown cookie raises CONNECT_E_NOCONNECTION.
    void unadvise(uint32_t cookie);
    void raise(const char* event, std::vector<Variant> arguments = {}, Failures failures = Failures::Propagate) const;
    bool empty() const { return m_sinks.empty(); }

private:
    std::map<uint32_t, Ptr<Dispatchable>> m_sinks;
    uint32_t m_next = 1;
};

}  // namespace com
