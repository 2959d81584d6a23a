#pragma once

#include <QString>

#include <optional>

namespace ui {

// The run time's test whether a text reads as a number, as far as the
// controls need it: blanks around, an optional sign, digits with an optional
// decimal point and an optional exponent ("16508", " 12 ", "-3", "1.5",
// "2E3"). Hexadecimal forms and currency signs do not count.
class NumericText {
public:
    static bool isNumeric(const QString& text);
    // The number made whole, halves to even; nullopt when not numeric or out
    // of the 64-bit range.
    static std::optional<qint64> whole(const QString& text);
};

}  // namespace ui
