// The published page's addresses of its own pictures, percent-encoded per path segment; every
// other address and every byte around them as the word processor wrote them.

#include "pageaddresses.h"

#include <gtest/gtest.h>

namespace vlwebdoc {
namespace {

TEST(PageAddressesTest, OwnFileAddressesArePercentEncodedPerSegment) {
    struct Case {
        const char* folder;
        QByteArray page;
        QByteArray encoded;
    };
    const Case cases[] = {
        {"50%core_files", "<img src=\"50%core_files/image001.gif\">", "<img src=\"50%25core_files/image001.gif\">"},
        {"core#2_files", "<IMG SRC=\"core#2_files/image001.gif\">", "<IMG SRC=\"core%232_files/image001.gif\">"},
        {"a?b_files", "<a href=\"a?b_files/sheet.xml\">", "<a href=\"a%3Fb_files/sheet.xml\">"},
        {"a&b c_files", "<img src=\"a&amp;b c_files/x.png\">", "<img src=\"a%26b%20c_files/x.png\">"},
        {"\u044f\u0434\u0440\u043e_files", "<img src=\"&#1103;&#1076;&#x440;&#1086;_files/image001.gif\">",
         "<img src=\"%D1%8F%D0%B4%D1%80%D0%BE_files/image001.gif\">"},
        // Other addresses, an address already encoded, and the bytes around them stay.
        {"core_files", "<a href=\"http://web/a b#c\">\xe9</a><img src=\"other_files/x.gif\"><img src=\"core_files\">",
         "<a href=\"http://web/a b#c\">\xe9</a><img src=\"other_files/x.gif\"><img src=\"core_files\">"},
        {"50%core_files", "<img src=\"50%25core_files/image001.gif\">", "<img src=\"50%25core_files/image001.gif\">"},
        {"core_files", "<a href=\"javascript:window.location.href='core_files/x'\">", "<a href=\"javascript:window.location.href='core_files/x'\">"},
    };
    for (const Case& c : cases) {
        const QStringList folders{QString::fromUtf8(c.folder), QStringLiteral("unused.files")};
        EXPECT_EQ(PageAddresses::encodeOwnFileAddresses(c.page, folders), c.encoded) << c.page.toStdString();
    }
}

}  // namespace
}  // namespace vlwebdoc
