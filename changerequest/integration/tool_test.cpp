// The link engine on a recording implementation: association, ID checks, validation, the
// once-only logon of the other members, binding and unloading.
#include "integration.h"
#include "setupview.h"
#include "singleton.h"
#include "tool.h"
#include "toolfactory.h"

#include "testing/testmodule.h"

#include "com/hresult.h"
#include "com/safearray.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace plexorintegration {
namespace {

using common::testing::raised;
using SetupView = plexorintegration::Setup;

// Raised numbers carry this base, so tests compare with kOwn | 22003 and not with the bare number.
constexpr int32_t kOwn = com::kObjectErrorBase;

// IDs "CQ" + eight digits; every call noted as "<member> <argument>".
class RecordingTool final : public ToolContract {
public:
    // Binding in the constructor needs an engine that already exists; setTool only stores the
    // pointer, so passing this so early calls nothing on the unfinished object.
    explicit RecordingTool(Tool& engine) { engine.setTool(this); }

    // Holds the calls in order, so comparing the whole list also proves that no other callback
    // ran, such as Commit or Rollback.
    QStringList calls;
    QSet<QString> associated;  // TestAssociationExistence True
    QSet<QString> existing;    // RecordExist True
    // IDs for which createLink answers false; the attempt is still noted in calls.
    QSet<QString> refuseCreate;
    QSet<QString> refuseRemove;
    bool logonAnswer = true;
    Returns dialogAnswer = Returns::OK;
    // Written to returnValue whatever dialogAnswer is, so a test can show that a choice without OK
    // is not recorded.
    QString chosen;
    // Left empty, it keeps the error text as checkIDs wrote it, so the dropped IDs reach
    // recordAssociate.
    QString dialogError;

    // Pads what fits an int to eight digits and puts the prefix before anything else: 9 gives
    // CQ00000009, x gives CQx, and 9999999999, too large for toInt, gives CQ9999999999.
    QString idFormat(const QString& prefix, const QString& value) override {
        bool number = false;
        const int n = value.toInt(&number);
        return number ? prefix + QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')) : prefix + value;
    }
    bool testAssociationExistence(const com::Variant&, const com::Ptr<SetupView>&, const QString& id) override {
        calls << QStringLiteral("Test ") + id;
        return associated.contains(id);
    }
    bool recordExist(com::Variant&, const com::Ptr<SetupView>&, const QString& id, QString&) override {
        calls << QStringLiteral("Exist ") + id;
        return existing.contains(id);
    }
    bool removeBadReferences(const com::Variant&, const com::Ptr<SetupView>&, const com::Variant& table) override {
        // Notes only whether a table arrived, which is enough to tell an empty list from a filled
        // one.
        calls << QStringLiteral("RemoveBadReferences %1").arg(table.isEmpty() ? QStringLiteral("Empty") : QStringLiteral("table"));
        return true;
    }
    QString getPrefix() override { return QStringLiteral("CQ"); }
    bool createLink(const com::Variant&, const com::Ptr<SetupView>&, const QString& id, QString&, QString&, QString&) override {
        calls << QStringLiteral("CreateLink ") + id;
        return !refuseCreate.contains(id);
    }
    bool removeLink(const com::Variant&, const com::Ptr<SetupView>&, const QString& id, QString&) override {
        calls << QStringLiteral("RemoveLink ") + id;
        return !refuseRemove.contains(id);
    }
    void logoff() override { calls << QStringLiteral("Logoff"); }
    void removeLinkAtSource(const com::Variant&, const com::Ptr<SetupView>&, const QString& ids, QString&) override {
        calls << QStringLiteral("RemoveLinkAtSource ") + ids;
    }
    Returns dialogAssociate(const com::Variant&, const com::Ptr<SetupView>&, const com::Variant& before, int32_t, int32_t,
                            int32_t, QString& returnValue, QString& error) override {
        // Lists the IDs the dialog was given, so tests can see that it starts from the checked
        // list and not from the caller's.
        QStringList shown;
        if (before.isArray())
            for (const com::Variant& id : before.toArray().values())
                shown << id.toString();
        calls << QStringLiteral("Dialog ") + shown.join(u',');
        returnValue = chosen;
        if (!dialogError.isEmpty())
            error = dialogError;
        return dialogAnswer;
    }
    void commit(const com::Variant&) override { calls << QStringLiteral("Commit"); }
    void rollback(const com::Variant&) override { calls << QStringLiteral("Rollback"); }
    bool logon(const com::Variant&, const QString&, const com::Ptr<SetupView>&, QString& name, QString&, QString&,
               QString&) override {
        calls << QStringLiteral("Logon");
        // Writes through the reference as a real logon may; associate, validate and logOnOnce pass
        // a local copy, so the caller's const name stays unchanged.
        name = QStringLiteral("filled by logon");
        return logonAnswer;
    }
    PropertiesResult dialogProperties(const com::Variant&, const com::Ptr<SetupView>&, const QString& id, QString&,
                                      QString&) override {
        calls << QStringLiteral("Properties ") + id;
        return PropertiesResult::OK;
    }
    bool doRefresh(const com::Variant&, const QString& dbIds, const QString&, const com::Ptr<SetupView>&, QString&,
                   QString&) override {
        calls << QStringLiteral("Refresh ") + dbIds;
        return true;
    }
};

// No IDs give an Empty Variant and not an array of length 0, matching what the engine passes on
// for an empty list.
com::Variant table(const QStringList& ids) {
    if (ids.isEmpty())
        return {};
    std::vector<com::Variant> items;
    for (const QString& id : ids)
        items.emplace_back(id);
    return com::Variant(com::SafeArray::fromVector(std::move(items)));
}

// Builds IDs in the form idFormat returns, so id(1) is CQ00000001 and compares equal to the
// engine's output.
QString id(int n) { return QStringLiteral("CQ%1").arg(n, 8, 10, QLatin1Char('0')); }

class ToolTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { common::testing::registerComponents(); }

    // Fills in the arguments these tests do not look at; list, error and setup stay with the
    // caller because the engine writes its results there.
    Returns associate(QString& list, QString& error, com::Ptr<SetupView>& setup) {
        QString user;
        QString password;
        QString guid;
        return engine.associate(com::Variant(), QStringLiteral("Defects"), 0, 0, 0, QStringLiteral("Main"), QString(),
                                user, password, list, guid, error, setup);
    }
    // Like associate above, with dbIds in place of the guid; both are dropped after the call.
    Returns validate(QString& list, QString& error, com::Ptr<SetupView>& setup) {
        QString user;
        QString password;
        QString dbIds;
        return engine.validate(com::Variant(), QStringLiteral("Defects"), 0, 0, 0, QStringLiteral("Main"), QString(),
                               user, password, list, dbIds, error, setup);
    }
    bool removeAssociation(const QString& recordId) {
        QString user;
        QString password;
        QString guid;
        QString error;
        return engine.removeAssociation(com::Variant(), QString(), recordId, QString(), QString(), user, password,
                                        guid, error);
    }

    // Declared before impl because impl binds to it while being constructed. Destruction runs in
    // reverse, so the engine outlives the implementation and must not call it from its destructor.
    Tool engine;
    RecordingTool impl{engine};
};

// Calls recordAssociate directly, without a logon: it needs only the bound implementation and the
// two tables.
TEST_F(ToolTest, RecordAssociateCreatesRemovesAndReportsAsATable) {
    // errorIn is the error text before the call, standing for IDs an earlier check dropped; error
    // is the text expected afterwards.
    struct Case {
        const char* what;
        QStringList before;
        QStringList after;
        QSet<QString> refuseCreate;
        QSet<QString> refuseRemove;
        QString errorIn;
        QString result;
        QString error;
        QStringList calls;
    };
    const QString a = id(1);
    const QString b = id(2);
    const QString c = id(3);
    // In the case where both fail, A cannot be removed and C cannot be created: the result is A,B
    // because A is still linked, and the error is C,A because creations are reported first.
    const Case cases[] = {
        {"A,B to B,C", {a, b}, {b, c}, {}, {}, {}, b + u',' + c, {}, {"RemoveLink " + a, "CreateLink " + c}},
        {"removal of A fails: A stays", {a, b}, {b, c}, {}, {a}, {}, a + u',' + b + u',' + c, a,
         {"RemoveLink " + a, "CreateLink " + c}},
        {"creation of C fails: C left out", {a, b}, {b, c}, {c}, {}, {}, b, c, {"RemoveLink " + a, "CreateLink " + c}},
        {"both fail: creation first", {a, b}, {b, c}, {c}, {a}, {}, a + u',' + b, c + u',' + a,
         {"RemoveLink " + a, "CreateLink " + c}},
        {"an ID the new list keeps is never removed", {a, a}, {a}, {}, {}, {}, a, {}, {}},
        {"copies in the new list are created once", {}, {c, c}, {}, {}, {}, c, {}, {"CreateLink " + c}},
        {"an empty entry is no ID", {}, {QString(), c}, {}, {}, {}, c, {}, {"CreateLink " + c}},
        {"all removed", {a, b}, {}, {}, {}, {}, {}, {}, {"RemoveLink " + a, "RemoveLink " + b}},
        {"sorted by number, texts after", {id(10)}, {id(10), QStringLiteral("CQ9"), QStringLiteral("CQx")}, {}, {}, {},
         id(9) + u',' + id(10) + QStringLiteral(",CQx"), {}, {"CreateLink CQ9", "CreateLink CQx"}},
        {"ten-digit numbers sort by value", {}, {QStringLiteral("CQ9999999999"), id(5)}, {}, {}, {},
         id(5) + QStringLiteral(",CQ9999999999"), {}, {"CreateLink CQ9999999999", "CreateLink " + id(5)}},
        {"gone IDs taken off the source before the report", {a}, {a, c}, {c}, {}, id(7), a, id(7) + u',' + c,
         {"CreateLink " + c, "RemoveLinkAtSource " + id(7)}},
    };
    for (const Case& t : cases) {
        // One implementation serves the whole table, so the call list and both refusal sets are
        // renewed for each case.
        impl.calls.clear();
        impl.refuseCreate = t.refuseCreate;
        impl.refuseRemove = t.refuseRemove;
        QString repo;
        QString path;
        // A leftover text shows that the old content of returnValue never gets into the result,
        // even when all links are removed.
        QString result = QStringLiteral("stale");
        QString guid;
        QString error = t.errorIn;
        // OK is expected in the failing cases too, since failures show only in the error text.
        EXPECT_EQ(engine.recordAssociate(com::Variant(), engine.setup(), table(t.before), table(t.after), repo, path,
                                         result, guid, error),
                  Returns::OK)
            << t.what;
        EXPECT_EQ(result, t.result) << t.what;
        EXPECT_EQ(error, t.error) << t.what;
        EXPECT_EQ(impl.calls, t.calls) << t.what;
    }
}

// One ID for each way through checkIDs: linked, linked again, refused and gone. Only the refused
// and the gone one end in error.
TEST_F(ToolTest, CheckIDsKeepsLinksRepairsTheMissingAndDropsTheGone) {
    const QString kept = id(1);
    const QString relinked = id(2);
    const QString refused = id(3);
    const QString gone = id(4);
    impl.associated = {kept};
    impl.existing = {relinked, refused};
    impl.refuseCreate = {refused};
    QString repo;
    QString path;
    QString guid;
    QString result;
    QString error;
    // The empty entry and the second copy of the first ID must leave no trace in the calls, which
    // shows that they are skipped before the first callback.
    const com::Variant ids = table({kept, relinked, QString(), refused, gone, kept});
    EXPECT_TRUE(engine.checkIDs(com::Variant(), engine.setup(), ids, repo, path, result, guid, error));
    EXPECT_EQ(result, kept + u',' + relinked);
    EXPECT_EQ(error, refused + u',' + gone);  // a record that could not be linked again is not kept
    EXPECT_EQ(impl.calls, QStringList({"RemoveBadReferences table", "Test " + kept, "Test " + relinked,
                                       "Exist " + relinked, "CreateLink " + relinked, "Test " + refused,
                                       "Exist " + refused, "CreateLink " + refused, "Test " + gone, "Exist " + gone,
                                       "RemoveLink " + gone}));

    // result and error still hold the first run's IDs, so finding them empty shows that checkIDs
    // overwrites and does not append.
    impl.calls.clear();
    EXPECT_TRUE(engine.checkIDs(com::Variant(), engine.setup(), com::Variant(), repo, path, result, guid, error));
    EXPECT_EQ(result, QString());
    EXPECT_EQ(error, QString());
    EXPECT_EQ(impl.calls, QStringList({"RemoveBadReferences Empty"}));
}

// Follows a full run: ID 4 is dropped by the check, the dialog sees 1 and 2 and chooses 2 and 3,
// so link 1 is removed, link 3 created and ID 4 taken off the source.
TEST_F(ToolTest, AssociateRunsTheDialogOnTheCheckedListAndMapsItsAnswer) {
    impl.associated = {id(1), id(2)};
    impl.chosen = id(2) + u',' + id(3);
    QString list = id(1) + u',' + id(2) + u',' + id(4);
    QString error;
    com::Ptr<SetupView> setup;
    EXPECT_EQ(associate(list, error, setup), Returns::OK);
    EXPECT_EQ(setup, engine.setup());
    EXPECT_EQ(list, id(2) + u',' + id(3));
    EXPECT_EQ(error, id(4));
    // RemoveLink occurs for two reasons: for ID 4 during the check, since its record is gone, and
    // for ID 1 after the dialog, since it was not chosen.
    EXPECT_EQ(impl.calls, QStringList({"Logon", "RemoveBadReferences table", "Test " + id(1), "Test " + id(2),
                                       "Test " + id(4), "Exist " + id(4), "RemoveLink " + id(4),
                                       "Dialog " + id(1) + u',' + id(2), "RemoveLink " + id(1),
                                       "CreateLink " + id(3), "RemoveLinkAtSource " + id(4)}));

    // Each pair is the dialog's answer and what associate returns; 7 is none of the handled values
    // and reaches the final return.
    const std::pair<Returns, Returns> answers[] = {{Returns::Empty, Returns::Error},
                                                   {Returns::Cancel, Returns::Cancel},
                                                   {Returns::Error, Returns::Error},
                                                   {Returns(7), Returns::Empty}};
    for (const auto& [dialog, result] : answers) {
        impl.dialogAnswer = dialog;
        impl.calls.clear();
        QString unchanged = id(1);
        EXPECT_EQ(associate(unchanged, error, setup), result) << int(dialog);
        // The choice still names ID 2, which is not in the list of this run, so recording it would
        // have to create that link; its absence shows that recordAssociate did not run.
        EXPECT_FALSE(impl.calls.contains("CreateLink " + id(2))) << int(dialog);
    }
}

// With the logon refused, Logon is the only callback each member makes, and the caller's setup
// pointer stays empty.
TEST_F(ToolTest, AFailedLogonEndsEveryMemberWithoutTouchingTheSetup) {
    impl.logonAnswer = false;
    QString list = id(1);
    QString error;
    com::Ptr<SetupView> setup;
    EXPECT_EQ(associate(list, error, setup), Returns::Empty);
    EXPECT_EQ(validate(list, error, setup), Returns::Empty);
    EXPECT_FALSE(setup);
    EXPECT_FALSE(removeAssociation(id(1)));
    // Three logons for three calls: the flag stays false, so removeAssociation, which logs on only
    // when needed, has to try as well.
    EXPECT_EQ(impl.calls, QStringList({"Logon", "Logon", "Logon"}));
    EXPECT_FALSE(engine.isLoggedOn());
}

// An empty list has nothing to drop and gives OK; one gone record is enough to turn the answer
// into Cancel.
TEST_F(ToolTest, ValidateRepairsAndReportsTheGoneRecords) {
    QString error;
    com::Ptr<SetupView> setup;
    QString empty;
    EXPECT_EQ(validate(empty, error, setup), Returns::OK);
    EXPECT_EQ(empty, QString());
    EXPECT_EQ(impl.calls, QStringList({"Logon", "RemoveBadReferences Empty"}));

    impl.calls.clear();
    // ID 2 is neither linked nor existing, so it moves from the list to the error text and is then
    // taken off the source.
    impl.associated = {id(1)};
    QString list = id(1) + u',' + id(2);
    EXPECT_EQ(validate(list, error, setup), Returns::Cancel);
    EXPECT_EQ(list, id(1));
    EXPECT_EQ(error, id(2));
    EXPECT_EQ(impl.calls.last(), "RemoveLinkAtSource " + id(2));
}

// Four operations share the one logon made by the first of them.
TEST_F(ToolTest, TheOtherMembersLogOnOnceAndUseTheLoadedSetup) {
    EXPECT_TRUE(removeAssociation(id(1)));
    impl.refuseRemove = {id(2)};
    // This false is the implementation's refusal to remove the link; the logon still holds, and
    // the next calls do not repeat it.
    EXPECT_FALSE(removeAssociation(id(2)));
    QString user;
    QString password;
    QString guid;
    QString error;
    QString toRemove;
    EXPECT_EQ(engine.getProperties(com::Variant(), QString(), id(1), QString(), QString(), user, password, guid, error),
              PropertiesResult::OK);
    EXPECT_TRUE(engine.refresh(com::Variant(), QStringLiteral("5"), id(1), QString(), QString(), QString(), user,
                               password, toRemove, error));
    EXPECT_EQ(impl.calls, QStringList({"Logon", "RemoveLink " + id(1), "RemoveLink " + id(2), "Properties " + id(1),
                                       "Refresh 5"}));
}

// Calls the engine's own overrides directly: they raise although an implementation is bound,
// because they never forward to it.
TEST_F(ToolTest, BindingUnloadingAndTheImplementationsMembers) {
    EXPECT_EQ(raised([&] { engine.idFormat(QString(), QString()); }).number(), com::E_NOTIMPL);
    QString repo;
    QString path;
    QString guid;
    EXPECT_EQ(raised([&] { engine.createLink(com::Variant(), engine.setup(), id(1), repo, path, guid); }).number(),
              com::E_NOTIMPL);

    engine.setTool(&impl);  // the same again
    // A RecordingTool binds itself on construction, so the second one needs an engine of its own
    // before it can be offered to the first.
    Tool other;
    RecordingTool second{other};
    const com::Error twice = raised([&] { engine.setTool(&second); });
    EXPECT_EQ(twice.number(), kOwn | 22004);
    // The name appears once because setTool raises outside guarded(); compare the doubled source
    // expected after unloading.
    EXPECT_EQ(twice.source(), QStringLiteral("PlexorIntegration.Tool.Let Integration"));

}

// A tool object as the public tools bind their engine: the Integration passes to the engine.
class EngineHolder final : public com::AutomationObject<EngineHolder> {
public:
    // Takes any dispatchable object and asks it for its Integration before handing it to the
    // engine.
    void setIntegration(const com::Ptr<com::Dispatchable>& integration) {
        engine.setIntegration(integration.query<Integration>());
    }
    static const com::DispatchTable& dispatchTable() {
        // Makes the setter reachable under the name Integration; the static table is built once
        // and shared by all holders.
        static const auto table = com::DispatchTable::of<EngineHolder>().set("Integration", &EngineHolder::setIntegration);
        return table;
    }
    // Has no implementation bound, which is enough here because unload() and setIntegration()
    // never need one.
    Tool engine;
};

TEST_F(ToolTest, TheFirstUnloadGivesTheToolBackAndABoundIntegrationStays) {
    // Empties the singleton first, so getInstance below makes a new Integration whose tool count
    // owes nothing to earlier tests.
    singleton::releaseInstance();
    toolfactory::install(ToolKind::Dovrel, [] { return com::makeObject<EngineHolder>(); });
    const com::Ptr<Integration> integration = singleton::getInstance();
    const com::Ptr<EngineHolder> a = integration->getDovrelTool().query<EngineHolder>();
    const com::Ptr<EngineHolder> b = integration->getDovrelTool().query<EngineHolder>();
    // Must be an ASSERT, since the lines below dereference both pointers.
    ASSERT_TRUE(a && b);
    EXPECT_EQ(integration->toolCount(), 2);
    // Accepted without an error only because the Integration already bound this very object when
    // it made the tool.
    a->engine.setIntegration(integration);  // the same again
    EXPECT_EQ(raised([&] { a->engine.setIntegration(com::makeObject<Integration>()); }).number(), kOwn | 22004);

    // Unloading twice lowers the count once, from 2 to 1, because the second call finds the state
    // already changed.
    a->engine.unload();
    a->engine.unload();
    EXPECT_EQ(integration->toolCount(), 1);
    EXPECT_FALSE(a->engine.integration());
    EXPECT_TRUE(singleton::isHolding());
    // The last tool takes the count to 0, which empties the singleton; the local pointer keeps the
    // Integration alive, so its count can still be read.
    b->engine.unload();
    EXPECT_EQ(integration->toolCount(), 0);
    EXPECT_FALSE(singleton::isHolding());
    // Replaces the factory with an empty one, so that later tests do not get an EngineHolder.
    toolfactory::install(ToolKind::Dovrel, {});
}

// No Integration is bound here, so unload() only changes the state and drops the implementation
// pointer.
TEST_F(ToolTest, EveryMemberAfterUnloadRaises22003TracedUnderItsName) {
    engine.unload();
    engine.unload();
    EXPECT_TRUE(engine.isUnloaded());
    EXPECT_EQ(engine.tool(), nullptr);
    QString list;
    QString error;
    com::Ptr<SetupView> setup;
    const com::Error e = raised([&] { associate(list, error, setup); });
    EXPECT_EQ(e.number(), kOwn | 22003);
    // The name appears twice: requireActive raises with it, and guarded() around the member puts
    // it in front again when the error passes through.
    EXPECT_EQ(e.source(),
              QStringLiteral("PlexorIntegration.Tool.Associate\r\n (from) PlexorIntegration.Tool.Associate"));
    EXPECT_EQ(raised([&] { validate(list, error, setup); }).number(), kOwn | 22003);
    EXPECT_EQ(raised([&] { removeAssociation(id(1)); }).source(),
              QStringLiteral("PlexorIntegration.Tool.RemoveAssociation\r\n (from) PlexorIntegration.Tool.RemoveAssociation"));
    // The state is checked before the logon, so an unloaded engine makes no callback at all.
    EXPECT_TRUE(impl.calls.isEmpty());
}

// A new engine is Active and passes the first check; the missing implementation is noticed at the
// logon, which raises under the name of the member called.
TEST_F(ToolTest, AnEngineWithoutImplementationRaises22009) {
    Tool bare;
    QString list;
    QString user;
    QString password;
    QString guid;
    QString error;
    com::Ptr<SetupView> setup;
    const com::Error e = raised([&] {
        bare.associate(com::Variant(), QString(), 0, 0, 0, QString(), QString(), user, password, list, guid, error,
                       setup);
    });
    EXPECT_EQ(e.number(), kOwn | 22009);
    EXPECT_TRUE(e.source().startsWith(QStringLiteral("PlexorIntegration.Tool.Associate")));
}

}  // namespace
}  // namespace plexorintegration
