#pragma once

#include "com/dispatch.h"

namespace veltrabridgetest {

inline constexpr com::Guid kClsidRequirementDialogs = com::Guid::literal("{5D3E0B6A-2F41-4C57-9E0A-7B1C64D30004}");

// Registered as the requirement dialog component in the bridge tests' registry, so that a
// requirement's Display finds a component without opening a window: it shows nothing.
class RequirementDialogs final : public com::AutomationObject<RequirementDialogs> {
public:
    com::Ptr<com::Dispatchable> displayProperties(const com::Variant&, const com::Variant&, const com::Variant&,
                                                  const com::Variant&) {
        return {};
    }

    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<RequirementDialogs>(QStringLiteral("RequirementDialogs"))
            .method("DisplayProperties", &RequirementDialogs::displayProperties);
        return table;
    }
};

}  // namespace veltrabridgetest
