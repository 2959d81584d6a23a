#pragma once

// The run-time error an action raises (com::Error): its number, 0 when it
// raises none, or the whole error.

#include "com/error.h"

#include <functional>
#include <optional>

namespace testing_env {

inline int32_t errorNumberOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const com::Error& e) {
        return e.number();
    }
    return 0;
}

inline std::optional<com::Error> errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const com::Error& e) {
        return e;
    }
    return std::nullopt;
}

}  // namespace testing_env
