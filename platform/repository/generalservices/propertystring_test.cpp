// View property strings: the readers' cases (settings in text order, letters, collections,
// dictionaries, attached values), conversions written back, the text scans of other programs
// over our writer's texts, escapes, texts that do not parse; HashText pinned.
#include "repository/generalservices/propertystring.h"
#include "repository/generalservices/texthash.h"

#include "repository/testing/printers.h"
#include "testing/regsvr.h"

#include "com/activation.h"
#include "com/dispatch.h"

#include <QRegularExpression>

#include <gmock/gmock.h>

namespace repository {
namespace {

// Turns the exit code, 0 for success, into a bool for the assertions.
bool regsvr(const QStringList& args) {
    return testing_env::regsvr(args) == 0;
}

// Reads a member by name as a late-bound caller would. The variant has to hold an object, as the
// result is not checked for null; the same goes for call and let.
com::Variant get(const com::Variant& object, const char* member, std::vector<com::Variant> args = {}) {
    return object.toObject()->invoke(com::MemberName(member), com::InvokeKind::PropertyGet, args);
}

com::Variant call(const com::Variant& object, const char* member, std::vector<com::Variant> args = {}) {
    return object.toObject()->invoke(com::MemberName(member), com::InvokeKind::Method, args);
}

// The kind has to be PropertySet when the value is an object, as for a new Value container or an
// Attachment; plain values use PropertyLet.
void let(const com::Variant& object, const char* member, com::Variant value, com::InvokeKind kind = com::InvokeKind::PropertyLet) {
    std::vector<com::Variant> args{std::move(value)};
    object.toObject()->invoke(com::MemberName(member), kind, args);
}

// The tests create their objects by ProgID, so both components are registered before each test and
// unregistered after it.
class PropertyStringTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* library : {VL_GENERALSERVICES_COMPONENT, VL_SCRIPTING_COMPONENT})
            ASSERT_TRUE(regsvr({QString::fromUtf8(library)}));
        // Has to follow the registration, which is what makes the ProgID known.
        tools = com::Variant(com::createObject(QStringLiteral("VlGeneralServices.VeltraTools")));
    }
    void TearDown() override {
        // The result is ignored, so that a failure with one library does not keep the other from
        // being unregistered.
        for (const char* library : {VL_GENERALSERVICES_COMPONENT, VL_SCRIPTING_COMPONENT})
            regsvr({QStringLiteral("-u"), QString::fromUtf8(library)});
    }

    // The result offers Settings, a live dictionary, and SettingsText, which is written from it. A
    // text that does not parse gives a null object.
    com::Variant parse(const QString& text) { return call(tools, "ParseSettings", {com::Variant(text)}); }
    com::Variant setting(const com::Variant& result, const char* name) {
        return get(get(result, "Settings"), "Item", {com::Variant(QString::fromLatin1(name))});
    }
    // The names in the order of the dictionary's keys, which here stands for the order in the
    // text.
    static QStringList names(const com::Variant& result) {
        QStringList out;
        const com::SafeArray keys = call(get(result, "Settings"), "Keys").toArray();
        for (int32_t i = 0; i < int32_t(keys.elementCount()); ++i)
            out << keys.get(i).toString();
        return out;
    }

    com::Variant tools;
};

TEST_F(PropertyStringTest, SettingsKeepTheTextOrderTheirLettersAndValues) {
    // Besides regular values this holds an upper-case B and Y, a spelled-out True, two values that
    // do not fit their letter (maybe and 12x) and a dictionary with a negative number as name.
    const QString text = QStringLiteral(";displayHierarchy=/b1;displayType=/yto;showIndirect=/B0;forward=/bTrue;showName=/bmaybe;"
                                        "externalProjectID=/i57;ReqTypeKey=/i12x;guid=/g{0F3E2D1C-0000-4000-8000-00000000B001};"
                                        "attributeKeys=/c(yauthor:,i17,Yreason);columnWidths=/d(17=/i120,-8=/i40);");
    const com::Variant r = parse(text);
    ASSERT_TRUE(r.toObject());
    EXPECT_EQ(names(r), QStringList({"displayHierarchy", "displayType", "showIndirect", "forward", "showName", "externalProjectID",
                                     "ReqTypeKey", "guid", "attributeKeys", "columnWidths"}));
    struct Expected {
        const char* name;
        const char* letter;
        com::Variant value;
    };
    for (const Expected& e : {Expected{"displayHierarchy", "b", com::Variant(true)}, Expected{"displayType", "y", com::Variant(QStringLiteral("to"))},
                              Expected{"showIndirect", "B", com::Variant(false)}, Expected{"forward", "b", com::Variant(true)},
                              Expected{"showName", "b", com::Variant(QStringLiteral("maybe"))}, Expected{"externalProjectID", "i", com::Variant(57)},
                              Expected{"ReqTypeKey", "i", com::Variant(QStringLiteral("12x"))},
                              Expected{"guid", "g", com::Variant(QStringLiteral("{0F3E2D1C-0000-4000-8000-00000000B001}"))}}) {
        SCOPED_TRACE(e.name);
        const com::Variant v = setting(r, e.name);
        EXPECT_EQ(get(v, "TypeLetter").toString(), QString::fromLatin1(e.letter));
        // The type is compared as well as the text, because the number 57 and the string "57"
        // print alike.
        EXPECT_EQ(get(v, "Value").type(), e.value.type());
        EXPECT_EQ(get(v, "Value").toString(), e.value.toString());
    }
    const com::Variant keys = get(setting(r, "attributeKeys"), "Value");
    ASSERT_EQ(get(keys, "Count").toLong(), 3);
    EXPECT_EQ(get(get(keys, "Item", {com::Variant(2)}), "Value").toLong(), 17);
    // The letter is matched without case but kept as written, so the third item still says "Y".
    EXPECT_EQ(get(get(keys, "Item", {com::Variant(3)}), "TypeLetter").toString(), QStringLiteral("Y"));
    const com::Variant widths = get(setting(r, "columnWidths"), "Value");
    // Dictionary names are stored as strings, even when they look like numbers.
    EXPECT_EQ(get(get(widths, "Item", {com::Variant(QStringLiteral("-8"))}), "Value").toLong(), 40);
    // Written back: our writer's form of the same settings ("True" is written "1").
    EXPECT_EQ(get(r, "SettingsText").toString(), QString(text).replace(QStringLiteral("=/bTrue"), QStringLiteral("=/b1")));
}

TEST_F(PropertyStringTest, NestedValuesAttachmentsAndEscapesRoundTrip) {
    // The compiler halves the backslashes, so the value of a reads s\;x\,y\)\(\^\=\\z and covers
    // every escaped character once. The text also has an empty collection and an empty text value.
    const QString text = QStringLiteral(";list=/c(i1,i2,d(a=/s\\;x\\,y\\)\\(\\^\\=\\\\z^i7),c());note=/sa\\;externalProjectID\\=/i9;"
                                        "pair=/y5^i7^bfalse;empty=/y;");
    const com::Variant r = parse(text);
    ASSERT_TRUE(r.toObject());
    // Everything comes back as it was except "false", which is written as 0.
    EXPECT_EQ(get(r, "SettingsText").toString(), QString(text).replace(QStringLiteral("^bfalse"), QStringLiteral("^b0")));
    const com::Variant inner = get(get(get(setting(r, "list"), "Value"), "Item", {com::Variant(3)}), "Value");
    const com::Variant a = get(inner, "Item", {com::Variant(QStringLiteral("a"))});
    EXPECT_EQ(get(a, "Value").toString(), QStringLiteral(";x,y)(^=\\z"));
    // The "^" before i7 has no backslash, so it ends the text of a and attaches the 7; the escaped
    // one earlier is part of the text.
    EXPECT_EQ(get(get(a, "Attachment"), "Value").toLong(), 7);
    const com::Variant pair = setting(r, "pair");
    // The chain is followed two steps: 5 carries 7, and 7 carries false.
    EXPECT_EQ(get(get(get(pair, "Attachment"), "Attachment"), "Value").toBool(), false);
    // The escaped ";" and "=" keep what looks like a second setting inside the note.
    EXPECT_EQ(get(setting(r, "note"), "Value").toString(), QStringLiteral("a;externalProjectID=/i9"));
}

// The transport wizard and the baseline import scan our texts: the number after ";externalProjectID=/i" up to the next ";",
// 38 characters after "/g"; nested items and texts never offer them a false match.
TEST_F(PropertyStringTest, OtherProgramsScansSeeTopLevelSettingsOnly) {
    // An empty text parses to an object with no settings, not to nothing, and that object is then
    // filled by hand.
    const com::Variant r = parse(QString());
    ASSERT_TRUE(r.toObject());
    EXPECT_EQ(get(get(r, "Settings"), "Count").toLong(), 0);
    EXPECT_EQ(get(r, "SettingsText").toString(), QString());
    const com::Variant settings = get(r, "Settings");
    // Adds to the dictionary held by the parse result, so the new settings appear in its
    // SettingsText.
    const auto add = [&](const char* name, const char* letter, com::Variant value) {
        const com::Variant t(com::createObject(QStringLiteral("VlGeneralServices.TypedValue")));
        let(t, "TypeLetter", com::Variant(QString::fromLatin1(letter)));
        let(t, "Value", std::move(value));
        call(settings, "Add", {com::Variant(QString::fromLatin1(name)), t});
    };
    // Added first on purpose: the scan takes the first match, so if the note were written without
    // escapes, 999 would be found instead of 57.
    add("note", "y", com::Variant(QStringLiteral(";externalProjectID=/i999;x")));
    add("externalProjectID", "i", com::Variant(57));
    add("viewGuid", "g", com::Variant(QStringLiteral("{0F3E2D1C-0000-4000-8000-00000000B001}")));
    // Shares its beginning with externalProjectID; the "=/i" in the marker is what keeps the two
    // apart.
    add("externalProjectIDHoriz", "i", com::Variant(58));
    const QString text = get(r, "SettingsText").toString();
    const auto numberAfter = [&](const QString& marker) {
        const qsizetype at = text.indexOf(marker);
        // The number runs from the end of the marker to the next ";"; a missing marker gives an
        // empty string, which fails the comparison.
        return at < 0 ? QString() : text.mid(at + marker.size(), text.indexOf(u';', at + marker.size()) - at - marker.size());
    };
    EXPECT_EQ(numberAfter(QStringLiteral(";externalProjectID=/i")), QStringLiteral("57"));
    EXPECT_EQ(numberAfter(QStringLiteral(";externalProjectIDHoriz=/i")), QStringLiteral("58"));
    // The braces count, so the 38 characters are the complete value and need no unescaping by the
    // scanning program.
    EXPECT_EQ(text.mid(text.indexOf(QStringLiteral("/g")) + 2, 38), QStringLiteral("{0F3E2D1C-0000-4000-8000-00000000B001}"));
    EXPECT_TRUE(text.endsWith(u';'));
    EXPECT_EQ(get(parse(text), "SettingsText").toString(), text);
}

// The table copier: attribute keys and column widths converted through new typed values and dictionaries.
TEST_F(PropertyStringTest, ConversionsThroughNewObjectsAreWrittenBack) {
    // The last ";" is left out here and appears in the expected text, since the writer ends every
    // non-empty text with one.
    const com::Variant r = parse(QStringLiteral(";attributeKeys=/c(i17,yauthor:^i3);columnWidths=/d(17=/i120,name=/i40);showText=/b1"));
    ASSERT_TRUE(r.toObject());
    const com::Variant keys = setting(r, "attributeKeys");
    const com::Variant old = get(keys, "Value");
    const com::Variant converted(com::createObject(QStringLiteral("VlGeneralServices.TypedValue")));
    let(converted, "TypeLetter", com::Variant(QStringLiteral("i")));
    let(converted, "Value", com::Variant(1017));
    const com::Variant kept(com::createObject(QStringLiteral("VlGeneralServices.TypedValue")));
    // Rebuilds the second item in a new object from its letter, value and attachment; leaving out
    // the attachment would lose the ^i3 in the result.
    let(kept, "TypeLetter", get(get(old, "Item", {com::Variant(2)}), "TypeLetter"));
    let(kept, "Value", get(get(old, "Item", {com::Variant(2)}), "Value"));
    let(kept, "Attachment", get(get(old, "Item", {com::Variant(2)}), "Attachment"), com::InvokeKind::PropertySet);
    const com::Variant list(com::createObject(QStringLiteral("Scripting.Dictionary")));  // any object with Count and Item
    // The keys are the numbers 1 and 2 because the writer asks for Item by position from 1 up to
    // Count; string keys would not serve.
    call(list, "Add", {com::Variant(1), converted});
    call(list, "Add", {com::Variant(2), kept});
    let(keys, "Value", list, com::InvokeKind::PropertySet);
    const com::Variant widths(com::createObject(QStringLiteral("Scripting.Dictionary")));
    // The typed value stored under "17" is reused as it is under the new name. The "name" column
    // is not carried over, which is why only 1017 appears in the result.
    call(widths, "Add", {com::Variant(QStringLiteral("1017")), get(get(setting(r, "columnWidths"), "Value"), "Item", {com::Variant(QStringLiteral("17"))})});
    let(setting(r, "columnWidths"), "Value", widths, com::InvokeKind::PropertySet);
    EXPECT_EQ(get(r, "SettingsText").toString(), QStringLiteral(";attributeKeys=/c(i1017,yauthor:^i3);columnWidths=/d(1017=/i120);showText=/b1;"));
}

TEST_F(PropertyStringTest, TextsThatDoNotParseGiveNothing) {
    // In order: no "=/", an unclosed collection, a repeated dictionary name, a dangling backslash,
    // text after a closing bracket, a dictionary item without "=/", and a "^" with no value after
    // it.
    for (const char* text : {"displayHierarchy", ";a=/c(i1", ";a=/d(x=/i1,x=/i2)", ";a=/y\\", ";a=/c(i1)x;", ";a=/d(x)", ";a=/i1^"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parse(QString::fromLatin1(text)).toObject());
    }
    EXPECT_TRUE(parse(QStringLiteral("a=/b1")).toObject());  // neither ";" is needed
}

TEST_F(PropertyStringTest, HashTextIsFnv1aOverUtf16CodeUnits) {
    // The values are signed 32-bit views of the hash. An empty text gives the FNV offset basis,
    // 2166136261, which less 2^32 is -2128831035. The last text has three code units, since the
    // emoji is a surrogate pair, and so tells UTF-16 units from characters.
    const std::pair<QString, int32_t> pinned[] = {{QString(), -2128831035}, {QStringLiteral("a"), -468965076},
                                                  {QStringLiteral("The system shall record customer orders."), -712663423},
                                                  {QString::fromUtf8("é😀"), 1154239905}};
    for (const auto& [text, hash] : pinned) {
        EXPECT_EQ(hashText(text), hash) << text.toStdString();
        // The same hash through the component, which shows that late-bound callers get the value
        // of the direct call.
        EXPECT_EQ(call(tools, "HashText", {com::Variant(text)}).toLong(), hash);
    }
}

}  // namespace
}  // namespace repository
