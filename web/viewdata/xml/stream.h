#pragma once

#include "outside/outside.h"

#include "com/variant.h"

#include <QString>

#include <cstdint>

namespace vlipos {

// The final pass over a buffered document: escapes the markup characters of the content,
// turns the placeholders ("@@lt;", "@@gt;", "@@quot;", "@@amp;", "@@apos;", in any letter
// case) into markup, a carriage return into "&#10;", 26 into "|", 30 into "-", and drops
// every other control character but tab and line feed, so that the text always parses.
QString escapeXML(const QString& text);

// A value from stored data as it goes into a buffered document, so that the final pass turns
// only the writers' own placeholders into markup: every "@" that could begin a placeholder
// there (one before another "@", or the value's last) becomes "@@amp;#64;", which the final
// pass gives as the reference "&#64;". A value without such an "@" is appended as it is.
void appendStreamValue(QString& out, QStringView value);
QString streamValue(const QString& value);

// The frame of vlipos_stream.
QString getStreamDTD();
QString getStreamHeader();
void writeStreamOpen(const Outside& buffer);
void writeStreamClose(const Outside& buffer);
void writeObjOpen(const Outside& buffer, const com::Variant& type, const com::Variant& key, const QString& guid, const QString& disp);
void writeObjClose(const Outside& buffer);

// Expects 100 characters per requirement; 6 beyond the 32-bit range.
void sizeBuffer(int32_t count, const Outside& buffer);
// The buffer's whole text.
QString bufferText(const Outside& buffer);

QString getBooleanText(int16_t value);

}  // namespace vlipos
