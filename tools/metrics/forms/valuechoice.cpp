/*
 * Small helpers for typed values, using the VB rules for what counts as a number.
 */
#include "valuechoice.h"

#include "com/variant.h"
#include "vb/conversions.h"

namespace metrics {

bool isNumericText(const QString& text) {
    return vb::isNumeric(com::Variant(text));
}

// Both texts must already have passed isNumericText. Comparing numbers puts "9" before "10", which
// a text comparison would not.
bool numericallyLower(const QString& first, const QString& second) {
    return vb::cDbl(com::Variant(first)) < vb::cDbl(com::Variant(second));
}

QString ascendingRange(const QString& first, const QString& second) {
    return numericallyLower(first, second) ? first + QStringLiteral(" and ") + second : second + QStringLiteral(" and ") + first;
}

QString tabList(const QStringList& texts) {
    return texts.join(u'\t');
}

}  // namespace metrics
