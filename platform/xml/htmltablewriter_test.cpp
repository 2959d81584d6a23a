/*
 * Checks the exact markup of whole tables: special characters in captions and cells come out as
 * entities, and a table without rows is still complete.
 */
#include "xml/htmltablewriter.h"

#include <gtest/gtest.h>

namespace xml {
namespace {

TEST(HtmlTableWriter, CellTextsArePlainText) {
    HtmlTableWriter table;
    table.setCaption(QStringLiteral("Baseline <1>"));
    table.addRow({QStringLiteral("Location"), QStringLiteral("C:\\a&b\\<script>x</script>")});
    // Double quotes stay as they are, because cell text never lands inside an attribute value; the
    // trailing U+00A0 must become a named entity.
    table.addRow({QStringLiteral("Label"), QString::fromUtf16(u"\"quoted\"\u00A0")});
    EXPECT_EQ(table.outerHtml(),
              QStringLiteral("<table border=\"1\"><caption>Baseline &lt;1&gt;</caption>"
                             "<tr><td>Location</td><td>C:\\a&amp;b\\&lt;script&gt;x&lt;/script&gt;</td></tr>"
                             "<tr><td>Label</td><td>\"quoted\"&nbsp;</td></tr></table>"));
}

TEST(HtmlTableWriter, ACaptionAloneIsATable) {
    HtmlTableWriter table;
    table.setCaption(QStringLiteral("External projects"));
    EXPECT_EQ(table.outerHtml(), QStringLiteral("<table border=\"1\"><caption>External projects</caption></table>"));
}

}  // namespace
}  // namespace xml
