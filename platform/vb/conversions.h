#pragma once

#include "com/currency.h"
#include "com/oledate.h"

#include <QString>

#include <cstdint>

namespace com {
class Variant;
}

// The run time's conversion and inspection functions. The conversions are
// those of com::Variant (round half to even, overflow 6, type mismatch 13,
// Null 94); they are named here as the language spells them.
namespace vb {

int32_t cLng(const com::Variant& value);
int16_t cInt(const com::Variant& value);
uint8_t cByte(const com::Variant& value);
float cSng(const com::Variant& value);
double cDbl(const com::Variant& value);
com::Currency cCur(const com::Variant& value);
bool cBool(const com::Variant& value);
com::Date cDate(const com::Variant& value);
QString cStr(const com::Variant& value);

// Val: blanks, tabs and line feeds are skipped anywhere; then an optional
// sign, digits, "." (always the decimal point), an exponent ("E" or "D"),
// or "&H" / "&O" digits (up to 16 bits signed as an Integer, up to 32 bits
// as a Long: "&HFFFF" is -1); reading stops at the first other character.
// Text with no number gives 0. Only a result beyond the Double range (or
// more than 32 bits of "&H" digits) raises 6.
double val(const QString& text);

// Whether the value converts to a number: Empty and Boolean do, numbers do,
// texts do when com::isNumericText accepts them (sign, blanks, the locale's
// separators, exponent, currency symbol; "" does not); Null, dates, errors,
// objects and arrays do not.
bool isNumeric(const com::Variant& value);
// Dates, and texts com::isDateText reads as a date or time.
bool isDate(const com::Variant& value);
bool isEmpty(const com::Variant& value);
bool isNull(const com::Variant& value);
bool isObject(const com::Variant& value);  // also Nothing
bool isArray(const com::Variant& value);
bool isMissing(const com::Variant& value);
// The Automation type code (vbString 8, vbArray + vbVariant 8204, ...).
int varType(const com::Variant& value);
// "Long", "String", "Nothing", the class name of an object, "String()" for an array of texts.
QString typeName(const com::Variant& value);

// The date part and the time part of a date (or of a text read as one).
com::Date dateValue(const com::Variant& value);
com::Date timeValue(const com::Variant& value);

}  // namespace vb
