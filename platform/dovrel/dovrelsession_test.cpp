// Logon (silent and through the logon window), session variables, hooks, faults and the
// dispatch ids callers use, on the component created by ProgID.
#include "dovrel/databasesets.h"
#include "dovrel/dovrelentity.h"
#include "dovrel/dovrelerrors.h"
#include "dovrel/dovrelfaults.h"
#include "dovrel/dovrelfieldinfo.h"
#include "dovrel/dovrelhooks.h"
#include "dovrel/testing/screenshotpath.h"
#include "dovrel/testing/trackerfixture.h"
#include "dovrel/testing/trackertest.h"
#include "dovrel/trackerschema.h"

#include "com/activation.h"
#include "com/dispatch.h"
#include "repository/model/passwordform.h"
#include "testing/regsvr.h"
#include "testing/testenvironment.h"
#include "ui/form.h"
#include "ui/testing/harness.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gmock/gmock.h>

namespace dovrel::testing {
namespace {

using com::Variant;
using repository::Engine;

// The standard E_FAIL result. As a signed 32-bit number it is negative, -2147467259, which is the
// form in which error numbers are compared here.
constexpr int32_t kEFail = int32_t(0x80004005);

// Drives the component mostly as outside callers do, late bound through com::callMethod and
// com::getProperty. Tests go to the C++ objects directly where they need hooks, fault switches or
// the store.
class TrackerSession : public TrackerTest<> {
protected:
    // Registration comes first because the tests create objects by ProgID. If it fails, the
    // assertion leaves SetUp at once and GoogleTest skips the test body.
    void SetUp() override {
        ASSERT_EQ(testing_env::regsvr({QString::fromLocal8Bit(VL_DOVREL_LIBRARY)}), 0);
        TrackerTest::SetUp();
    }

    // Makes a new application object on each call, so a test that logs on several times keeps the
    // one it got.
    static com::Ptr<com::Dispatchable> application() { return com::createObject(u"Dovrel.Application2"); }
    // The shape of the change-request tool's logons: ("", user, password, database, set, "", False, silent).
    static Variant logon(com::Dispatchable& app, const QString& user, const QString& password, bool silent,
                         const QString& database = TrackerFixture::kDatabase) {
        // The arguments are positional, so their order matters: the database comes before the set,
        // and silent is last. The answer stays a Variant because a cancelled logon gives Nothing
        // instead of an object.
        return com::callMethod(app, "Logon", QString(), user, password, database, TrackerFixture::kSet, QString(), false, silent);
    }
    // Gives the number of the error the call raised, or 0 if it raised none.
    static int32_t errorOf(const std::function<void()>& call) { return errorNumberOf(call); }
};

// Covers one full silent logon first, then the refusals, which must all come out as the same error
// number.
TEST_F(TrackerSession, SilentLogonOpensASessionOrRaisesEFail) {
    TrackerFixture tracker(Engine::SQLite);
    const auto app = application();
    const auto logonObject = logon(*app, QStringLiteral("alice"), TrackerFixture::kPassword, true).toObject();
    // Fatal, since the lines below dereference the object.
    ASSERT_TRUE(logonObject);
    const auto session = com::getProperty(*logonObject, "Session").toObject();
    EXPECT_EQ(com::callMethod(*session, "GetUserLoginName").toString(), QStringLiteral("alice"));
    const auto database = com::callMethod(*session, "GetSessionDatabase").toObject();
    EXPECT_EQ(com::callMethod(*database, "GetDatabaseName").toString(), TrackerFixture::kDatabase);
    EXPECT_EQ(com::callMethod(*database, "GetDatabaseSetName").toString(), TrackerFixture::kSet);
    const auto packages = com::callMethod(*session, "GetInstalledPackages").toObject();
    // Also fatal: Item 2 is read next, and items count from 1, so it is the last of the two.
    ASSERT_EQ(com::getProperty(*packages, "Count").toLong(), 2);
    EXPECT_EQ(com::getProperty(*com::callMethod(*packages, "Item", 2).toObject(), "Name"), Variant(QStringLiteral("Veltra")));
    EXPECT_EQ(com::getProperty(*com::callMethod(*packages, "Item", 2).toObject(), "Revision"), Variant(QStringLiteral("2.0")));
    com::callMethod(*logonObject, "Logoff");
    // The test still holds the session object after Logoff, so the call reaches it and must raise.
    // Which number it raises is left open.
    EXPECT_NE(errorOf([&] { com::callMethod(*session, "GetUserLoginName"); }), 0);

    // A guest account without password opens with an empty one; no other account does.
    EXPECT_TRUE(logon(*app, QStringLiteral("guest"), QString(), true).toObject());
    // The rows vary the logon that succeeded above: no password, a wrong one, one in the wrong
    // case, an unknown user, no user at all and an unknown database. The upper-case row tells
    // something as long as kPassword contains a lower-case letter. The row without a user shows
    // that an empty name isn't taken for the guest account.
    const struct {
        const char* user;
        QString password;
        QString database;
    } refused[] = {
        {"alice", QString(), TrackerFixture::kDatabase},
        {"alice", QStringLiteral("wrong"), TrackerFixture::kDatabase},
        {"alice", TrackerFixture::kPassword.toUpper(), TrackerFixture::kDatabase},
        {"nobody", TrackerFixture::kPassword, TrackerFixture::kDatabase},
        {"", QString(), TrackerFixture::kDatabase},
        {"alice", TrackerFixture::kPassword, QStringLiteral("OTHER")},
    };
    // The user name is printed on failure, as the loop gives no other hint which row went wrong.
    for (const auto& r : refused)
        EXPECT_EQ(errorOf([&] { logon(*app, QString::fromLatin1(r.user), r.password, true, r.database); }), kEFail) << r.user;
    // Uses credentials that worked at the start, so the refusal can come from the switch alone. It
    // stands last because it would spoil the logons above.
    DovrelFaults::instance().setLogonRefused(true);
    EXPECT_EQ(errorOf([&] { logon(*app, QStringLiteral("alice"), TrackerFixture::kPassword, true); }), kEFail);
}

// Runs the logon with silent set to False twice: one window is answered with a wrong and then the
// right password, the other is cancelled.
TEST_F(TrackerSession, TheLogonWindowRetriesRefusalsAndCancelGivesNothing) {
    TrackerFixture tracker(Engine::SQLite);
    const auto app = application();
    ui::testing::Harness harness;
    // Registered before the logon, because that call doesn't return until the window is closed;
    // the handler acts while it is up.
    harness.whenShown(QStringLiteral("frmDovrelLogon"), [&](ui::Form& form) {
        harness.type(form, QStringLiteral("txtPassword"), QStringLiteral("wrong"));
        // A refused password must leave the window open with a message, or the steps after this
        // click would have no form to work on.
        harness.click(form, QStringLiteral("cmdOK"));
        EXPECT_THAT(harness.find<QWidget>(form, QStringLiteral("lblMessage"))->property("caption").toString().toStdString(),
                    ::testing::HasSubstr("not valid"));
        harness.type(form, QStringLiteral("txtPassword"), TrackerFixture::kPassword);
        EXPECT_TRUE(ui::testing::Harness::screenshot(form, testing::screenshotPath(QStringLiteral("dovrel-logon-window.png"))));
        // This second click ends the window and lets the logon below return its object.
        harness.click(form, QStringLiteral("cmdOK"));
    });
    // The user name is given here and the handler types just the password, so the window must take
    // bob from the arguments.
    const auto accepted = logon(*app, QStringLiteral("bob"), QString(), false).toObject();
    ASSERT_TRUE(accepted);
    EXPECT_EQ(com::callMethod(*com::getProperty(*accepted, "Session").toObject(), "GetUserLoginName").toString(), QStringLiteral("bob"));

    harness.whenShown(QStringLiteral("frmDovrelLogon"), [&](ui::Form& form) { harness.click(form, QStringLiteral("cmdCancel")); });
    // Cancelling is not an error: the call returns normally with Nothing, unlike a silent refusal,
    // which raises.
    EXPECT_TRUE(logon(*app, QStringLiteral("bob"), QString(), false).isNothing());
}

// Shows which commits a hook sees, that it gets the committing session, and that an error in it
// prevents the commit.
TEST_F(TrackerSession, HooksRunInTheCommittingSessionAndReadItsVariables) {
    TrackerFixture tracker(Engine::SQLite);
    const auto session = tracker.logon();
    QStringList seen;
    // The hook refers to the local list, so it has to be removed before the test ends. It notes
    // the variable and the headline, such as "Running:A".
    const int hook = DovrelHooks::add(trackerschema::kDefect, HookEvent::Commit, [&](DovrelSession& s, DovrelEntity& record) {
        seen.append(s.getSessionVariable(QStringLiteral("DVI_Integration")).toString() + QLatin1Char(':')
                    + record.values(QStringLiteral("Headline")).value(0));
    });
    // The same session seen as a late-bound object, so variables set through it are those the hook
    // reads from C++.
    const auto late = com::Ptr<com::Dispatchable>(session);
    com::callMethod(*late, "SetSessionVariable", QStringLiteral("DVI_Integration"), QStringLiteral("Running"));
    EXPECT_TRUE(com::callMethod(*late, "HasSessionVariable", QStringLiteral("DVI_Integration")).toBool());
    EXPECT_FALSE(com::callMethod(*late, "HasSessionVariable", QStringLiteral("DVI_YLLogonDlg")).toBool());
    commitRecord(*session, trackerschema::kDefect, {{"Headline", QStringLiteral("A")}});
    // The variable is emptied, not removed, so the next commit is noted as ":B".
    com::callMethod(*late, "SetSessionVariable", QStringLiteral("DVI_Integration"), QString());
    commitRecord(*session, trackerschema::kDefect, {{"Headline", QStringLiteral("B")}});
    // Another record type: the hook was added for defects, so this commit must leave no entry.
    commitRecord(*session, trackerschema::kEnhancementRequest, {{"Headline", QStringLiteral("C")}});
    // Taken out before the next part, whose commit would otherwise add to the list too.
    DovrelHooks::remove(hook);
    EXPECT_THAT(seen, ::testing::ElementsAre(QStringLiteral("Running:A"), QStringLiteral(":B")));

    // Object variables keep the object; another session has variables of its own.
    com::callMethod(*late, "SetSessionVariable", QStringLiteral("DVI_YLLogonDlg"), Variant(late));
    // Compares the object itself, not a text form of it: what comes back must be the very session
    // that was put in.
    EXPECT_TRUE(com::callMethod(*late, "GetSessionVariable", QStringLiteral("DVI_YLLogonDlg")).toObject() == late);
    // Same database, other logon: the name set in the first session must not be visible here.
    EXPECT_FALSE(tracker.logon(QStringLiteral("bob"))->hasSessionVariable(QStringLiteral("DVI_YLLogonDlg")));

    // A hook that raises stops the commit: nothing is stored.
    const int refusing = DovrelHooks::add(trackerschema::kDefect, HookEvent::Commit,
                                          [](DovrelSession&, DovrelEntity&) { throw com::Error(dverr::Failure); });
    // Built and filled step by step because the commit is expected to fail and has to be wrapped
    // on its own.
    const auto refused = session->buildEntity(trackerschema::kDefect);
    refused->setFieldValue(QStringLiteral("Headline"), Variant(QStringLiteral("D")));
    EXPECT_EQ(errorOf([&] { refused->commit(); }), dverr::Failure);
    // The registration doesn't end with this scope, so a refusing hook left behind could stop
    // later defect commits.
    DovrelHooks::remove(refusing);
    // Asks the database directly, past the sessions. The two rows are A and B; D was refused, and
    // C is of another type.
    EXPECT_EQ(tracker.store().database().scalar(QStringLiteral("SELECT COUNT(*) FROM DV_RECORD WHERE RECORDTYPE = 'Defect'")).toInt(), 2);
}

// Takes the fault switches in turn: errors at a counted call, a locked record, a refused commit
// and a failed creation.
TEST_F(TrackerSession, FaultsAreRaisedAtTheChosenCallAndByTheNamedSwitches) {
    TrackerFixture tracker(Engine::SQLite);
    const auto session = tracker.logon();
    const auto defect = commitRecord(*session, trackerschema::kDefect, {{"Headline", QStringLiteral("A")}});
    const QString id = fieldText(*defect, QStringLiteral("id"));
    // The record isn't open for editing, so each call goes through the whole of GetEntity and
    // counts once.
    const auto get = [&] { session->getEntity(trackerschema::kDefect, id); };

    // Errors of quite different ranges, one of them negative as a signed number, must come out
    // unchanged.
    for (const int32_t number : {14094, 14137, 14012, 18005, 5103, 1, int32_t(0x800403E8), 22015}) {
        // Starts each round afresh, so the fault of the round before and its count don't carry
        // over.
        DovrelFaults::instance().clear();
        // The name is given in lower case although the member reports itself as "GetEntity": case
        // doesn't matter. The 2 picks the second call, so the three calls below give 0, the
        // number, and 0 again.
        DovrelFaults::instance().raiseAt(QStringLiteral("getentity"), 2, number, QStringLiteral("injected"));
        EXPECT_EQ(errorOf(get), 0);
        EXPECT_EQ(errorOf(get), number);
        EXPECT_EQ(errorOf(get), 0);
    }
    DovrelFaults::instance().clear();
    // Position 0 means no particular call: both calls of Execute below fail. The result set itself
    // is built without trouble, as the fault is tied to that one name.
    DovrelFaults::instance().raiseAt(QStringLiteral("Execute"), 0, 14012);
    const auto results = session->buildResultSet(session->buildQuery(trackerschema::kDefect));
    EXPECT_EQ(errorOf([&] { com::callMethod(*results, "Execute"); }), 14012);
    EXPECT_EQ(errorOf([&] { com::callMethod(*results, "Execute"); }), 14012);

    DovrelFaults::instance().clear();
    // The lock is checked after the action, and "Modify" is a valid one, so the error below comes
    // from the lock.
    DovrelFaults::instance().setRecordLocked(true);
    EXPECT_EQ(errorOf([&] { session->editEntity(defect, QStringLiteral("Modify")); }), dverr::NotOpenable);
    DovrelFaults::instance().setRecordLocked(false);
    // The same call succeeds once the switch is off, which shows that the refusal left the record
    // usable.
    session->editEntity(defect, QStringLiteral("Modify"));
    defect->setFieldValue(QStringLiteral("Headline"), Variant(QStringLiteral("B")));
    DovrelFaults::instance().setCommitRefused(true);
    // The edit to "B" is refused at the commit, so the stored headline must still be "A". The
    // check needs a second session to see that.
    EXPECT_EQ(errorOf([&] { defect->commit(); }), dverr::CommitRefused);
    // As stored: this session would answer its open record with the edit.
    EXPECT_EQ(fieldText(*tracker.logon(QStringLiteral("bob"))->getEntity(trackerschema::kDefect, id), QStringLiteral("Headline")),
              QStringLiteral("A"));

    // Here the error arises while the object is being created, before there is anything to call.
    for (const int32_t number : {dverr::NotInstalled, int32_t(429)}) {
        DovrelFaults::instance().setCreationFailure(number);
        EXPECT_EQ(errorOf([] { com::createObject(u"Dovrel.Application2"); }), number);
    }
}

// Guards the numbers in the dispatch tables. Calls by name would go on working after a
// renumbering, but callers bound to an id would reach another member or none.
TEST_F(TrackerSession, CallersReachTheMembersByTheirDispatchIds) {
    TrackerFixture tracker(Engine::SQLite);
    const auto session = com::Ptr<com::Dispatchable>(tracker.logon());
    // Committed through a logon of its own. Both objects stay in local variables because the table
    // below borrows plain pointers to them.
    const auto record = com::Ptr<com::Dispatchable>(commitRecord(*tracker.logon(), trackerschema::kDefect, {}));
    // The same id can stand for different members: 9 is EditEntity on a session and SetFieldValue
    // on a record, 54 is EndSession and Reload. The lookup therefore has to be made on the right
    // object.
    const struct {
        com::Dispatchable* object;
        const char* name;
        com::DispId id;
    } members[] = {
        {session.get(), "GetEntity", 12}, {session.get(), "GetEntityByNumber", 13}, {session.get(), "BuildEntity", 8},
        {session.get(), "EditEntity", 9}, {session.get(), "DeleteEntity", 41}, {session.get(), "BuildQuery", 30},
        {session.get(), "BuildResultSet", 10}, {session.get(), "GetSessionDatabase", 31},
        {session.get(), "GetUserLoginName", 100}, {session.get(), "GetInstalledPackages", 52},
        {session.get(), "SetSessionVariable", 42}, {session.get(), "EntityDefNames", 5},
        {session.get(), "EntityDefByName", 15}, {session.get(), "EndSession", 54}, {session.get(), "IsUserAllowed", 64},
        {record.get(), "GetSession", 20}, {record.get(), "GetFieldValue", 29}, {record.get(), "SetFieldValue", 9},
        {record.get(), "AddFieldValue", 27}, {record.get(), "DeleteFieldValue", 28}, {record.get(), "Validate", 26},
        {record.get(), "Commit", 25}, {record.get(), "Revert", 6}, {record.get(), "IsOriginal", 22},
        {record.get(), "Reload", 54},
    };
    // Looks the ids up without calling the members, so entries such as EndSession have no effect
    // on the session.
    for (const auto& m : members)
        EXPECT_EQ(m.object->dispatchId(QString::fromLatin1(m.name)), m.id) << m.name;
    // The session must still be usable at this point; it lists the seven record types of the
    // fixture's schema.
    EXPECT_EQ(com::callMethod(*session, "EntityDefNames").toArray().elementCount(), 7);
}

// Covers two things callers reach by id: the list of database sets, available without a logon, and
// the answer to whether a user is allowed.
TEST_F(TrackerSession, TheStandaloneSessionListsTheDatabaseSetsAndTheSessionSaysWhoIsAllowed) {
    TrackerFixture tracker(Engine::SQLite);
    // This object is created by ProgID and has no logon behind it, unlike the sessions that the
    // fixture hands out.
    const auto lister = com::createObject(u"Dovrel.session");
    Variant names, other;
    com::Dispatchable& standalone = *lister;
    // Both arguments are passed by reference: the call answers by writing into the variables. The
    // set names arrive in the first, and the second stays empty.
    Variant args[] = {Variant::byRef(names), Variant::byRef(other)};
    standalone.invoke(32, com::InvokeKind::Method, args);
    EXPECT_EQ(textsOf(names), databasesets::setNames());
    EXPECT_TRUE(textsOf(names).contains(TrackerFixture::kSet));
    EXPECT_TRUE(other.isEmpty());
    // Ends the standalone session by id; the same listing must then fail, this time called by
    // name.
    standalone.invoke(54, com::InvokeKind::Method, {});
    EXPECT_EQ(errorOf([&] { com::callMethod(standalone, "GetDatabaseSetNames", Variant::byRef(names), Variant::byRef(other)); }),
              com::kErrObjectNotSet);

    // Query 64: an account the tracker does not admit logs on, and its session answers False.
    tracker.store().addUser({QStringLiteral("carol"), repository::makeStoredPassword(TrackerFixture::kPassword), false, false});
    const struct {
        const char* user;
        bool allowed;
    } users[] = {{"alice", true}, {"carol", false}};
    // With alice as the counterpart, an answer that is the same for everybody would fail one of
    // the two rows.
    for (const auto& user : users) {
        const auto session = com::Ptr<com::Dispatchable>(tracker.logon(QString::fromLatin1(user.user)));
        EXPECT_EQ(session->invoke(64, com::InvokeKind::Method, {}).toBool(), user.allowed) << user.user;
    }
}

// Runs the separate writer program, then logs on to its result through the component, so both must
// agree on the format and on where sets are listed.
TEST_F(TrackerSession, TheFixtureWriterMakesADatabaseOfTheSetThatUsersLogOnTo) {
    // Lies in the folder of this test process, apart from the database of the fixtures.
    const QString file = QDir(testing_env::processFolder()).filePath(QStringLiteral("written.dvdb"));
    QProcess writer;
    writer.start(QStringLiteral(VL_VLDOVRELDB_PATH),
                 {QStringLiteral("Written"), QStringLiteral("CQ"), QStringLiteral("--sqlite"), file,
                  QStringLiteral("--user"), QStringLiteral("carol:super"), QStringLiteral("--user"), QStringLiteral("dave")});
    // One line for each --user, in the same order: the first password is carol's, the second
    // dave's.
    writer.write("carol's pass\ndave's pass\n");
    // Ends the writer's standard input, so it can't be left waiting for more lines.
    writer.closeWriteChannel();
    // Waits for up to 30 seconds. The exit code below means something only once the process has
    // finished.
    ASSERT_TRUE(writer.waitForFinished(30000));
    ASSERT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();

    const auto app = application();
    // Spelled out instead of using logon(), which is fixed to the fixture's set. The writer takes
    // the set before the database, Logon the other way round.
    const auto logonObject = com::callMethod(*app, "Logon", QString(), QStringLiteral("carol"), QStringLiteral("carol's pass"),
                                             QStringLiteral("CQ"), QStringLiteral("Written"), QString(), false, true).toObject();
    const auto session = com::getProperty(*logonObject, "Session").toObject();
    const auto user = com::callMethod(*session, "GetEntity", trackerschema::kUsers, QStringLiteral("carol")).toObject();
    // The ":super" after carol's name on the command line ends up as this field's "1".
    EXPECT_EQ(fieldText(*user, QStringLiteral("is_superuser")), QStringLiteral("1"));
    // Shows that the written database has the schema too, down to a single field of one type.
    EXPECT_EQ(com::callMethod(*com::callMethod(*session, "EntityDefByName", trackerschema::kRequirement).toObject(),
                              "HasField", QStringLiteral("Req_GUID")).toBool(), true);
    // Dave with carol's password must be refused, which shows that the lines were matched to the
    // users and not mixed up.
    EXPECT_EQ(errorOf([&] {
                  com::callMethod(*app, "Logon", QString(), QStringLiteral("dave"), QStringLiteral("carol's pass"),
                                  QStringLiteral("CQ"), QStringLiteral("Written"), QString(), false, true);
              }),
              kEFail);
}

// What the fixture writer refuses: a user without a password (nothing is written) and a file that
// holds a tracker database already.
TEST_F(TrackerSession, TheFixtureWriterRefusesAMissingPasswordAndAnExistingDatabase) {
    const QString file = QDir(testing_env::processFolder()).filePath(QStringLiteral("refused.dvdb"));
    // Starts a new process with the same arguments each time, so the input and the state of the
    // file are the sole differences between runs.
    const auto write = [&](const QByteArray& input) {
        QProcess writer;
        writer.start(QStringLiteral(VL_VLDOVRELDB_PATH), {QStringLiteral("Refused"), QStringLiteral("CQ"), QStringLiteral("--sqlite"),
                                                          file, QStringLiteral("--user"), QStringLiteral("erin")});
        writer.write(input);
        writer.closeWriteChannel();
        writer.waitForFinished(30000);
        // Gives the exit code and the error text together, as the cases below check both.
        return std::pair{writer.exitCode(), QString::fromLocal8Bit(writer.readAllStandardError())};
    };
    // No input at all and an empty line are the two ways to leave the password out; both must be
    // refused alike.
    for (const QByteArray& noPassword : {QByteArray(), QByteArray("\n")}) {
        const auto [code, error] = write(noPassword);
        EXPECT_EQ(code, 1);
        EXPECT_EQ(error, QStringLiteral("vldovreldb: the user erin has no password: give one line of standard input for each --user.\n"));
        // The passwords must be checked before the file is made. A file left behind would also
        // make the first good run below fail.
        EXPECT_FALSE(QFileInfo::exists(file));
    }
    // Fatal, because the refusal that follows depends on this run having made the database.
    ASSERT_EQ(write("erin's pass\n").first, 0);
    const auto [code, error] = write("erin's pass\n");
    EXPECT_EQ(code, 1);
    // Compares the beginning alone, since the rest of the message names the place.
    EXPECT_TRUE(error.startsWith(QStringLiteral("vldovreldb: A tracker database exists already in "))) << error.toStdString();
}

}  // namespace
}  // namespace dovrel::testing
