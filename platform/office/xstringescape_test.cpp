// The escape of the format's "_xHHHH_" forms: texts that hold them literally
// are stored so that every reader decodes them back to themselves.

#include "office/xstringescape.h"

#include <gtest/gtest.h>

namespace office {
namespace {

TEST(XstringEscape, LiteralFormsAreStoredEscapedAndDecodedBack) {
    struct Case {
        QString text, stored;
    };
    const Case cases[] = {
        {QStringLiteral("_x000D_"), QStringLiteral("_x005F_x000D_")},
        {QStringLiteral("Code _x0042_!"), QStringLiteral("Code _x005F_x0042_!")},
        {QStringLiteral("_x005F_"), QStringLiteral("_x005F_x005F_")},
        {QStringLiteral("_x005F_x0041_"), QStringLiteral("_x005F_x005F_x005F_x0041_")},
        {QStringLiteral("_xabcD_"), QStringLiteral("_x005F_xabcD_")},
        // Not a form, yet some readers take a start of one for one: escaped too.
        {QStringLiteral("a_xyz _x12_ _x0042"), QStringLiteral("a_x005F_xyz _x005F_x12_ _x005F_x0042")},
        {QStringLiteral("_X0042_ x_"), QStringLiteral("_X0042_ x_")},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(escapeXstring(c.text), c.stored);
        EXPECT_EQ(unescapeXstring(c.stored), c.text);
    }
    // What other writers store: forms of any character, a line break among them.
    EXPECT_EQ(unescapeXstring(QStringLiteral("a_x000D__x000A_b_x0042_")), QStringLiteral("a\r\nbB"));
}

}  // namespace
}  // namespace office
