/*
 * Converts between number texts and values under a locale's separators and currency symbol, and
 * rounds doubles into the narrower types. Parsing rewrites the text into a plain ASCII form in a
 * stack buffer, dropping currency and group separators, and leaves the conversion to
 * std::from_chars; radix texts take a separate path. Formatting goes the other way, from
 * std::to_chars output to the locale's characters. The overloads without a locale use
 * win::currentLocale(). Values that do not fit raise kErrOverflow, except in roundHalfEven, which
 * clamps.
 */
#include "com/numbertext.h"

#include "com/currency.h"
#include "com/error.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace com {

namespace {

// Longest mantissa + exponent text handed to from_chars; longer texts are
// not numbers (no allocation on the way).
constexpr qsizetype kMaxNumberText = 400;

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
// ASCII digits only: the parser later narrows these characters to char, which would garble digits
// of other scripts.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Moves pos only on a match. An empty token never matches; otherwise a locale without a thousands
// separator would keep the mantissa loop spinning without progress.
bool consume(QStringView text, qsizetype& pos, QStringView token) {
    if (token.isEmpty() || !text.mid(pos).startsWith(token))
        return false;
    pos += token.size();
    return true;
}

std::optional<ParsedNumber> parseRadix(QStringView digits, int radix) {
    if (digits.isEmpty())
        return std::nullopt;
    uint64_t value = 0;
    for (QChar c : digits) {
        int d;
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            d = u - u'0';
        else if (u >= u'a' && u <= u'f')
            d = u - u'a' + 10;
        else if (u >= u'A' && u <= u'F')
            d = u - u'A' + 10;
        else
            return std::nullopt;
        // Rejects 8, 9 and the letters in octal texts, so &O8 is not a number.
        if (d >= radix)
            return std::nullopt;
        // The cap is 0x0FFFFFFFFFFFFFFF, the largest value that can still take one more hex digit:
        // times 16 plus 15 is exactly the 64-bit maximum, so the next line cannot wrap.
        if (value > (std::numeric_limits<uint64_t>::max() >> 4))
            value = std::numeric_limits<uint64_t>::max() >> 4;  // saturate: far beyond any target
        value = value * uint64_t(radix) + uint64_t(d);
    }
    ParsedNumber result;
    result.radix = true;
    // Anything within 32 bits is read as a signed pattern, so &H80000000 gives -2147483648, while
    // the wider &H100000000 stays positive at 4294967296.
    result.value = value <= 0xFFFFFFFFu ? double(int32_t(uint32_t(value))) : double(value);
    return result;
}

}  // namespace

std::optional<ParsedNumber> parseNumber(QStringView text, const win::LocaleSettings& locale) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    const QStringView t = text.mid(begin, end - begin);
    if (t.isEmpty())
        return std::nullopt;

    if (t.size() >= 2 && t[0] == u'&') {
        const QChar kind = t[1];
        if (kind == u'H' || kind == u'h')
            return parseRadix(t.mid(2), 16);
        if (kind == u'O' || kind == u'o')
            return parseRadix(t.mid(2), 8);
        // A bare & followed directly by digits is octal: &17 gives 15.
        return parseRadix(t.mid(1), 8);
    }

    // The 8 spare places are all needed at worst: 400 characters of sign and digits, then the
    // point, the 'e', an exponent sign and five exponent digits make 408. Raising any of these
    // limits means enlarging the buffer.
    char buffer[kMaxNumberText + 8];
    qsizetype out = 0;
    qsizetype pos = 0;
    const QStringView currency = locale.currencySymbol;
    const QStringView decimal = locale.decimalSeparator;
    const QStringView thousands = locale.thousandSeparator;

    bool sawCurrency = consume(t, pos, currency);
    while (pos < t.size() && isBlank(t[pos]))
        ++pos;
    if (pos < t.size() && (t[pos] == u'+' || t[pos] == u'-')) {
        if (t[pos] == u'-')
            buffer[out++] = '-';
        ++pos;
    }
    // The symbol may stand before or after the sign, as in $-3 and -$3, but counts once: with
    // sawCurrency set, a second one stays unread and the text is rejected at the end.
    if (!sawCurrency)
        sawCurrency = consume(t, pos, currency);

    int mantissaDigits = 0;
    // Separators are accepted after the first digit without checking group sizes, so with a comma
    // 1,23 reads as 123 and ,5 fails. On a full buffer the loop stops, and the digits left over
    // cause the rejection below.
    while (pos < t.size() && out < kMaxNumberText) {
        if (isDigit(t[pos])) {
            buffer[out++] = char(t[pos].unicode());
            ++mantissaDigits;
            ++pos;
        } else if (mantissaDigits > 0 && consume(t, pos, thousands)) {
            // group separators between the digits of the whole part
        } else {
            break;
        }
    }
    if (consume(t, pos, decimal)) {
        buffer[out++] = '.';
        while (pos < t.size() && isDigit(t[pos]) && out < kMaxNumberText) {
            buffer[out++] = char(t[pos].unicode());
            ++mantissaDigits;
            ++pos;
        }
    }
    // Counts digits on both sides of the point, so "5." and ".5" pass but "." alone does not.
    if (mantissaDigits == 0)
        return std::nullopt;
    if (pos < t.size() && (t[pos] == u'E' || t[pos] == u'e' || t[pos] == u'D' || t[pos] == u'd')) {
        qsizetype p = pos + 1;
        char exponent[8];
        int e = 0;
        if (p < t.size() && (t[p] == u'+' || t[p] == u'-'))
            exponent[e++] = char(t[p++].unicode());
        int exponentDigits = 0;
        while (p < t.size() && isDigit(t[p])) {
            if (exponentDigits < 5)
                exponent[e++] = char(t[p].unicode());
            ++exponentDigits;
            ++p;
        }
        if (exponentDigits == 0)
            return std::nullopt;
        if (exponentDigits > 5)
            return ParsedNumber{buffer[0] == '-' ? -HUGE_VAL : HUGE_VAL, false};  // overflows every target
        // Written as 'e' even for a D exponent, which from_chars does not know.
        buffer[out++] = 'e';
        for (int i = 0; i < e; ++i)
            buffer[out++] = exponent[i];
        pos = p;
    }
    if (!sawCurrency) {
        while (pos < t.size() && isBlank(t[pos]))
            ++pos;
        consume(t, pos, currency);
    }
    // Whatever no step above consumed, such as a second decimal separator, makes the text no
    // number.
    if (pos != t.size())
        return std::nullopt;

    double value = 0;
    const auto [ptr, ec] = std::from_chars(buffer, buffer + out, value, std::chars_format::general);
    // from_chars leaves value unchanged on this error, so the buffer itself is examined: 1e400
    // becomes infinity and 1e-400 becomes zero.
    if (ec == std::errc::result_out_of_range) {
        // Underflow reads as zero, overflow as infinity (error 6 in any conversion).
        bool anyNonZero = false;
        bool inExponent = false;
        int exponentSign = 1;
        for (qsizetype i = 0; i < out; ++i) {
            if (buffer[i] == 'e') {
                inExponent = true;
                if (i + 1 < out && buffer[i + 1] == '-')
                    exponentSign = -1;
            } else if (!inExponent && buffer[i] >= '1' && buffer[i] <= '9') {
                anyNonZero = true;
            }
        }
        value = (!anyNonZero || exponentSign < 0) ? 0.0 : HUGE_VAL;
        if (buffer[0] == '-')
            value = -value;
    } else if (ec != std::errc() || ptr != buffer + out) {
        return std::nullopt;
    }
    return ParsedNumber{value, false};
}

std::optional<ParsedNumber> parseNumber(QStringView text) { return parseNumber(text, win::currentLocale()); }

bool isNumericText(QStringView text) { return parseNumber(text).has_value(); }

QString formatNumber(double value, int significantDigits, const win::LocaleSettings& locale) {
    // Also catches negative zero, which to_chars would write as "-0".
    if (value == 0)
        return QStringLiteral("0");
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    char buffer[64];
    // to_chars ignores any locale and writes '.' and 'e' with at least two exponent digits, so
    // 1.5e-7 arrives as "1.5e-07" and the loop below just swaps characters.
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                                         significantDigits);
    QString text;
    text.reserve(ptr - buffer + 4);
    for (const char* p = buffer; p != ptr; ++p) {
        if (*p == '.')
            text += locale.decimalSeparator;
        else if (*p == 'e')
            text += u'E';
        else
            text += QChar::fromLatin1(*p);
    }
    return text;
}

QString formatDouble(double value) { return formatNumber(value, 15, win::currentLocale()); }
QString formatSingle(float value) { return formatNumber(double(value), 7, win::currentLocale()); }

QString formatCurrency(int64_t scaled, const win::LocaleSettings& locale) {
    const bool negative = scaled < 0;
    // Negating in unsigned arithmetic keeps the lowest int64_t valid, whose magnitude has no
    // signed counterpart.
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(scaled) : uint64_t(scaled);
    QString text = negative ? QStringLiteral("-") : QString();
    text += QString::number(magnitude / uint64_t(Currency::kScale));
    uint64_t fraction = magnitude % uint64_t(Currency::kScale);
    if (fraction != 0) {
        int digits = 4;
        // Drops trailing zeros while digits keeps the width for leading ones: 10500 leaves
        // fraction 500, which shrinks to 5 with width 2 and prints as 1.05 with a point.
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        text += locale.decimalSeparator;
        text += QStringLiteral("%1").arg(fraction, digits, 10, QChar(u'0'));
    }
    return text;
}

QString formatCurrency(int64_t scaled) { return formatCurrency(scaled, win::currentLocale()); }

int64_t roundHalfEven(double value) noexcept {
    if (std::isnan(value))
        return 0;
    const double r = std::nearbyint(value);  // the default rounding mode: to nearest, ties to even
    // The int64_t maximum has no exact double, so the test is against 2^63 itself. Casting a
    // double outside the range would be undefined.
    if (r >= 9.2233720368547758e18)
        return std::numeric_limits<int64_t>::max();
    if (r < -9.2233720368547758e18)
        return std::numeric_limits<int64_t>::min();
    return int64_t(r);
}

namespace {
template <class Int>
Int roundedInto(double value) {
    const double r = std::nearbyint(value);
    // Written as a negated range test so that NaN, for which both comparisons are false, raises
    // the error too. The check follows rounding: 32767.5 becomes 32768 and does not fit int16_t.
    if (!(r >= double(std::numeric_limits<Int>::min()) && r <= double(std::numeric_limits<Int>::max())))
        throw Error(kErrOverflow);
    return Int(r);
}
}  // namespace

int16_t toInteger(double value) { return roundedInto<int16_t>(value); }
int32_t toLong(double value) { return roundedInto<int32_t>(value); }
uint8_t toByte(double value) { return roundedInto<uint8_t>(value); }

float toSingle(double value) {
    // Tested before the cast; infinity fails here as well.
    if (std::isnan(value) || std::fabs(value) > double(std::numeric_limits<float>::max()))
        throw Error(kErrOverflow);
    return float(value);
}

Currency Currency::fromDouble(double value) {
    // Scaling comes first, so rounding acts on the fourth decimal: 1.23456 becomes 12345.6 and is
    // stored as 12346.
    const double scaled = std::nearbyint(value * double(kScale));
    if (!(scaled >= -9.2233720368547758e18 && scaled < 9.2233720368547758e18))
        throw Error(kErrOverflow);
    return Currency{int64_t(scaled)};
}

}  // namespace com
