#pragma once

#include <QString>

#include <cstdint>

namespace common {

// An error number as the console tools print it: the signed decimal number, followed for an
// object error (the base 0x80040000 plus an id) by the id the texts and documents use:
// "-2147220496 (1008)"; any other number alone: "429".
QString errorNumberText(int32_t number);

}  // namespace common
