// Depth strings and their filter.
#include "xml/depthstring.h"

#include "com/error.h"

#include <gmock/gmock.h>

namespace vlipos {
namespace {

// "-4=5" and "16=5" must change nothing, while "20=5" still counts through its bit 4. "4=2.5" and
// "4=3.5" together pin down rounding to even, with 2 and 4.
TEST(DepthString, ItemsSetTheirDirections) {
    struct Case {
        const char* text;
        udtReqRelDepths depths;  // traceTo, traceFrom, child, parent
    };
    const Case cases[] = {
        {"", {-1, -1, -1, -1}},       {"4=2", {2, -1, -1, -1}},       {"12=3", {3, 3, -1, -1}},
        {"3=30", {-1, -1, 25, 25}},   {"15=-7", {-1, -1, -1, -1}},    {"0=5", {-1, -1, -1, -1}},
        {"-4=5", {-1, -1, -1, -1}},   {"16=5", {-1, -1, -1, -1}},     {"x=5", {-1, -1, -1, -1}},
        {"20=5", {5, -1, -1, -1}},    {"4=x", {0, -1, -1, -1}},       {"4=2,4=5", {5, -1, -1, -1}},
        {"4=2.5", {2, -1, -1, -1}},   {"4=3.5", {4, -1, -1, -1}},     {" 4 = 2 =9", {2, -1, -1, -1}},
        {"12=1,3=2", {1, 1, 2, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(translateReqRelDepthsStringToUDT(QString::fromLatin1(c.text)), c.depths) << c.text;
}

TEST(DepthString, AnItemWithoutEqualsIsOutOfRange) {
    // The first two texts begin with a valid item, which shows that one bad item discards the
    // whole result; a comma at the end or a doubled one yields an empty item.
    for (const char* text : {"4=2,", "4=2,,8=1", "4"}) {
        try {
            translateReqRelDepthsStringToUDT(QString::fromLatin1(text));
            ADD_FAILURE() << text;
        } catch (const com::Error& e) {
            EXPECT_EQ(e.number(), com::kErrSubscriptOutOfRange) << text;
            // The line break after the procedure name shows that the name was put in front of an
            // existing source and did not replace it.
            EXPECT_TRUE(e.source().startsWith(QStringLiteral("VlIPOS.modIPOS.translateReqRelDepthsStringToUDT\r\n"))) << text;
        }
    }
}

TEST(DepthString, TheFilterZeroesDirectionsNotFollowed) {
    const udtReqRelDepths depths{2, -1, 1, 3};
    EXPECT_EQ(filterReqRelDepthsUDT(depths, 5), (udtReqRelDepths{2, 0, 0, 3}));
    // With no direction allowed even an unlimited depth of -1 becomes 0; with all four bits, 15,
    // it must survive unchanged.
    EXPECT_EQ(filterReqRelDepthsUDT(depths, 0), (udtReqRelDepths{0, 0, 0, 0}));
    EXPECT_EQ(filterReqRelDepthsUDT(depths, 15), depths);
}

}  // namespace
}  // namespace vlipos
