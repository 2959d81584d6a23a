// The number engine of Format: "0", "#", ".", ",", "%", "E+"/"E-", literals,
// and up to four sections (positive; negative; zero; Null).
#include "vb/format.h"

#include "vb/formatpattern_p.h"
#include "win/localesettings.h"

#include "com/numbertext.h"

#include <cmath>
#include <string>
#include <vector>

namespace vb {
namespace {

struct Item {
    enum Kind { Literal, IntegerDigit, FractionDigit, Point, ExponentMark, ExponentDigit } kind;
    QString text;       // Literal; ExponentMark: "E" or "e"
    QChar placeholder;  // "0" or "#"
    bool exponentPlus = false;
};

struct NumberSection {
    std::vector<Item> items;
    QString integerPlaceholders, fractionPlaceholders, exponentPlaceholders;
    bool grouping = false;
    int thousandsScale = 0;  // divide by 1000 this many times
    int percents = 0;
    bool hasPoint = false;
    bool hasExponent = false;
};

NumberSection parseSection(const QString& section) {
    NumberSection s;
    int pendingCommas = 0;
    const auto endIntegerPart = [&] {
        if (!s.integerPlaceholders.isEmpty())
            s.thousandsScale += pendingCommas;
        pendingCommas = 0;
    };
    const auto addLiteral = [&](const QString& text) {
        if (!s.items.empty() && s.items.back().kind == Item::Literal)
            s.items.back().text += text;
        else
            s.items.push_back({Item::Literal, text, {}});
    };
    for (qsizetype pos = 0; pos < section.size();) {
        QString literal;
        if (detail::readLiteral(section, pos, literal)) {
            addLiteral(literal);
            continue;
        }
        const QChar c = section[pos];
        if (c == u'0' || c == u'#') {
            if (s.hasExponent) {
                s.items.push_back({Item::ExponentDigit, {}, c});
                s.exponentPlaceholders += c;
            } else if (s.hasPoint) {
                s.items.push_back({Item::FractionDigit, {}, c});
                s.fractionPlaceholders += c;
            } else {
                if (pendingCommas > 0 && !s.integerPlaceholders.isEmpty())
                    s.grouping = true;
                pendingCommas = 0;
                s.items.push_back({Item::IntegerDigit, {}, c});
                s.integerPlaceholders += c;
            }
        } else if (c == u'.' && !s.hasPoint && !s.hasExponent) {
            endIntegerPart();
            s.hasPoint = true;
            s.items.push_back({Item::Point, {}, {}});
        } else if (c == u',') {
            if (!s.hasPoint && !s.hasExponent)
                ++pendingCommas;
        } else if ((c == u'E' || c == u'e') && !s.hasExponent && pos + 1 < section.size() &&
                   (section[pos + 1] == u'+' || section[pos + 1] == u'-')) {
            endIntegerPart();
            s.hasExponent = true;
            s.items.push_back({Item::ExponentMark, QString(c), {}, section[pos + 1] == u'+'});
            ++pos;
        } else {
            if (c == u'%')
                ++s.percents;
            addLiteral(QString(c));
        }
        ++pos;
    }
    endIntegerPart();
    return s;
}

// A double as the run time sees it for display: 15 significant digits.
struct Decimal {
    std::string digits;  // "0" for zero
    int exponent = 0;    // value = d.ddd... x 10^exponent
};

Decimal toDecimal(double value) {
    if (value == 0)
        return {"0", 0};
    const QByteArray text = QByteArray::number(value, 'e', 14);  // d.dddddddddddddde+XX
    const qsizetype e = text.indexOf('e');
    Decimal d;
    for (qsizetype i = 0; i < e; ++i)
        if (text[i] >= '0' && text[i] <= '9')
            d.digits += text[i];
    d.exponent = text.mid(e + 1).toInt();
    return d;
}

// The integer digits (no leading zeros; empty for 0) and exactly
// `fractionCount` fraction digits of `d` x 10^shift, rounded half up.
struct FixedDigits {
    std::string integer;
    std::string fraction;
};

FixedDigits toFixed(const Decimal& d, int shift, int fractionCount) {
    const int pointIndex = d.exponent + shift + 1;  // digits before the point
    std::string all;                                // integer digits then fraction digits
    int integerLength;
    if (pointIndex <= 0) {
        all = std::string(static_cast<std::size_t>(-pointIndex), '0') + d.digits;
        integerLength = 0;
    } else {
        all = d.digits;
        if (static_cast<int>(all.size()) < pointIndex)
            all.append(static_cast<std::size_t>(pointIndex) - all.size(), '0');
        integerLength = pointIndex;
    }
    const std::size_t keep = static_cast<std::size_t>(integerLength + fractionCount);
    const bool roundUp = all.size() > keep && all[keep] >= '5';
    if (all.size() < keep)
        all.append(keep - all.size(), '0');
    all.resize(keep);
    if (roundUp) {
        int i = static_cast<int>(keep) - 1;
        for (; i >= 0 && all[static_cast<std::size_t>(i)] == '9'; --i)
            all[static_cast<std::size_t>(i)] = '0';
        if (i >= 0)
            ++all[static_cast<std::size_t>(i)];
        else {
            all.insert(all.begin(), '1');
            ++integerLength;
        }
    }
    FixedDigits result{all.substr(0, static_cast<std::size_t>(integerLength)),
                       all.substr(static_cast<std::size_t>(integerLength))};
    const std::size_t firstNonZero = result.integer.find_first_not_of('0');
    result.integer = firstNonZero == std::string::npos ? std::string() : result.integer.substr(firstNonZero);
    return result;
}

// Digits right-aligned into placeholders: a "0" without a digit shows "0",
// a "#" nothing; digits beyond the placeholders go to the first one.
std::vector<QString> fillPlaceholders(const std::string& digits, const QString& placeholders) {
    const qsizetype count = placeholders.size();
    std::vector<QString> out(static_cast<std::size_t>(count));
    const qsizetype length = static_cast<qsizetype>(digits.size());
    for (qsizetype k = 0; k < count; ++k) {
        const qsizetype index = count - 1 - k;
        if (k < length)
            out[static_cast<std::size_t>(index)] = QChar(digits[static_cast<std::size_t>(length - 1 - k)]);
        else if (placeholders[index] == u'0')
            out[static_cast<std::size_t>(index)] = QStringLiteral("0");
    }
    if (count > 0 && length > count)
        out[0].prepend(QString::fromLatin1(digits.data(), length - count));
    return out;
}

QString formatSection(const NumberSection& s, double magnitude) {
    const win::LocaleSettings& locale = win::currentLocale();
    const int shift = 2 * s.percents - 3 * s.thousandsScale;
    const int fractionCount = static_cast<int>(s.fractionPlaceholders.size());
    const Decimal decimal = toDecimal(magnitude);
    FixedDigits fixed;
    int exponent = 0;
    if (s.hasExponent && magnitude != 0) {
        const int integerCount = static_cast<int>(s.integerPlaceholders.size());
        const int scaledExponent = decimal.exponent + shift;
        exponent = scaledExponent - integerCount + 1;
        fixed = toFixed(decimal, shift - exponent, fractionCount);
        if (static_cast<int>(fixed.integer.size()) > std::max(integerCount, 0) ||
            (integerCount == 0 && !fixed.integer.empty())) {
            ++exponent;  // rounding carried into a new digit
            fixed = toFixed(decimal, shift - exponent, fractionCount);
        }
    } else {
        fixed = toFixed(decimal, shift, fractionCount);
    }

    std::vector<QString> integerOut = fillPlaceholders(fixed.integer, s.integerPlaceholders);
    qsizetype integerTotal = 0;
    for (const QString& part : integerOut)
        integerTotal += part.size();

    // Trailing zeros at "#" places are dropped.
    qsizetype fractionShown = fractionCount;
    while (fractionShown > 0 && s.fractionPlaceholders[fractionShown - 1] == u'#' &&
           fixed.fraction[static_cast<std::size_t>(fractionShown - 1)] == '0')
        --fractionShown;

    const std::string exponentDigits = std::to_string(std::abs(exponent));
    std::vector<QString> exponentOut = fillPlaceholders(exponentDigits, s.exponentPlaceholders);

    QString out;
    qsizetype integerEmitted = 0;
    const auto emitIntegerDigits = [&](const QString& digits) {
        for (const QChar digit : digits) {
            out += digit;
            ++integerEmitted;
            const qsizetype remaining = integerTotal - integerEmitted;
            if (s.grouping && remaining > 0 && remaining % 3 == 0)
                out += locale.thousandSeparator;
        }
    };
    std::size_t integerIndex = 0, fractionIndex = 0, exponentIndex = 0;
    for (const Item& item : s.items) {
        switch (item.kind) {
        case Item::Literal: out += item.text; break;
        case Item::IntegerDigit: emitIntegerDigits(integerOut[integerIndex++]); break;
        case Item::Point:
            if (s.integerPlaceholders.isEmpty())
                emitIntegerDigits(QString::fromStdString(fixed.integer));
            out += locale.decimalSeparator;
            break;
        case Item::FractionDigit:
            if (static_cast<qsizetype>(fractionIndex) < fractionShown)
                out += QChar(fixed.fraction[fractionIndex]);
            ++fractionIndex;
            break;
        case Item::ExponentMark:
            out += item.text;
            if (exponent < 0)
                out += u'-';
            else if (item.exponentPlus)
                out += u'+';
            break;
        case Item::ExponentDigit: out += exponentOut[exponentIndex++]; break;
        }
    }
    return out;
}

}  // namespace

QString formatNumber(double value, const QString& pattern) {
    const QStringList sections = detail::splitSections(pattern);
    const auto section = [&](qsizetype i) { return i < sections.size() ? sections[i] : QString(); };
    QString chosen = section(0);
    bool sign = false;
    if (value < 0) {
        chosen = section(1);
        if (chosen.isEmpty()) {
            chosen = section(0);
            sign = true;
        }
    } else if (value == 0 && !section(2).isEmpty()) {
        chosen = section(2);
    }
    const double magnitude = std::fabs(value);
    const QString text = chosen.isEmpty() ? com::formatDouble(magnitude) : formatSection(parseSection(chosen), magnitude);
    return sign ? u'-' + text : text;
}

namespace detail {
QString formatNullSection(const QString& pattern) {
    const QStringList sections = detail::splitSections(pattern);
    if (sections.size() < 4)
        return {};
    return formatSection(parseSection(sections[3]), 0);
}
}  // namespace detail

}  // namespace vb
