#include "xml/serializer.h"

#include <gtest/gtest.h>

namespace xml {
namespace {

// A value isPlainAttributeValue passes is written unchanged; every value that needs escaping,
// a character reference or dropping is refused.
TEST(Serializer, PlainAttributeValuesAreThoseWrittenUnchanged) {
    struct Case {
        const char16_t* value;
        bool plain;
    };
    const Case cases[] = {
        {u"", true},
        {u"FEAT1: Name (v2) 'x' = 100%", true},
        {u"\u00e9\u4e2d\u00a0", true},
        {u"a&b", false},
        {u"a<b", false},
        {u"a>b", false},
        {u"say \"x\"", false},
        {u"tab\t", false},
        {u"line\n", false},
        {u"cr\r", false},
        {u"esc\x1b", false},
        {u"lone \xd800", false},
        {u"not \xfffe", false},
        // A surrogate pair is written unchanged, but goes the careful way.
        {u"pair \xd83d\xde00", false},
    };
    for (const Case& c : cases) {
        const QString value = QString::fromUtf16(c.value);
        SCOPED_TRACE(value.toStdString());
        EXPECT_EQ(isPlainAttributeValue(value), c.plain);
        QString written;
        appendAttributeValue(written, value);
        if (c.plain) {
            EXPECT_EQ(written, value);
        }
    }
}

}  // namespace
}  // namespace xml
