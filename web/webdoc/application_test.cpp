// The service object's spine: identity, the member table, error chains and
// texts, bookmark names, and the small helpers.

#include "application.h"
#include "bookmarknames.h"
#include "errorids.h"
#include "lasterrortext.h"
#include "modmain.h"
#include "publishingutilities.h"
#include "testing/webdocfixture.h"
#include "vlwebdoc/typelib.h"

#include "com/callermistakes.h"
#include "com/activation.h"
#include "com/safearray.h"
#include "win/errors.h"

#include <gmock/gmock.h>

namespace vlwebdoc {
namespace {

using com::Variant;

class ApplicationTest : public ::testing::Test {
protected:
    // Objects are created by ProgID below, so registration has to come first. A fatal failure in
    // SetUp keeps the test body from running at all.
    void SetUp() override { ASSERT_TRUE(testing::registerComponents()); }
};

TEST_F(ApplicationTest, CreatedByProgIdWithItsClassInformationAndMembersInInterfaceOrder) {
    const ObjectPtr app = com::createObject(u"VlWebDoc.Application");
    ASSERT_TRUE(app);
    EXPECT_EQ(get(app, "ClassName").toString(), QStringLiteral("VlWebDoc.Application"));
    EXPECT_EQ(get(app, "ClassDescription").toString(), QStringLiteral("Dunmore application class"));
    EXPECT_EQ(get(app, "ClassID").toLong(), 401);
    EXPECT_THAT(get(app, "ClassVersion").toString().toStdString(), ::testing::MatchesRegex("[0-9]+\\.[0-9]+\\.[0-9]+"));
    // Ties each member's dispatch id to its place in kApplicationMembers, counted from 1: the
    // entry at index 0 must answer 1. Inserting a name in the middle shifts the ids after it,
    // which breaks callers that bound to the old numbers.
    for (size_t i = 0; i < kApplicationMembers.size(); ++i)
        EXPECT_EQ(app->dispatchId(QString::fromLatin1(kApplicationMembers[i])), int32_t(i + 1)) << kApplicationMembers[i];
    const ObjectPtr lock = com::createObject(u"VlWebDoc.FileLock");
    EXPECT_EQ(lock->dispatchId(QStringLiteral("CreateLock")), 1);
}

TEST_F(ApplicationTest, SmallMembersThroughTheInterface) {
    testing::ServiceFolders folders;
    const ObjectPtr app = com::createObject(u"VlWebDoc.Application");
    EXPECT_EQ(call(app, "GetTempFolder").toString(), folders.temporary() + u'/');
    // The array has one dimension with bounds 1 to 5, and the expected answer is 1, not 5:
    // ArraySize does not count elements. It takes its argument by reference, hence byRef even for
    // the empty variant.
    Variant array(com::SafeArray(com::VarType::Variant, {{1, 5}}));
    EXPECT_EQ(call(app, "ArraySize", Variant::byRef(array)).toLong(), 1);
    Variant empty;
    EXPECT_EQ(call(app, "ArraySize", Variant::byRef(empty)).toLong(), 0);
    // The five middle characters depend on the clock, so only their shape is checked. The last one
    // is fixed by the key: 10 is the digit A in base 36.
    EXPECT_THAT(call(app, "GenerateBookmarkName", 10).toString().toStdString(), ::testing::MatchesRegex("REQ[0-9A-Z]{5}A"));
}

// An error carries the id shifted by com::objectError, the caller's source and the resource text.
// A detail is appended after a line break and a <br> tag; an empty detail adds neither.
TEST_F(ApplicationTest, ResourceErrorsCarryNumberTextAndDetail) {
    struct Case {
        int32_t id;
        QString detail;
        QString description;
    };
    modMain::Main();
    const QString text = modMain::getResourceString(kErrPublishing);
    ASSERT_EQ(text, QStringLiteral("The document could not be published."));
    for (const Case& c : {Case{kErrPublishing, QString(), text}, Case{kErrPublishing, QStringLiteral("x"), text + QStringLiteral("\r\n<br>x")}}) {
        try {
            modMain::raiseResourceError(QStringLiteral("src"), c.id, c.detail);
            FAIL();
        } catch (const com::Error& e) {
            EXPECT_EQ(e.number(), com::objectError(c.id));
            EXPECT_EQ(e.source(), QStringLiteral("src"));
            EXPECT_EQ(e.description(), c.description);
        }
    }
    // The resource service refuses an unknown id with a negative HRESULT: the text stays empty.
    {
        // The failed lookup counts as a caller's mistake that this scope excuses, and excused()
        // proves it happened exactly once. The enclosing block ends the scope before the next one
        // opens.
        com::ProbingScope probing(QStringLiteral("1"), com::ProbingScope::Excused::AnyMistake);
        EXPECT_EQ(modMain::getResourceString(1), QString());
        EXPECT_EQ(probing.excused(), 1);
    }
    com::ProbingScope probing(QStringLiteral("-262145"), com::ProbingScope::Excused::AnyMistake);
    try {
        // The COM object error base is -2147221504, and adding -262145 gives -2147483649, one
        // below the smallest 32-bit number. The caller therefore gets an overflow error instead of
        // the resource error.
        modMain::raiseResourceError(QStringLiteral("src"), -262145, QString());
        ADD_FAILURE() << "nothing raised";
    } catch (const com::Error& e) {
        EXPECT_EQ(e.number(), com::kErrOverflow);
    }
    EXPECT_EQ(probing.excused(), 1);
}

TEST_F(ApplicationTest, WithoutResourceServiceTheFailureTextStandsForEveryText) {
    // The missing service is tried on a thread of its own that never calls Main. An exception
    // leaving a thread's function ends the process, so the raise is caught inside, and join()
    // makes the checks finish within this test.
    std::thread([] {
        modMain::resetForTesting();
        // The failure text comes back as if it were the resource's own text, so raiseResourceError
        // below uses it as the description while the number still follows the id.
        EXPECT_EQ(modMain::getResourceString(20000), QStringLiteral("Internal error: Resource services object not created."));
        try {
            modMain::raiseResourceError(QStringLiteral("s"), 20000, QString());
        } catch (const com::Error& e) {
            EXPECT_EQ(e.number(), com::objectError(20000));
            EXPECT_EQ(e.description(), QStringLiteral("Internal error: Resource services object not created."));
        }
    }).join();
}

// A name is REQ, five base-36 digits for the seconds since the start of 1901, and one base-36
// digit for the document key modulo 36.
TEST(BookmarkNamesTest, GeneratedNamesAndRecognition) {
    ApplicationState state;
    const QDateTime base(QDate(1901, 1, 1), QTime(0, 0));
    struct Case {
        int64_t seconds;
        int32_t docKey;
        const char* name;
    };
    // 37 seconds are 1 * 36 + 1, hence 00011, and key 10 gives A. The seconds wrap at 60466175,
    // which is 36^5 - 1: that count gives 00000 again, and the one before it gives ZZZZY. Key 36
    // wraps to 0 and key 46 to A.
    for (const Case& c : {Case{37, 10, "REQ00011A"}, Case{0, 36, "REQ000000"}, Case{60466175, 46, "REQ00000A"},
                          Case{60466174, 35, "REQZZZZYZ"}}) {
        EXPECT_EQ(BookmarkNames::generateBookmarkName(state, c.docKey, base.addSecs(c.seconds)), QString::fromLatin1(c.name))
            << c.seconds;
    }
    // The time is read once so that both calls see the same second. Keys 10 and 46 lie 36 apart
    // and so produce the same name.
    const QDateTime now = QDateTime::currentDateTime();
    EXPECT_EQ(BookmarkNames::generateBookmarkName(state, 10, now), BookmarkNames::generateBookmarkName(state, 46, now));
    EXPECT_EQ(BookmarkNames::nameBookmarkOf(QStringLiteral("REQ00Z9K1")), QStringLiteral("VLN00Z9K1"));
    // Only the leading prefix is exchanged; a second REQ inside the name stays.
    EXPECT_EQ(BookmarkNames::nameBookmarkOf(QStringLiteral("REQ0REQ01")), QStringLiteral("VLN0REQ01"));
    EXPECT_EQ(BookmarkNames::textBookmarkOf(QStringLiteral("VLN00Z9K1")), QStringLiteral("REQ00Z9K1"));
    // At least six characters must follow the prefix, more are accepted, and the prefix is
    // compared with regard to case.
    for (const auto& [name, yes] : {std::pair{"REQ12345", false}, std::pair{"REQ123456", true}, std::pair{"REQ1234567", true},
                                    std::pair{"VLN123456", true}, std::pair{"req123456", false}, std::pair{"XYZ123456", false}})
        EXPECT_EQ(BookmarkNames::isRequirementBookmark(QString::fromLatin1(name)), yes) << name;
}

TEST(PublishingUtilitiesTest, MimeTypesReplacementAndArrays) {
    // The type follows from what stands after the last dot, or from the whole name if it has no
    // dot. The comparison minds case, so JPG finds nothing, and an unlisted ending gives an empty
    // string.
    for (const auto& [file, type] : {std::pair{"image001.gif", "image/gif"}, std::pair{"photo.JPG", ""}, std::pair{"a.b.jpeg", "image/jpeg"},
                                     std::pair{"gif", "image/gif"}, std::pair{"picture.png", ""}, std::pair{"x.jpe", "image/jpeg"},
                                     std::pair{"s.tif", "image/tiff"}, std::pair{"s.tiff", "image/tiff"}, std::pair{"r.rgb", "image/rgb"}})
        EXPECT_EQ(PublishingUtilities::getMimeType(QString::fromLatin1(file)), QString::fromLatin1(type)) << file;
    EXPECT_EQ(PublishingUtilities::replaceText(QStringLiteral("aXbXc"), QStringLiteral("X"), QStringLiteral("YY")), QStringLiteral("aYYbYYc"));
    EXPECT_EQ(PublishingUtilities::replaceText(QStringLiteral("aXbXc"), QStringLiteral("x"), QStringLiteral("YY")), QStringLiteral("aXbXc"));
    // Replaced text is not searched again: three letters become six, and the call ends although
    // the replacement contains the search text.
    EXPECT_EQ(PublishingUtilities::replaceText(QStringLiteral("aaa"), QStringLiteral("a"), QStringLiteral("aa")), QStringLiteral("aaaaaa"));
    EXPECT_EQ(PublishingUtilities::arraySize(Variant()), 0);
    EXPECT_EQ(PublishingUtilities::arraySize(Variant(com::SafeArray(com::VarType::Variant, {{1, 5}}))), 1);
    // One dimension counts as 1 even when its bounds, 0 to -1, hold no element. An upper bound of
    // 40000 answers 0, like an empty variant or a default array.
    EXPECT_EQ(PublishingUtilities::arraySize(Variant(com::SafeArray(com::VarType::Variant, {{0, -1}}))), 1);
    EXPECT_EQ(PublishingUtilities::arraySize(Variant(com::SafeArray(com::VarType::Variant, {{0, 40000}}))), 0);
    EXPECT_EQ(PublishingUtilities::arraySize(Variant(com::SafeArray())), 0);
}

TEST(LastErrorTextTest, TableRowsAndTheThreadsLastError) {
    for (const auto& [code, text] : {std::pair{2, "The system cannot find the file specified."},
                                     std::pair{32, "Cannot Open The File. There is a Sharing Voilation. File Already Opened."},
                                     std::pair{6118, "The list of servers for this workgroup is not currently available"},
                                     std::pair{-8, "Compression algorithm not recognized."}, std::pair{35, "Unknown Error"},
                                     std::pair{-9, "Unknown Error"}, std::pair{4007, "Unknown Error"}})
        EXPECT_EQ(modGetLastError::getLastErrorText(code), QString::fromLatin1(text)) << code;
    // Exactly the eight expansion codes and the 668 system codes have rows.
    int rows = 0;
    // tableText leaves a code without a row empty, where getLastErrorText answers "Unknown Error";
    // counting the non-empty answers therefore counts the rows.
    for (int32_t code = -20; code <= 7000; ++code)
        rows += !modGetLastError::tableText(code).isEmpty();
    EXPECT_EQ(rows, 676);
    for (const int32_t code : {1751, 3012, 4007, 1754, 1729, 1731})
        EXPECT_EQ(modGetLastError::tableText(code).isEmpty(), code != 1751) << code;
    win::setLastError(0);
    EXPECT_EQ(modGetLastError::getLastErrorText(0), QString());
    EXPECT_EQ(win::getLastError(), 0);
    // Code 0 asks for the thread's own last error. Reading it also clears it, so 5 gives its text
    // once and getLastError() is 0 afterwards.
    win::setLastError(5);
    EXPECT_EQ(modGetLastError::getLastErrorText(0), QStringLiteral("Access is denied."));
    EXPECT_EQ(win::getLastError(), 0);
}

}  // namespace
}  // namespace vlwebdoc
