#pragma once

// Number texts as the run time reads and writes them, under the regional
// settings (win/localesettings.h). platform/vb builds IsNumeric, Val-free
// conversions and CStr on these.

#include "win/localesettings.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace com {

// A number read from text.
struct ParsedNumber {
    double value = 0;
    // Written as &H / &O: the text's 32-bit pattern (&HFFFFFFFF is -1).
    bool radix = false;
};

// Reads a number: surrounding blanks, a leading sign (+/-), digits with the
// locale's thousands separator between them, the locale's decimal separator,
// an exponent (E or D, optionally signed), or "&H" hex / "&O" octal digits;
// the locale's currency symbol may lead or trail. Nothing else may follow.
// Does not allocate.
std::optional<ParsedNumber> parseNumber(QStringView text, const win::LocaleSettings& locale);
std::optional<ParsedNumber> parseNumber(QStringView text);  // win::currentLocale()
// Whether parseNumber accepts the text (IsNumeric for texts).
bool isNumericText(QStringView text);

// The run time's general number text: the shortest form with at most
// significantDigits significant digits, no trailing zeros, the locale's
// decimal separator, no thousands separators; an exponent form ("1E+20",
// "1.5E-07") when the exponent is below -4 or at least significantDigits.
QString formatNumber(double value, int significantDigits, const win::LocaleSettings& locale);
QString formatDouble(double value);  // 15 significant digits, win::currentLocale()
QString formatSingle(float value);   // 7 significant digits
// Up to four decimals, never an exponent.
QString formatCurrency(int64_t scaled, const win::LocaleSettings& locale);
QString formatCurrency(int64_t scaled);

// Rounding and range checks of the integer conversions: round half to even,
// error 6 when the result does not fit (NaN included).
int64_t roundHalfEven(double value) noexcept;  // no range check; NaN gives 0
int16_t toInteger(double value);
int32_t toLong(double value);
uint8_t toByte(double value);
float toSingle(double value);  // error 6 beyond the Single range

}  // namespace com
