#pragma once

// The run-time error number an action raises (com::Error), 0 when it raises none.

#include "com/error.h"

#include <functional>

namespace testing_env {

inline int32_t errorNumberOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const com::Error& e) {
        return e.number();
    }
    return 0;
}

}  // namespace testing_env
