#include "win/textkey.h"

#include <gtest/gtest.h>

namespace {

// The direct ASCII folding gives what Unicode case folding gives, and texts beyond ASCII
// (a German sharp s, a Turkish dotted I, Greek, a character outside the BMP) keep its rule.
TEST(CaseFoldedKey, EqualsUnicodeCaseFoldingForAsciiAndBeyond) {
    const QString cases[] = {
        QString(),
        QStringLiteral("already-folded 42"),
        QStringLiteral("{6B29FC40-CA47-1067-B31D-00DD010662DA}"),
        QStringLiteral("MiXeD@[Z]`a{"),
        QStringLiteral("Stra\u00DFE \u1E9E"),
        QStringLiteral("\u0130stanbul"),
        QStringLiteral("\u03A3\u03A3 ID"),
        QString::fromUcs4(U"\U00010400 Deseret"),
    };
    for (const QString& text : cases) {
        EXPECT_EQ(win::caseFoldedKey(text), text.toCaseFolded()) << text.toStdString();
    }
}

}  // namespace
