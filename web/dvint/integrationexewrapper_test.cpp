// The change-request link over the engine's own Connector, Integration and tool factory, with a Dovrel
// tool of the test's installed in the factory: one tool per wrapper, the results and texts passed
// through, and the trace.
#include "shared/testing/components.h"
#include "shared/testing/tracelines.h"

#include "classids.h"
#include "connector.h"
#include "singleton.h"
#include "toolfactory.h"

#include "testing/testmodule.h"

#include "win/registry.h"

#include "com/activation.h"
#include "com/classfactory.h"
#include "com/error.h"
#include "com/latebound.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using plexorintegration::ToolKind;
namespace toolfactory = plexorintegration::toolfactory;

// A Dovrel tool answering what a test sets; it records the calls and the arguments it received.
class ScriptedDovrelTool final : public com::AutomationObject<ScriptedDovrelTool> {
public:
    // Static because the factory creates the tools and the tests never hold one. SetUp resets made
    // and calls but not the two results, so a test that depends on a result must set it itself.
    static inline int made = 0;
    static inline int32_t createResult = 1;
    static inline int32_t refreshResult = 0;
    static inline QStringList calls;

    // Counts tools, which lets a test tell a kept tool from a newly fetched one.
    ScriptedDovrelTool() { ++made; }

    void setIntegration(const com::Ptr<com::Dispatchable>& integration) { m_integration = integration; }
    int32_t createFromVeltra(const com::Ptr<com::Dispatchable>&, QString& returnValue, QString& error, bool web) {
        // Recorded before returnValue is overwritten, so the entry shows the text that came in,
        // such as "CreateFromVeltra(old, web)".
        calls << QStringLiteral("CreateFromVeltra(%1, %2)").arg(returnValue, web ? "web" : "desktop");
        returnValue = QStringLiteral("CR00000042");
        // Set whatever createResult is, so a test can see that the text is passed through on
        // success too.
        error = QStringLiteral("tool error text");
        return createResult;
    }
    int32_t refreshRequirementFromYL(const com::Ptr<com::Dispatchable>&, QString& error, bool) {
        calls << QStringLiteral("RefreshRequirementFromYL");
        error = QStringLiteral("refreshed");
        return refreshResult;
    }
    bool getDVInfo(com::Variant&, QString& schema, QString& database, QString&) {
        calls << QStringLiteral("GetDVInfo");
        schema = QStringLiteral("DVSchema");
        database = QStringLiteral("DVDB");
        return true;
    }
    bool dvLogon(QString& schema, QString& database, QString& user, QString& password, com::Variant& error) {
        // Takes down all five arguments as received, which lets a test check that the password
        // reaches the tool even though the trace leaves it out.
        calls << QStringLiteral("DVLogon(%1, %2, %3, %4, %5)").arg(schema, database, user, password, error.toString());
        error = QStringLiteral("logged on");
        return true;
    }
    void unload() {}

    static const com::DispatchTable& dispatchTable() {
        using C = ScriptedDovrelTool;
        // The names must match the ones the wrapper calls. They are looked up at run time, so a
        // wrong one would fail in the call and not in the build.
        static const auto table = com::DispatchTable::of<C>()
                                      .set("Integration", &C::setIntegration)
                                      .method("CreateFromVeltra", &C::createFromVeltra)
                                      .method("RefreshRequirementFromYL", &C::refreshRequirementFromYL)
                                      .method("GetDVInfo", &C::getDVInfo)
                                      .method("DVLogon", &C::dvLogon)
                                      .method("Unload", &C::unload);
        return table;
    }

private:
    com::Ptr<com::Dispatchable> m_integration;
};

// Runs the wrapper against the engine's real Connector and Integration and replaces just the
// Dovrel tool. The class registration, the tool factory and the Integration belong to the process,
// not to a test, so TearDown has to undo all three.
class ChangeRequestLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        common::testing::registerComponents();
        ASSERT_TRUE(web::testing::registerComponents().isEmpty());
        ASSERT_TRUE(folder.isValid());
        // The cookie identifies this registration and is needed to revoke it in TearDown.
        m_cookie = com::registerClassObject(plexorintegration::kClsidConnector, QStringLiteral("PlexorIntegration.Connector"),
                                            com::makeClassFactory<plexorintegration::Connector>());
        // Makes a new tool for each request, so made equals the number of times a tool was asked
        // for.
        toolfactory::install(ToolKind::Dovrel, [] { return com::Ptr<com::Dispatchable>(com::makeObject<ScriptedDovrelTool>()); });
        win::writeString(win::HKEY_LOCAL_MACHINE, "Software\\Sefton Software\\Veltra\\4.0\\VlWebDVInt", "TraceFile", trace());
        // Static counts survive from one test to the next and would spoil the exact comparisons
        // below.
        ScriptedDovrelTool::made = 0;
        ScriptedDovrelTool::calls.clear();
    }
    void TearDown() override {
        // An empty maker takes the scripted tool out of the factory again.
        toolfactory::install(ToolKind::Dovrel, {});
        com::revokeClassObject(m_cookie);
        // Lets go of the shared Integration, so that the next test does not start with the one
        // used here.
        plexorintegration::singleton::releaseInstance();
    }

    QString trace() const { return folder.filePath("VlWebDVInt.txt"); }
    QStringList traceLines() const { return web::testing::traceTexts(trace()); }
    static com::LateBound wrapper() { return com::LateBound(com::createObject(u"VlWebDVInt.IntegrationEXEWrapper")); }

    // Calls the wrapper as a late-bound client would, with both texts by reference, and copies
    // them back for the test to compare. The attribute object is null, which is enough because the
    // scripted tool ignores it.
    bool create(const com::LateBound& link, QString& returnValue, QString& error) {
        com::Variant value(returnValue), text(error);
        const bool done = link.call("CreateDVReqFromVeltra", com::Variant(com::Ptr<com::Dispatchable>()), com::Variant::byRef(value),
                                    com::Variant::byRef(text), true)
                              .toBool();
        returnValue = value.toString();
        error = text.toString();
        return done;
    }

    QTemporaryDir folder;
    com::ClassObjectCookie m_cookie{};
};

TEST_F(ChangeRequestLinkTest, OneToolAndTheTraceOfItsFirstUse) {
    // Neither value may look like a failure: 2 is not the engine's error code for a creation, and
    // 3 is an ordinary code for a refresh.
    ScriptedDovrelTool::createResult = 2;
    ScriptedDovrelTool::refreshResult = 3;
    const com::LateBound link = wrapper();
    QString returnValue = QStringLiteral("old"), error;
    EXPECT_TRUE(create(link, returnValue, error));
    EXPECT_EQ(returnValue, "CR00000042");
    EXPECT_EQ(error, "tool error text");
    com::Variant refreshError{QString()};
    EXPECT_EQ(link.call("RefreshDVReqFromVeltra", com::Variant(com::Ptr<com::Dispatchable>()), com::Variant::byRef(refreshError), true)
                  .toLong(),
              3);
    EXPECT_EQ(refreshError.toString(), "refreshed");
    // The creation and the refresh shared one tool.
    EXPECT_EQ(ScriptedDovrelTool::made, 1);
    EXPECT_EQ(ScriptedDovrelTool::calls, (QStringList{"CreateFromVeltra(old, web)", "RefreshRequirementFromYL"}));
    // The three connection lines come once, ahead of the creation; the refresh finds the tool kept
    // and adds just its own three lines.
    EXPECT_EQ(traceLines(), (QStringList{"Got the connector", "Done with GetUniqueInstance", "Got DVTool instance",
                                         "Trying to create DV Requirement", "Done Creating DV Req and The Return code is 2",
                                         "In local normal exit", "Trying to Refresh DV Requirement",
                                         "Done Refreshing DV Req and The Return code is 3", "In local normal exit"}));
    // A second wrapper has a tool of its own from the process's one Integration.
    QString again;
    create(wrapper(), again, error);
    EXPECT_EQ(ScriptedDovrelTool::made, 2);
}

// Walks through the codes 0 to 3, of which only 3 may give false.
TEST_F(ChangeRequestLinkTest, OnlyTheEnginesErrorCountsAsFailure) {
    const struct { int32_t engine; bool result; } cases[] = {{0, true}, {1, true}, {2, true}, {3, false}};
    const com::LateBound link = wrapper();
    for (const auto& c : cases) {
        // The tool reads this when it is called, so the change takes effect on the tool the
        // wrapper already holds.
        ScriptedDovrelTool::createResult = c.engine;
        QString value, error;
        EXPECT_EQ(create(link, value, error), c.result) << c.engine;
    }
}

TEST_F(ChangeRequestLinkTest, LogonAndInformationAreNotTraced) {
    const com::LateBound link = wrapper();
    QString value, error;
    // Makes the wrapper fetch its tool first. Otherwise the logon would do it and add the three
    // connection lines, and the comparison with before would fail.
    create(link, value, error);
    const QStringList before = traceLines();

    com::Variant schema{QStringLiteral("S")}, db{QStringLiteral("D")}, user{QStringLiteral("ann")},
        password{QStringLiteral("s3cret-pw")}, logonError{QString()};
    EXPECT_TRUE(link.call("DVLogon", com::Variant::byRef(schema), com::Variant::byRef(db), com::Variant::byRef(user),
                          com::Variant::byRef(password), com::Variant::byRef(logonError))
                    .toBool());
    EXPECT_EQ(logonError.toString(), "logged on");
    com::Variant project{com::Ptr<com::Dispatchable>()}, dvSchema{QString()}, dvDb{QString()}, infoError{QString()};
    EXPECT_TRUE(link.call("GetDVInfo", com::Variant::byRef(project), com::Variant::byRef(dvSchema), com::Variant::byRef(dvDb),
                          com::Variant::byRef(infoError))
                    .toBool());
    EXPECT_EQ(dvSchema.toString() + "/" + dvDb.toString(), "DVSchema/DVDB");

    // mid(1) skips the creation above. The logon entry ends in an empty argument because
    // logonError went in empty.
    EXPECT_EQ(ScriptedDovrelTool::calls.mid(1), (QStringList{"DVLogon(S, D, ann, s3cret-pw, )", "GetDVInfo"}));
    EXPECT_EQ(traceLines(), before);
    QFile file(trace());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Searches the raw file too, so the password would be found anywhere in it and not just in the
    // texts that traceLines picks out.
    EXPECT_FALSE(file.readAll().contains("s3cret-pw"));
}

TEST_F(ChangeRequestLinkTest, AToolThatCannotBeMadeReachesTheCaller) {
    // Takes away the maker that SetUp installed, so the connector and the Integration still work
    // but no tool can be made.
    toolfactory::install(ToolKind::Dovrel, {});
    QString value, error;
    try {
        create(wrapper(), value, error);
        ADD_FAILURE() << "no error";
    } catch (const com::Error& e) {
        // Asks just for some error number, without fixing which one the engine raises.
        EXPECT_NE(e.number(), 0);
    }
    // The two lines show that GetUniqueInstance succeeded and the error came from GetDovrelTool;
    // the creation itself was never begun.
    EXPECT_EQ(traceLines(), (QStringList{"Got the connector", "Done with GetUniqueInstance"}));
}

}  // namespace
