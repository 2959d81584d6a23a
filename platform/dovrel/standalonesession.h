#pragma once

#include "com/dispatch.h"
#include "com/guid.h"

namespace dovrel {

inline constexpr com::Guid kClsidDovrelStandaloneSession = com::Guid::literal("{0B7D4E61-3C2A-4F6E-9A51-7E2C8D4B1F03}");

// "Dovrel.session": a session without a logon that lists the database sets (32) until it is
// ended (54).
class StandaloneSession final : public com::AutomationObject<StandaloneSession> {
public:
    // The set names into `names` (an array of texts, in name order); `other` is left Empty.
    // After EndSession: error 91.
    void getDatabaseSetNames(com::Variant& names, com::Variant& other) const;
    void endSession();

    static const com::DispatchTable& dispatchTable();

private:
    bool m_ended = false;
};

}  // namespace dovrel
