#pragma once

#include "com/variant.h"

#include <QByteArray>

namespace cipher {

// A 0-based array of Byte holding `bytes`.
com::Variant byteArrayVariant(const QByteArray& bytes);
// The bytes of an array of Byte (or of whole numbers 0..255, as a caller's key may be); anything
// else raises 13.
QByteArray bytesOf(const com::Variant& value);

}  // namespace cipher
