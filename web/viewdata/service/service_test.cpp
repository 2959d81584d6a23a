// The service object's own members: the view members handing over to the builders, errors
// through every level, object creation and class information (SQLite and PostgreSQL).
#include "service/ipos.h"
#include "service/unattended.h"
#include "testing/treereading.h"
#include "testing/viewdatatesting.h"

#include "repository/model/application.h"
#include "repository/model/project.h"

#include "com/activation.h"
#include "com/classfactory.h"
#include "com/hresult.h"
#include "win/identity.h"
#include "win/messagelog.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gmock/gmock.h>

namespace vlipos {
namespace {

using repository::Engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The property string of the trace tree calls below: forward is on, while names and texts are off,
// since the tree test compares tag and depth alone.
constexpr const char* kForward = ";forward=/b1;showName=/b0;showText=/b0;";

using testing::errorOf;

std::string text(const QString& s) {
    return s.toStdString();
}

// A component that records what its "setYLX" member is handed, and how many were created.
class SessionRecorder final : public com::AutomationObject<SessionRecorder> {
public:
    // Counting in the constructor catches an object that was made and then dropped, which a look
    // at the returned pointer would miss.
    SessionRecorder() { ++created; }
    // Keeps each hand-over in order of arrival. A Variant holding Nothing is stored as an empty
    // pointer, so the test can tell it from the application.
    void setYLX(com::Variant& application) { handed.push_back(application.toObject()); }
    // The table is built once, on first use, and makes setYLX the one member that a caller can
    // find by name.
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<SessionRecorder>().method("setYLX", &SessionRecorder::setYLX);
        return table;
    }
    std::vector<com::Ptr<com::Dispatchable>> handed;
    // Shared by all recorders of the process, whichever identifier made them, so a test has to
    // reset it or compare it with an earlier reading.
    static inline int created = 0;
};

// A class that makes a new object each time, registered under an identifier for the test.
template <class T>
class Registration {
public:
    // The class can be created by identifier from here until this object goes out of scope, so it
    // must be alive while a test creates from it.
    Registration(const char* clsid, const char* progId, std::function<com::Ptr<com::Dispatchable>()> make)
        : m_cookie(com::registerClassObject(com::Guid::parse(QString::fromLatin1(clsid)), QString::fromLatin1(progId),
                                            com::makeObject<Factory>(std::move(make)))) {}
    // Taking the registration back at the end of the scope keeps one test's class from being found
    // by the next test.
    ~Registration() { com::revokeClassObject(m_cookie); }

private:
    class Factory final : public com::ClassFactory {
    public:
        explicit Factory(std::function<com::Ptr<com::Dispatchable>()> make) : m_make(std::move(make)) {}
        // The outer object is ignored, and whatever m_make returns is handed on. Whether each call
        // gives a new object therefore depends on the function passed to the registration.
        com::Ptr<com::Dispatchable> createInstance(const com::Ptr<com::Unknown>&) override { return m_make(); }

    private:
        std::function<com::Ptr<com::Dispatchable>()> m_make;
    };
    com::ClassObjectCookie m_cookie;
};

// Each test runs once per engine. The tests work on the graph's started service object, or make
// one of their own where the state before the start matters.
class ServiceMembers : public testing::GraphTest {};

// Before startYLX no project is found: each member fails and names itself on the first line.
TEST_P(ServiceMembers, MembersBeforeStartYLXFailNamingThemselvesFirst) {
    // A service object of its own is needed here, because the one the graph holds already finds
    // its projects.
    const com::Ptr<IPOS> ipos = testing::createIPOS();
    const QString guid = m_graph->sample().set().main.project.guid;
    const com::Variant base = testing::keyArray(keys({"SR1"}));
    // Each entry pairs the source line expected first with the call that must fail. The calls are
    // stored as functions so that the loop can catch each error separately.
    const std::vector<std::pair<const char*, std::function<void()>>> members = {
        {"VlIPOS.IPOS.getViewData", [&] { ipos->getViewData(base, guid, eViewType_ReqTraceTree, QString::fromLatin1(kForward), {}, {}, {}); }},
        {"VlIPOS.IPOS.getMatrixViewData", [&] { ipos->getMatrixViewData(base, base, guid, QString(), {}, {}, {}); }},
        {"VlIPOS.IPOS.getPackageData", [&] { ipos->getPackageData(guid, 0, 1); }},
    };
    for (const auto& [tag, member] : members) {
        const com::Error e = errorOf(member);
        EXPECT_NE(e.number(), 0) << tag;
        // The source holds one procedure per line, parted by CRLF, and section 0 to 0 cuts out the
        // first of them, which is the outermost.
        EXPECT_EQ(e.source().section(QStringLiteral("\r\n"), 0, 0), QString::fromLatin1(tag));
    }
}

// An unknown project GUID: one tag per level, outermost first, no XML; the log line's FUNC
// part is the member with the inner levels on the lines below.
TEST_P(ServiceMembers, AnUnknownProjectFailsThroughEveryLevelAndIsLogged) {
    const QTemporaryDir folder;
    // The folder is set before logging is switched on, so that the entry lands in this test's
    // temporary folder.
    qputenv("VL_IPOS_LOG_DIR", QFile::encodeName(folder.path()));
    const com::Ptr<IPOS>& ipos = m_graph->ipos();
    ipos->setEventLogEnabled(true);
    // The assignment in the lambda is not reached when the call throws, so this text surviving
    // shows that no XML came back.
    QString answer = QStringLiteral("untouched");
    const com::Error e = errorOf([&] {
        answer = ipos->getViewData(testing::keyArray(keys({"SR1"})), QStringLiteral("{00000000-0000-0000-0000-000000000001}"),
                                   eViewType_ReqTraceTree, QString::fromLatin1(kForward), {}, {}, {});
    });
    // The variable belongs to the whole process and the folder disappears with this test, so the
    // setting is removed as soon as the call is over.
    qunsetenv("VL_IPOS_LOG_DIR");
    EXPECT_EQ(answer, QStringLiteral("untouched"));
    const QStringList tags = testing::procedureTags(e.source());
    ASSERT_GE(tags.size(), 2);
    EXPECT_EQ(tags.front(), QStringLiteral("VlIPOS.IPOS.getViewData"));
    // removeDuplicates returns how many entries it took out, so 0 means that no level added its
    // tag twice. It works on a copy because tags[1] is still needed below.
    EXPECT_EQ(QStringList(tags).removeDuplicates(), 0);
    QFile log(QDir(folder.path()).filePath(QStringLiteral("VlIPOS.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    // Entries begin with "[INST=", and the last one is taken so that an earlier entry cannot
    // satisfy the checks.
    const QString last = logged.mid(logged.lastIndexOf(QStringLiteral("[INST=")));
    EXPECT_THAT(text(last), HasSubstr(",FUNC=VlIPOS.IPOS.getViewData\r\n" + text(tags[1])));
    // The number is matched in decimal and the description directly after the bracket, which ties
    // both to the same log entry.
    EXPECT_THAT(text(last), HasSubstr(" #" + std::to_string(e.number()) + "] " + text(e.description())));
}

// An unknown project GUID: the missing-object error names what was not found on a line of its
// own, in every member that builds on the base project; number and source as before.
TEST_P(ServiceMembers, AnUnknownProjectIsNamedInTheMissingObjectError) {
    const com::Ptr<IPOS>& ipos = m_graph->ipos();
    const QString unknown = QStringLiteral("{00000000-0000-4000-8000-0000000000AB}");
    const com::Variant base = testing::keyArray(keys({"SR1"}));
    // getViewData stands here twice because a trace tree and an attribute matrix are separate view
    // types, and both have to report the missing project alike.
    const std::vector<std::pair<const char*, std::function<void()>>> members = {
        {"VlIPOS.IPOS.getViewData", [&] { ipos->getViewData(base, unknown, eViewType_ReqTraceTree, QString::fromLatin1(kForward), {}, {}, {}); }},
        {"VlIPOS.IPOS.getViewData", [&] { ipos->getViewData(base, unknown, eViewType_ReqAttrMatrix, QString(), {}, {}, {}); }},
        {"VlIPOS.IPOS.getMatrixViewData", [&] { ipos->getMatrixViewData(base, base, unknown, QString(), {}, {}, {}); }},
        {"VlIPOS.IPOS.getPackageData", [&] { ipos->getPackageData(unknown, 0, 15); }},
        {"VlIPOS.IPOS.getFullPackageData", [&] { ipos->getFullPackageData(unknown, 0, 15); }},
        {"VlIPOS.IPOS.searchPackageElements", [&] { ipos->searchPackageElements(unknown, 15, QStringLiteral("*")); }},
        {"VlIPOS.IPOS.getTolmexRelatedData", [&] { ipos->getTolmexRelatedData(unknown, QString(), 255); }},
    };
    // The first line is the general text of the error and the second names the GUID in quotes. The
    // whole text is compared, so an addition by any level would fail the test.
    const QString description = QStringLiteral("Object variable or With block variable not set\r\nNo open project has the GUID \"") + unknown +
                                QStringLiteral("\".");
    for (const auto& [tag, member] : members) {
        const com::Error e = errorOf(member);
        EXPECT_EQ(e.number(), com::kErrObjectNotSet) << tag;
        EXPECT_EQ(e.source().section(QStringLiteral("\r\n"), 0, 0), QString::fromLatin1(tag));
        EXPECT_EQ(e.description(), description) << tag;
    }
    // Before startYLX nothing can be found, which the text says.
    const com::Error early = errorOf([&] { testing::createIPOS()->getPackageData(unknown, 0, 15); });
    // The number is the same as for an unknown GUID; only the second line of the text tells the
    // two cases apart.
    EXPECT_EQ(early.number(), com::kErrObjectNotSet);
    EXPECT_THAT(text(early.description()), HasSubstr("\r\nThe repository application is not started"));
}

// The stored depth reaches trace trees only; matrices ignore depth and the export switch.
TEST_P(ServiceMembers, StoredSettingsReachTheViewsThatTakeThem) {
    // The two traces form the chain SR1, SR2, SR3, which is two levels deep, so a depth of 1 has
    // something to cut off.
    m_graph->trace(r("SR1"), r("SR2"));
    m_graph->trace(r("SR2"), r("SR3"));
    const com::Ptr<IPOS>& ipos = m_graph->ipos();
    const QString guid = m_graph->project()->guid();
    const com::Variant base = testing::keyArray(keys({"SR1"}));
    // Each call builds the tree anew, so the same lambda shows the result before and after a
    // setting changes. An element reads as tag@level.
    const auto tree = [&] { return testing::treeElements(ipos->getViewData(base, guid, eViewType_ReqTraceTree, QString::fromLatin1(kForward), {}, {}, {})); };
    EXPECT_THAT(tree(), ElementsAre("SR1@0", "SR2@1", "SR3@2"));
    const com::Variant rows = testing::keyArray(keys({"SR1", "SR2"}));
    const com::Variant columns = testing::keyArray(keys({"SR2", "SR3"}));
    const QString properties = QStringLiteral(";displayType=/yto;showIndirect=/b1;");
    // Built before any setting changes, as the reference for the second matrix below.
    const QString matrix = ipos->getMatrixViewData(rows, columns, guid, properties, {}, {}, {});

    // The depth is passed as text. With "1" the tree keeps SR1@0 and SR2@1, and SR3@2 falls away.
    ipos->setDepthLevelForTraceView(QStringLiteral("1"));
    ipos->setIsExportToCSVIPOS(true);
    EXPECT_THAT(tree(), ElementsAre("SR1@0", "SR2@1"));
    EXPECT_EQ(ipos->getMatrixViewData(rows, columns, guid, properties, {}, {}, {}), matrix);
    // Two empty answers would also be equal, so this check makes sure that the compared text
    // really is a matrix.
    EXPECT_THAT(text(matrix), HasSubstr("traceMatrix"));
    ipos->setViewKey(42);
    EXPECT_EQ(ipos->getViewKey(), 42);
}

// createObj makes only components of the web tier's list, only here, and hands the
// repository application to those that take one.
TEST_P(ServiceMembers, CreateObjMakesListedComponentsAndHandsThemTheApplication) {
    // The counter outlives a test, so the run on the other engine would otherwise leave its count
    // here.
    SessionRecorder::created = 0;
    // Both registrations store through a reference to this pointer, so it is declared before them
    // and outlives them.
    com::Ptr<SessionRecorder> last;
    const auto make = [&] { last = com::makeObject<SessionRecorder>(); return com::Ptr<com::Dispatchable>(last); };
    const Registration<SessionRecorder> session("{6C3F8A51-0B7E-4D2A-9E61-3A5C0F1B7D01}", "VlWebServices.Application", make);
    // The same maker is registered under a name outside the list. The class could be created, so
    // its refusal below must come from the list and not from a failed lookup.
    const Registration<SessionRecorder> unlisted("{6C3F8A51-0B7E-4D2A-9E61-3A5C0F1B7D02}", "VlTest.Recorder", make);
    // Makes the start of a new service object arrive at the sample's application, which the
    // identity check further down relies on.
    const testing::ApplicationRegistration application(m_graph->sample().application());
    const com::Ptr<IPOS> ipos = testing::createIPOS();
    const QTemporaryDir folder;
    qputenv("VL_IPOS_LOG_DIR", QFile::encodeName(folder.path()));
    // With logging on, a reported error would leave a file in the folder. That is how the test can
    // see that nothing was reported.
    ipos->setEventLogEnabled(true);

    // Listed, in any letter case: the application is started, then handed over after Nothing.
    ASSERT_FALSE(ipos->getYLX());
    // The letter case differs from the registration in both halves of the identifier. No
    // application is started yet, so createObj has to start one itself before handing it over.
    const com::Ptr<com::Dispatchable> created = ipos->createObj(QStringLiteral("vlwebservices.APPLICATION"), {}, {});
    ASSERT_TRUE(last);
    EXPECT_EQ(created, com::Ptr<com::Dispatchable>(last));
    // Two calls are expected: entry 0 is the empty pointer, entry 1 the application. The size is
    // asserted first because the lines below index into the list.
    ASSERT_EQ(last->handed.size(), 2u);
    EXPECT_FALSE(last->handed[0]);
    EXPECT_EQ(last->handed[1], ipos->getYLX().ptr());
    EXPECT_EQ(ipos->getYLX().ptr(), com::Ptr<com::Dispatchable>(m_graph->sample().application()));

    // Listed without a setYLX member: created, nothing reported.
    EXPECT_TRUE(com::callMethod(*ipos, "createObj", QStringLiteral("VlIPOS.IPOS")).toObject());
    // The service object has no setYLX member. If that were treated as an error, the log file
    // would exist by now.
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("VlIPOS.log"))));

    // Refused: error 1000 naming the identifier (or the server); nothing is created.
    struct Refusal {
        // The identifier asked for, and for the entries on this machine also the name expected in
        // the text.
        const char* progId;
        // A name here asks for creation on another machine, which is refused even for a listed
        // identifier.
        const char* server;
        // When given, it takes the place of the identifier in the message: the third entry reports
        // "Session".
        const char* serviceName;
        // The beginning of the expected description; the reason that follows it is checked
        // separately.
        const char* named;
    };
    // The cases are a class that is registered but not listed, the first half of a listed
    // identifier, a listed class on another machine, and an identifier that is not on the list.
    // The second would slip through if the list were matched by prefix.
    const Refusal refusals[] = {
        {"VlTest.Recorder", "", "", "Unable to start service VlTest.Recorder."},
        {"VlWebServices", "", "", "Unable to start service VlWebServices."},
        {"VlWebServices.Application", "otherhost", "Session", "Unable to start service Session on machine otherhost."},
        {"Veltra.Connector", "", "", "Unable to start service Veltra.Connector."},
    };
    // Read after the successful creation above, so any increase from here on comes from a refused
    // call.
    const int before = SessionRecorder::created;
    for (const Refusal& r : refusals) {
        const com::Error e = errorOf([&] {
            ipos->createObj(QString::fromLatin1(r.progId), QString::fromLatin1(r.server), QString::fromLatin1(r.serviceName));
        });
        EXPECT_EQ(e.number(), kErrServiceStart) << r.progId;
        EXPECT_THAT(text(e.description()), StartsWith(r.named));
        // The listed identifier is refused for its machine, so its text speaks of that; the other
        // texts repeat the identifier. The std::string makes this a comparison of contents and not
        // of pointers.
        EXPECT_THAT(text(e.description()), HasSubstr(r.progId == std::string("VlWebServices.Application") ? "another machine" : r.progId));
        EXPECT_EQ(e.source().section(QStringLiteral("\r\n"), 0, 0), QStringLiteral("VlIPOS.IPOS.createObj"));
    }
    EXPECT_EQ(SessionRecorder::created, before);
    qunsetenv("VL_IPOS_LOG_DIR");
}

// The instantiation has no name of its own, so a test's full name is the suite, the test and the
// engine's label.
INSTANTIATE_TEST_SUITE_P(, ServiceMembers, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

// These tests use neither the graph nor a database, so they run once and not per engine.
class ServiceObjectAlone : public ::testing::Test {
protected:
    // Registration is needed once, before any test of the suite creates a service object by its
    // identifier.
    static void SetUpTestSuite() { testing::registerServices(); }
};

// startYLX keeps its application until stopYLX; the next start makes a new one.
TEST_F(ServiceObjectAlone, TheApplicationLivesFromStartToStop) {
    // The factory makes a new application on every call, so comparing identities shows whether a
    // start created one or returned the one it had.
    const Registration<repository::Application> registration("{6C3F8A51-0B7E-4D2A-9E61-3A5C0F1B7D03}", "Veltra40.Application",
                                                             [] { return com::Ptr<com::Dispatchable>(com::makeObject<repository::Application>()); });
    const com::Ptr<IPOS> ipos = testing::createIPOS();
    // Kept until the end of the test, so that the application after the restart can be compared
    // with this one.
    const Outside first = ipos->startYLX();
    EXPECT_EQ(ipos->startYLX(), first);
    EXPECT_EQ(ipos->getYLXApplication(), first);
    ipos->stopYLX();
    EXPECT_FALSE(ipos->getYLX());
    EXPECT_FALSE(ipos->startYLX() == first);
}

// The class information through the interface, by name and through _IClassInfo.
TEST_F(ServiceObjectAlone, ClassInformation) {
    // A fixed zone makes the expected bias independent of the machine. New York is five hours
    // behind GMT in standard time, so 5 x 60 = 300 minutes, and the test expects that number in
    // every season.
    win::setTimeZoneOverride(QTimeZone(QByteArrayLiteral("America/New_York")));
    const com::Ptr<IPOS> ipos = testing::createIPOS();
    const com::Ptr<com::Dispatchable> object(ipos);
    EXPECT_EQ(com::callMethod(*object, "IClassInfo_getName").toString(), QStringLiteral("VlIPOS.IPOS"));
    EXPECT_EQ(com::callMethod(*object, "IClassInfo_getDescription").toString(), QStringLiteral("VlIPOS.IPOS"));
    // The version must be exactly three groups of digits, such as 1.2.3; the anchors rule out a
    // fourth group or a suffix.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(ipos->IClassInfo_getVersion()).hasMatch());
    EXPECT_EQ(ipos->IClassInfo_getPath(), getAppPath());
    EXPECT_TRUE(ipos->IClassInfo_getPath().endsWith(QLatin1Char('/')));
    EXPECT_EQ(ipos->IClassInfo_getFilename(), getFileName());
    EXPECT_EQ(ipos->IClassInfo_getMachineName(), getMachineName());
    EXPECT_EQ(ipos->IClassInfo_getUserName(), vlipos::getUserName());
    EXPECT_EQ(ipos->IClassInfo_getComment(), getComments());
    const int32_t bias = com::callMethod(*object, "IClassInfo_getTimeZoneBias").toLong();
    EXPECT_EQ(bias, 300);
    // GMT = local + 60 x bias seconds (read again when a second passed between the two).
    double local = 0;
    double gmt = 0;
    // Reads local, GMT and local again. If both local readings agree, the GMT reading between them
    // belongs to the same second; otherwise the round is repeated, up to three times.
    for (int attempt = 0; attempt < 3; ++attempt) {
        local = com::callMethod(*object, "IClassInfo_getLongTime").toDouble();
        gmt = com::callMethod(*object, "IClassInfo_getLongTime", true).toDouble();
        // Passing false here after leaving the argument out above also shows that local time is
        // the default.
        if (local == com::callMethod(*object, "IClassInfo_getLongTime", false).toDouble())
            break;
    }
    // With a bias of 300 the difference is 60 x 300 = 18000 seconds.
    EXPECT_EQ(gmt - local, 60.0 * bias);
    EXPECT_EQ(longTimeOf(ipos->IClassInfo_getTime(true)) - longTimeOf(ipos->IClassInfo_getTime(false)), 60.0 * bias);
    // The override holds for the whole process. It is cleared before the first ASSERT below, which
    // could leave the test early.
    win::setTimeZoneOverride(std::nullopt);

    // _IClassInfo of the service object answers; the bare class answers E_NOTIMPL to all.
    const com::Ptr<ClassInfo> info = object.query<ClassInfo>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->getName(), QStringLiteral("VlIPOS.IPOS"));
    EXPECT_TRUE(com::query(object, kIidIClassInfo));
    // Created by its own identifier, this object has the interface's members without the service
    // object's answers behind them.
    const com::Ptr<com::Dispatchable> bare = com::createObject(u"VlIPOS.IClassInfo");
    ASSERT_TRUE(bare);
    for (const char* member : {"getName", "getDescription", "getVersion", "getPath", "getFilename", "getComment", "getMachineName",
                               "getUserName", "getTime", "getLongTime", "getTimeZoneBias"})
        EXPECT_EQ(errorOf([&] { com::callMethod(*bare, member); }).number(), com::E_NOTIMPL) << member;
    EXPECT_TRUE(com::createObject(u"VlIPOS.IIPOSDataDefs"));
}

// Members in the order of the interface, from dispatch id 1.
TEST_F(ServiceObjectAlone, TheInterfaceKeepsItsOrder) {
    const com::Ptr<IPOS> ipos = testing::createIPOS();
    const char* const order[] = {"startYLX", "getYLX", "getYLXApplication", "stopYLX", "setEventRaiseEnabled", "getEventRaiseEnabled",
                                 "setEventLogEnabled", "getEventLogEnabled", "setDepthLevelForTraceView", "setTraceTreeThreshold",
                                 "setIsExportToCSVIPOS", "setViewKey", "getViewKey", "getViewData", "getMatrixViewData",
                                 "resumeTraceTreeXMLGeneration", "getViewKeys", "getViewPropertiesData", "getPackageData",
                                 "getTolmexRelatedData", "getFullPackageData", "getPackageExplorerDataForReports", "GetViewReqs",
                                 "GetDocInfoForReports", "GetPkgInfoForReports", "GetDetailedProjInfo", "GetProjectStructure",
                                 "GetProjectSecurity", "searchPackageElements", "createObj", "getNameOf_ReqRelDirectionEnum",
                                 "getNameOf_ReqLocationEnum", "getNameOf_ProjLocationEnum", "getNameOf_ViewTypeEnum", "getNameOf_FlagEnum",
                                 "IClassInfo_getName", "IClassInfo_getDescription", "IClassInfo_getVersion", "IClassInfo_getPath",
                                 "IClassInfo_getFilename", "IClassInfo_getComment", "IClassInfo_getMachineName", "IClassInfo_getUserName",
                                 "IClassInfo_getTime", "IClassInfo_getLongTime", "IClassInfo_getTimeZoneBias", "htmlToText"};
    // The position in the list is the id, so getViewData, the fourteenth name, must have id 14. A
    // member inserted in the middle would shift every later id and break callers that are bound by
    // number.
    com::DispId id = 1;
    for (const char* name : order)
        EXPECT_EQ(ipos->dispatchId(QString::fromLatin1(name)), id++) << name;
}

// A message the library cannot raise goes to the system log, readable, with no window.
TEST_F(ServiceObjectAlone, CriticalMessagesGoToTheSystemLog) {
    // The message list gathers entries over the whole process, so the test looks for growth and
    // not for a fixed size.
    const qsizetype before = win::loggedMessages().size();
    logCriticalMessage({int32_t(0x800A000D), QStringLiteral("VlIPOS.PackageBuilder.htmlToText"), QStringLiteral("Type mismatch")});
    const QList<win::LoggedMessage> logged = win::loggedMessages();
    ASSERT_GT(logged.size(), before);
    EXPECT_EQ(logged.back().style, 16);
    // The number is written as a signed decimal: 0x800A000D becomes -2146828275, followed by the
    // source and the description on lines of their own.
    EXPECT_EQ(logged.back().prompt, QString::number(int32_t(0x800A000D)) + QStringLiteral("\r\nVlIPOS.PackageBuilder.htmlToText\r\nType mismatch"));
}

}  // namespace
}  // namespace vlipos
