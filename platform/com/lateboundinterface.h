#pragma once

// An interface known only by its id, whose members are reached late-bound by
// name: what Java bridges ask objects for (queryInterface finds it through
// AutomationObject<T, LateBoundInterface<"{...}">>).
//
//   using IDrive = com::LateBoundInterface<"{5B4E2C10-8D3F-4A61-9E27-3C1F0A9D7C05}">;

#include "com/dispatchable.h"
#include "com/guid.h"

#include <cstddef>
#include <string_view>

namespace com {

// The braced text of an interface id as a template argument.
template <size_t N>
struct InterfaceIdText {
    consteval InterfaceIdText(const char (&text)[N]) {
        for (size_t i = 0; i < N; ++i)
            chars[i] = text[i];
    }
    char chars[N];
};

template <InterfaceIdText Id>
class LateBoundInterface : public virtual Dispatchable {
public:
    static constexpr Guid kIid = Guid::literal(std::string_view(Id.chars, sizeof(Id.chars) - 1));
};

}  // namespace com
