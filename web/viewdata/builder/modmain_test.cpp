// Service start, error capture and messages, identity values, the event log and the Action event.
#include "builder/modmain.h"
#include "service/ipos.h"
#include "xml/enumtexts.h"
#include "outside/services.h"
#include "testing/viewdatatesting.h"

#include "com/activation.h"
#include "com/error.h"
#include "win/codepage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <thread>

namespace vlipos {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

std::string text(const QString& s) {
    return s.toStdString();
}

// Runs the call and hands back the com::Error it throws. A call that throws nothing yields number
// 0 and the text "none", so a check for a real error number fails plainly; other exception types
// escape to the test framework.
com::Error errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const com::Error& e) {
        return e;
    }
    return com::Error(0, QString(), QStringLiteral("none"));
}

TEST(ServiceStart, FailureNamesTheFileOrIdentifierAndTheServer) {
    struct Case {
        const char* progId;
        const char* server;
        const char* file;
        const char* begins;
    };
    // The file name is preferred and the identifier stands in when it is empty; the machine is
    // named only when a server is given. Each expected beginning ends with a line break because
    // the reason follows on its own line, and that reason is not compared.
    const Case cases[] = {
        {"No.Such.Class", "", "scrrun.dll", "Unable to start service scrrun.dll.\r\n"},
        {"No.Such.Class", "farhost", "scrrun.dll", "Unable to start service scrrun.dll on machine farhost.\r\n"},
        {"No.Such.Class", "", "", "Unable to start service No.Such.Class.\r\n"},
    };
    for (const Case& c : cases) {
        const com::Error e = errorOf([&] { startService(QString::fromLatin1(c.progId), QString::fromLatin1(c.server), QString::fromLatin1(c.file)); });
        EXPECT_EQ(e.number(), kErrServiceStart) << c.begins;
        EXPECT_THAT(text(e.description()), StartsWith(c.begins));
        // The middle of the tag holds the time, user and machine, which vary between runs, so only
        // its fixed start and end are compared.
        EXPECT_THAT(text(e.source()), StartsWith("INST="));
        EXPECT_THAT(text(e.source()), EndsWith(",FUNC=VlIPOS.modMain.startService"));
    }
}

TEST(ServiceStart, DictionariesAreMadeInProcessAndTheirFaultNamesTheScriptingLibrary) {
    EXPECT_TRUE(createDictionary());
    // The fault is switched on just around the failing call and off again before the checks, so it
    // cannot leak into later tests.
    ServiceFaults::current().dictionaryUnavailable = true;
    const com::Error e = errorOf([] { createDictionary(); });
    ServiceFaults::current().dictionaryUnavailable = false;
    EXPECT_EQ(e.number(), 1000);
    // The whole text is compared here: unlike the startService failures above, this one has no
    // line break and no reason after it.
    EXPECT_EQ(e.description(), QStringLiteral("Unable to start service scrrun.dll."));
}

TEST(CapturedErrors, EachCatcherPutsItsNameOnALineInFront) {
    const com::Error e = errorOf([] {
        try {
            try {
                throw com::Error(5, QStringLiteral("Inner.Source"), QStringLiteral("bad call"));
            } catch (...) {
                // captureError has to run inside the handler because it rethrows the exception in
                // flight; raiseCapturedError then replaces that exception with the extended one.
                raiseCapturedError(captureError(QStringLiteral("VlIPOS.modIPOS.inner")));
            }
        } catch (...) {
            raiseCapturedError(captureError(QStringLiteral("VlIPOS.IPOS.outer")));
        }
    });
    EXPECT_EQ(e.number(), 5);
    // Names are put in front, so the outermost catcher comes first and the original source last,
    // while number and description pass through unchanged.
    EXPECT_EQ(e.source(), QStringLiteral("VlIPOS.IPOS.outer\r\nVlIPOS.modIPOS.inner\r\nInner.Source"));
    EXPECT_EQ(e.description(), QStringLiteral("bad call"));
    try {
        // A thrown error with number 0 counts as no error: the captured result is empty and not
        // even the procedure name "P" appears in it.
        throw com::Error(0, QStringLiteral("S"), QStringLiteral("x"));
    } catch (...) {
        const CapturedError none = captureError(QStringLiteral("P"));
        EXPECT_EQ(none.number, 0);
        EXPECT_TRUE(none.source.isEmpty());
    }
}

TEST(IdentityValues, TextsAndTimes) {
    // One dot at the end is dropped, dots inside the text stay, and an empty text is left alone.
    const std::pair<const char*, const char*> dots[] = {{"VlIPOS.IPOS.", "VlIPOS.IPOS"}, {"VlIPOS", "VlIPOS"}, {"", ""}};
    for (const auto& [in, out] : dots)
        EXPECT_EQ(stripTrailingDot(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
    // A numeric value has no description, so the result is empty and not "5".
    EXPECT_EQ(getClassDescription(int32_t(5)), QString());
    EXPECT_EQ(getClassDescription(QStringLiteral("View data.")), QStringLiteral("View data"));
    // "VlIPOS" and "ctl" contain none of the known extensions and get .DLL by default. "myDLLx"
    // loses its upper-case DLL, while "Toolexe" keeps its lower-case exe because removal is
    // case-sensitive.
    const std::pair<const char*, const char*> names[] = {
        {"VlIPOS", "VlIPOS.DLL"}, {"myDLLx", "myx.DLL"}, {"Toolexe", "Toolexe.EXE"}, {"ctl", "ctl.DLL"}};
    for (const auto& [base, file] : names)
        EXPECT_EQ(fileNameFromBaseName(QString::fromLatin1(base)), QString::fromLatin1(file)) << base;
    EXPECT_EQ(longTimeOf(com::Date::fromParts(QDate(1901, 1, 1), QTime(0, 1))), 60.0);
    EXPECT_THAT(text(getAppPath()), EndsWith("/"));
    EXPECT_EQ(getAppPath(), getAppPath() + QString().left(0));
    EXPECT_THAT(text(getErrorSourceTag(QStringLiteral("F"))), HasSubstr(",USR=" + text(getUserName()) + ",MAC="));
}

// Fixture for the tests that work with a live IPOS object; the services are registered before each
// test body runs.
class ServiceObject : public ::testing::Test {
protected:
    void SetUp() override { testing::registerServices(); }
};

TEST_F(ServiceObject, MessagesTakeTheirTextFromTheResourceLibrary) {
    const com::Ptr<IPOS> ipos = testing::createIPOS();
    // The parameter "0.42" goes to the resource service as "0.42," with the comma named as
    // separator, and comes back inside the finished message.
    const com::Error e = errorOf([&] { raiseMessage(ipos.get(), QStringLiteral("VlIPOS.Test.here"), eMsg_CannotResolveRequirement, {QStringLiteral("0.42")}); });
    // The number is negative as an int32_t, so it is compared as unsigned. It is the message id
    // 0x6593 combined with 0x80040000.
    EXPECT_EQ(uint32_t(e.number()), 0x80046593u);
    EXPECT_EQ(e.source(), QStringLiteral("VlIPOS.Test.here"));
    EXPECT_EQ(e.description(), QStringLiteral("No requirement record has the derived key 0.42."));
    EXPECT_EQ(joinMessageParameters({QStringLiteral("A"), int32_t(7)}), QStringLiteral("A,7,"));
    // With no IPOS object there is no resource service to ask, so the fallback text must appear.
    const com::Error bare = errorOf([] { raiseMessage(nullptr, QStringLiteral("S"), eMsg_ViewTypeNotSupported); });
    EXPECT_THAT(text(bare.description()), StartsWith("An error occurred, but resource string for the error message could not be retrieved.\r\n"));
}

TEST_F(ServiceObject, CommonTextsLoadOncePerThreadAndAMissingLibraryFailsCreation) {
    // A fresh thread has no texts: creation needs the resource library and fails without it.
    std::thread([] {
        ServiceFaults::current().resourceLibraryMissing = true;
        const com::Error e = errorOf([] { com::makeObject<IPOS>(); });
        // 0x3E8 is 1000, combined with 0x80040000 in the same way as the message numbers.
        EXPECT_EQ(uint32_t(e.number()), 0x800403E8u);
        EXPECT_EQ(e.source(), QStringLiteral("VlIPOS.modIPOS.InitCommonResourceStrings\r\nVlIPOS.IPOS.loadResources__"));
        EXPECT_THAT(text(e.description()), StartsWith("Resources not initialized for \"VlIPOS\"\r\nResource file location = "));
        // Joining at once keeps the two threads from overlapping, and a std::thread destroyed
        // while still joinable would end the program.
        EXPECT_THAT(text(e.description()), EndsWith("/vliposcomres.dll"));
    }).join();
    // Once a thread has its texts, later objects of that thread do not ask the resource service again.
    std::thread([] {
        // The first object loads the texts while the library is still available. Only then is the
        // fault switched on, so the second creation can succeed only by using the texts already
        // held.
        EXPECT_TRUE(com::makeObject<IPOS>());
        EXPECT_EQ(commonResourceTexts().sVPTagName_TraceTo, QStringLiteral("Trace to"));
        ServiceFaults::current().resourceLibraryMissing = true;
        EXPECT_TRUE(com::makeObject<IPOS>());
    }).join();
}

// An Action sink that records the events and cancels the first.
class ActionSink final : public com::AutomationObject<ActionSink> {
public:
    // The cancel flag is passed by reference; setting it here is how the sink answers the object
    // that raised the event.
    void action(const QString& function, const QString& message, bool& cancel) {
        functions << function;
        messages << message;
        cancel = true;
    }
    // Publishes the handler under the name "Action" so that it can be reached by name; the static
    // local is built once, on first use.
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<ActionSink>().method("Action", &ActionSink::action);
        return table;
    }
    QStringList functions;
    QStringList messages;
};

TEST_F(ServiceObject, ReportedErrorsAreLoggedAndRaisedAsEventsThenRaisedAgain) {
    QTemporaryDir folder;
    // Points the log at a temporary folder, which QTemporaryDir removes when the test ends.
    qputenv("VL_IPOS_LOG_DIR", QFile::encodeName(folder.path()));
    const com::Ptr<IPOS> ipos = testing::createIPOS();
    const auto sink = com::makeObject<ActionSink>();
    ipos->advise(sink);
    const auto failing = [&] { ipos->getViewPropertiesData(QStringLiteral(";broken")); };

    // Both switches off: nothing is recorded, the error still carries the member's name first.
    com::Error e = errorOf(failing);
    // A string the product tools cannot parse gives no result to ask for its settings: 91.
    EXPECT_EQ(e.number(), com::kErrObjectNotSet);
    EXPECT_THAT(text(e.source()), StartsWith("VlIPOS.IPOS.getViewPropertiesData\r\nVlIPOS.ViewPropertyDataBuilder.getViewPropertiesData"));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("VlIPOS.log"))));
    EXPECT_TRUE(sink->functions.isEmpty());

    // Both switches go on only after the first failure has been checked, so the log holds nothing
    // but the two calls that follow.
    ipos->setEventLogEnabled(true);
    ipos->setEventRaiseEnabled(true);
    // Two failing calls pass two reporting handlers each, which makes the four log entries counted
    // below. The events stop after the first, because the sink cancels it.
    e = errorOf(failing);
    errorOf(failing);
    QFile log(folder.filePath(QStringLiteral("VlIPOS.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    EXPECT_THAT(text(logged), StartsWith("[INST="));
    EXPECT_THAT(text(logged), HasSubstr(",FUNC=VlIPOS.IPOS.getViewPropertiesData\r\nVlIPOS.ViewPropertyDataBuilder."));
    // The 91 in the entry is the number that the caller receives as com::kErrObjectNotSet.
    EXPECT_THAT(text(logged), HasSubstr(" #91] Object variable or With block variable not set\r\n"));
    // Each enclosing handler reports once: two per failing call.
    EXPECT_EQ(logged.count(QStringLiteral("[INST=")), 4);
    // The sink cancelled the first event: no second one.
    ASSERT_EQ(sink->functions.size(), 1);
    // The innermost handler reports first.
    EXPECT_THAT(text(sink->functions[0]), HasSubstr(",FUNC=VlIPOS.ViewPropertyDataBuilder.getViewPropertiesData\r\n"));
    EXPECT_EQ(sink->messages[0], e.description());
    // Cancelling an event turns the raise switch itself off, which is why the later reports did
    // not reach the sink.
    EXPECT_FALSE(ipos->getEventRaiseEnabled());
    qunsetenv("VL_IPOS_LOG_DIR");
}

TEST_F(ServiceObject, TheLogIsWrittenInTheAnsiCodePage) {
    QTemporaryDir folder;
    qputenv("VL_IPOS_LOG_DIR", QFile::encodeName(folder.path()));
    const com::Ptr<IPOS> ipos = testing::createIPOS();
    ipos->setEventLogEnabled(true);
    // The message mixes umlauts, a sharp s and an en dash, characters outside ASCII whose UTF-8
    // form takes several bytes, so a log written as UTF-8 would not match.
    const QString message = QStringLiteral("\u00dcbersicht.vls \u2013 Gr\u00f6\u00dfe");
    ipos->reportEvent(QStringLiteral("VlIPOS.Test"), message);
    qunsetenv("VL_IPOS_LOG_DIR");
    QFile log(folder.filePath(QStringLiteral("VlIPOS.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray bytes = log.readAll();
    // In the log each of these characters is one byte: 0xDC, 0x96, 0xF6 and 0xDF. The literal is
    // split after \xdc and \xdf because the b or e that follows is a hex digit and would be read
    // as part of the escape.
    EXPECT_TRUE(bytes.endsWith("] \xdc" "bersicht.vls \x96 Gr\xf6\xdf" "e\r\n")) << bytes.toStdString();
    EXPECT_TRUE(win::fromAnsi(bytes).endsWith(message + QStringLiteral("\r\n")));
}

TEST_F(ServiceObject, TheLogIsNotWrittenThroughALink) {
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("elsewhere.txt"));
    // Creates the empty target; the temporary QFile closes it at the end of the statement.
    QFile(target).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(target, folder.filePath(QStringLiteral("VlIPOS.log"))));
    qputenv("VL_IPOS_LOG_DIR", QFile::encodeName(folder.path()));
    const com::Ptr<IPOS> ipos = testing::createIPOS();
    ipos->setEventLogEnabled(true);
    // The refused log write must not hide the real failure, so the caller still gets the original
    // error number.
    EXPECT_EQ(errorOf([&] { ipos->getViewPropertiesData(QStringLiteral(";broken")); }).number(), com::kErrObjectNotSet);
    // A size of 0 shows that nothing was written through the link to its target.
    EXPECT_EQ(QFileInfo(target).size(), 0);
    qunsetenv("VL_IPOS_LOG_DIR");
}

TEST_F(ServiceObject, IsCreatedByIdentifierAndAnswersByName) {
    // Creation by identifier below depends on this registration, so the test stops here if it does
    // not return 0.
    ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_VLIPOS_LIBRARY)}), 0);
    const com::Ptr<com::Dispatchable> ipos = com::createObject(u"VlIPOS.IPOS");
    ASSERT_TRUE(ipos);
    // 0 to 3 have names of their own, and 5 stands for a value outside the known ones, which gives
    // "invalid".
    const std::pair<int32_t, const char*> types[] = {{0, "empty"}, {1, "reqattrmatrix"}, {2, "reqtracematrix"}, {3, "reqtracetree"}, {5, "invalid"}};
    for (const auto& [value, name] : types)
        EXPECT_EQ(com::callMethod(*ipos, "getNameOf_ViewTypeEnum", value).toString(), QString::fromLatin1(name));
    // Flag values list the name of each set bit, lowest first: 15 is 1 + 2 + 4 + 8 and gives four
    // names, and 7 below gives three.
    EXPECT_EQ(com::callMethod(*ipos, "getNameOf_ReqRelDirectionEnum", int32_t(15)).toString(), QStringLiteral("traceto,tracefrom,parent,child"));
    EXPECT_EQ(com::callMethod(*ipos, "getNameOf_FlagEnum", int32_t(7)).toString(), QStringLiteral("refreshqueryresults,sweepqueryresults,sweepylxbucket"));
    // 64 gives an empty text here, whereas the project location in the next check answers an
    // unmatched value with "invalid".
    EXPECT_EQ(com::callMethod(*ipos, "getNameOf_ReqLocationEnum", int32_t(64)).toString(), QString());
    EXPECT_EQ(com::callMethod(*ipos, "getNameOf_ProjLocationEnum", int32_t(2)).toString(), QStringLiteral("invalid"));
}

}  // namespace
}  // namespace vlipos
