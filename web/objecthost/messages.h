#pragma once

#include <cstdint>

namespace vlproxy {

// enumMessages: the timer errors' numbers (raised on the object-error base).
inline constexpr int32_t eMsg_BaseTimer = 13650;
inline constexpr int32_t eMsg_TooManyTimers = 13651;
inline constexpr int32_t eMsg_CantCreateTimer = 13652;

// Plain numbers of the connector.
inline constexpr int32_t kErrCannotCreate = 1000;  // not listed, or the creation failed
inline constexpr int32_t kErrEnding = 1001;        // a ping after the end began

}  // namespace vlproxy
