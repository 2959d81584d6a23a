#pragma once

#include "com/dispatch.h"
#include "com/variant.h"

#include <QString>

#include <cstdint>

namespace plexorlinkstorage {

// The longest start of `text` whose bytes in the configured code page are at most `maxBytes`
// (a character is never split).
QString fitToBytes(const QString& text, int64_t maxBytes);

// A requirement name as proxy records hold it: over 128 bytes in the configured code page, its
// start of at most 124 bytes followed by "...".
QString shortenedName(const QString& name);

// SetDVFieldValue: writes one field; True when the tracker's answer (trimmed) is empty, else
// the record's edit is abandoned and False.
bool setDVFieldValue(const com::Ptr<com::Dispatchable>& entity, const QString& field, const com::Variant& value,
                     QString& answer);

// SetDVFieldValueErr: the value cut to the field's maximum length in bytes (32-bit, 0 or less
// for none) in the caller's variable, then written; a refused write raises 0x80040000 with the
// tracker's answer after a line break.
bool setDVFieldValueErr(const com::Ptr<com::Dispatchable>& entity, const QString& field, com::Variant& value);

}  // namespace plexorlinkstorage
