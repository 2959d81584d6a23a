// View options and the view property list from strings parsed by the real product tools;
// enumeration texts and value functions.
#include "builder/viewbuilderdata.h"
#include "service/ipos.h"
#include "testing/viewdatatesting.h"
#include "xml/enumtexts.h"
#include "xml/viewoptions.h"

#include "com/error.h"

#include <gmock/gmock.h>

namespace vlipos {
namespace {

// Gives each test its own IPOS and ViewBuilderData, so codes or state gathered by one test do not
// reach the next.
class ViewOptions : public ::testing::Test {
protected:
    void SetUp() override {
        testing::registerServices();
        m_ipos = testing::createIPOS();
        m_data = com::makeObject<ViewBuilderData>();
        // buildViewPropertyList receives the builder data but no IPOS of its own, so the IPOS is
        // handed over here.
        m_data->setIPOS(m_ipos);
    }
    // Returns the whole parse result. The readers under test take that object, not the Settings
    // member that ViewPropertyDataBuilder asks it for.
    Outside parse(const char* text) { return m_ipos->getVeltraTools__().object("ParseSettings", QString::fromUtf8(text)); }

    com::Ptr<IPOS> m_ipos;
    com::Ptr<ViewBuilderData> m_data;
};

TEST_F(ViewOptions, BooleanReadersAndTheirMissingFlag) {
    struct Case {
        const char* text;
        bool value;
        bool missing;
    };
    // The letter after the slash is the type and the rest is the value. /yTrue has the wrong type,
    // so it counts as missing; /byes has the right type but not the value 1, so it is present and
    // false. The letter may be in either case.
    const Case cases[] = {
        {";showName=/b1;", true, false}, {";showName=/B1;", true, false}, {";showName=/b0;", false, false},
        {";other=/b1;", false, true},    {";showName=/yTrue;", false, true}, {";showName=/byes;", false, false},
    };
    for (const Case& c : cases) {
        bool missing = false;
        EXPECT_EQ(getShowName(parse(c.text), missing), c.value) << c.text;
        EXPECT_EQ(missing, c.missing) << c.text;
    }
    // One flag is shared by the six readers and checked after the loop: Nothing instead of
    // settings yields false without setting the flag, unlike settings that lack the name.
    bool untouched = false;
    for (const auto reader : {&getForward, &getWebDispDiscInd, &getShowName, &getShowIncludeName, &getShowRichText, &getShowText})
        EXPECT_FALSE(reader(Outside(), untouched));
    EXPECT_FALSE(untouched);
    // The same setting gives false for a column and true for a row, so the query location can
    // overrule it.
    EXPECT_FALSE(getDisplayHierarchy(parse(";displayHierarchy=/b1;"), eQueryLoc_Column));
    EXPECT_TRUE(getDisplayHierarchy(parse(";displayHierarchy=/b1;"), eQueryLoc_Row));
    EXPECT_TRUE(getShowIndirect(parse(";showIndirect=/b1;")));
}

TEST_F(ViewOptions, DisplayDirections) {
    // The values are compared with their case: "to" gives 4, but "To" falls through to 12, which
    // is 4 and 8 together.
    const std::pair<const char*, int32_t> cases[] = {
        {";displayType=/yto;", 4}, {";displayType=/yfrom;", 8}, {";displayType=/yTo;", 12}, {";displayType=/yboth;", 12}, {"", 12}};
    for (const auto& [text, directions] : cases)
        EXPECT_EQ(getDisplayDirections(parse(text)), directions) << text;
    EXPECT_EQ(getDisplayDirections(Outside()), 12);
}

TEST_F(ViewOptions, ViewPropertyListFromTheAttributeKeys) {
    struct Case {
        const char* text;
        std::vector<int32_t> list;
        int32_t systemAttributes;
    };
    // A known name gives a negative code and its bit, a number such as 17 goes in unchanged.
    // Entries that yield no code are dropped, and {0} stands for no list. The list keeps
    // duplicates while the bits do not add up twice: ydate and ytimeStamp give -32 two times, but
    // systemAttributes is 32, not 64.
    const Case cases[] = {
        {";showName=/b1;", {0}, 0},
        {";attributeKeys=/c(yauthor:,i17,yreason);", {-8, 17, -64}, 8 | 64},
        {";attributeKeys=/c(yAuthor:,Yauthor:,inone,i0,b1);", {-8}, 8},
        {";attributeKeys=/c(ydate,ytimeStamp,i17,i17);", {-32, -32, 17, 17}, 32},
        {";attributeKeys=/c(ytraceToTags:,ytraceFromTags:,ypackageName,yrootNumber);", {-1024, -2048, -4096, -512}, 1024 | 2048 | 4096 | 512},
    };
    for (const Case& c : cases) {
        int32_t system = 0;
        EXPECT_EQ(buildViewPropertyList(*m_data, parse(c.text), system), c.list) << c.text;
        EXPECT_EQ(system, c.systemAttributes) << c.text;
    }
    // Starting from 1 shows that the bits are added to what the caller passes in; without settings
    // the 1 is left alone.
    int32_t system = 1;
    EXPECT_EQ(buildViewPropertyList(*m_data, Outside(), system), std::vector<int32_t>{0});
    EXPECT_EQ(system, 1);
}

TEST_F(ViewOptions, AnOverflowingKeyIsReportedAndRaised) {
    int32_t system = 0;
    try {
        // 99999999999 is above 2147483647, the largest int32_t, so the key cannot become a list
        // entry.
        buildViewPropertyList(*m_data, parse(";attributeKeys=/c(i99999999999);"), system);
        // Reached when nothing was raised; without it the test would pass in silence.
        ADD_FAILURE();
    } catch (const com::Error& e) {
        EXPECT_EQ(e.number(), com::kErrOverflow);
        // Only the start is compared, because the text after the line break is not part of this
        // check.
        EXPECT_TRUE(e.source().startsWith(QStringLiteral("VlIPOS.modIPOS.buildViewPropertyList\r\n")));
    }
}

TEST(EnumTexts, EveryValueGetsAText) {
    // 15 is 8 + 4 + 2 + 1 and its names come out from the highest bit down. 16 lies outside the
    // known bits and 0 has a text of its own.
    const std::pair<int32_t, const char*> directions[] = {{15, "traceto,tracefrom,parent,child"}, {3, "parent,child"}, {16, "invalid"}, {0, "empty"}};
    for (const auto& [value, name] : directions)
        EXPECT_EQ(getNameOfReqRelDirection(value), QString::fromLatin1(name)) << value;
    struct Location {
        int32_t value;
        bool modifiers;
        const char* name;
    };
    // With modifiers, 129 (128 + 1) adds "related" and 65 (64 + 1) adds "submitted"; 193 holds
    // both bits and shows "related" alone. Without modifiers, 65 is plain "base".
    const Location locations[] = {{3, false, "base"},           {12, false, "xprojintern"}, {16, false, ""},
                                  {129, true, "base,related"}, {193, true, "base,related"}, {65, true, "base,submitted"},
                                  {65, false, "base"},         {0, true, "empty"}};
    for (const Location& l : locations)
        EXPECT_EQ(getNameOfReqLocation(l.value, l.modifiers), QString::fromLatin1(l.name)) << l.value;
    const std::pair<int32_t, const char*> projects[] = {{2, "invalid"}, {5, "base"}, {12, "xprojintern"}, {0, "empty"}};
    for (const auto& [value, name] : projects)
        EXPECT_EQ(getNameOfProjLocation(value), QString::fromLatin1(name)) << value;
    const std::pair<int32_t, const char*> flags[] = {{7, "refreshqueryresults,sweepqueryresults,sweepylxbucket"}, {8, "invalid"}, {0, "empty"}};
    for (const auto& [value, name] : flags)
        EXPECT_EQ(getNameOfFlags(value), QString::fromLatin1(name)) << value;
}

TEST(ValueFunctions, NumbersOrZero) {
    // Halves go to the even neighbour: 4.5 becomes 4 and 5.5 becomes 6. Text that is no number,
    // Null and Empty give 0 instead of an error.
    const std::pair<com::Variant, int32_t> cases[] = {
        {QStringLiteral(" 42 "), 42}, {QStringLiteral("4.5"), 4}, {QStringLiteral("5.5"), 6}, {QStringLiteral("abc"), 0},
        {com::Variant::null(), 0},    {QString(), 0},             {int16_t(7), 7},            {com::Variant(), 0}};
    for (const auto& [value, number] : cases)
        EXPECT_EQ(toLongOrZero(value), number) << value.debugText().toStdString();
    EXPECT_FALSE(isNonEmptyValue(com::Variant::null()));
    EXPECT_FALSE(isNonEmptyValue(QString()));
    // A zero is still a value; Null and the empty string are not.
    EXPECT_TRUE(isNonEmptyValue(int32_t(0)));
    setLastIndexOfBaseReqRelTraversed(4);
    EXPECT_EQ(lastIndexOfBaseReqRelTraversed(), 4);
}

}  // namespace
}  // namespace vlipos
