#include "repository/database/database.h"

#include "repository/database/errors.h"
#include "repository/database/schemamanager.h"
#include "repository/testing/printers.h"
#include "repository/testing/tcprelay.h"
#include "repository/testing/testdatabases.h"

#include <QFile>

#include <gmock/gmock.h>

#include <chrono>
#include <future>
#include <string>

namespace repository {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using namespace std::chrono_literals;

// The password of the test server's pgpass file ("host:port:database:user:password"): a relay
// listens on another port than the file names.
QString passwordOf(const ConnectionSettings& server) {
    QFile file(server.passFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readLine()).trimmed().section(QLatin1Char(':'), 4);
}

// A project database on the test server reached through a relay that can stop answering, with
// a timeout of one second.
class UnansweringServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const ConnectionSettings direct = databases.newSettings(Engine::PostgreSQL);
        relay = std::make_unique<testing::TcpRelay>(direct.host, direct.port);
        ConnectionSettings relayed = direct;
        relayed.port = relay->port();
        relayed.password = passwordOf(direct);
        relayed.passFile.clear();
        relayed.timeoutSeconds = 1;
        db = Database::open(relayed, Database::OpenMode::Create);
        schema::ensure(*db);
        addUser(1);
    }

    void addUser(int id) {
        db->run(QStringLiteral("INSERT INTO VLUSERS (ID, LOGINNAME, GROUPID) VALUES (?, ?, 0)"), {id, QStringLiteral("u%1").arg(id)});
    }
    QVariant users() { return db->scalar(QStringLiteral("SELECT COUNT(*) FROM VLUSERS")); }

    // The message `call` fails with, "" when it succeeds. A call still waiting after a bound
    // far above the timeout fails the test; the relay is thawed to release it.
    template <class F>
    std::string failureOf(F call) {
        auto done = std::async(std::launch::async, [&]() -> std::string {
            try {
                call();
            } catch (const DbError& e) {
                return e.description().toStdString();
            }
            return {};
        });
        if (done.wait_for(30s) != std::future_status::ready) {
            ADD_FAILURE() << "the call still waits for the server after 30 s";
            relay->thaw();
        }
        return done.get();
    }

    testing::TestDatabases databases;
    std::unique_ptr<testing::TcpRelay> relay;
    std::shared_ptr<Database> db;
};

const auto kTimedOut = HasSubstr("The database server did not answer within 1 second.");
const auto kTransactionLost = HasSubstr("lost during a transaction: none of its changes are stored");

TEST_F(UnansweringServerTest, CallsFailAfterTheTimeoutAndWorkAgainOnceTheServerAnswers) {
    relay->freeze();
    EXPECT_THAT(failureOf([&] { users(); }), kTimedOut);
    ASSERT_EQ(db->lastErrors().size(), 1u);
    EXPECT_EQ(db->lastErrors()[0].number, dberr::Unspecified);
    // Connecting again while the server stays silent is bounded as well.
    EXPECT_THAT(failureOf([&] { users(); }), HasSubstr("cannot be reached"));

    relay->thaw();
    EXPECT_EQ(users(), QVariant(1));
    addUser(2);
    EXPECT_EQ(users(), QVariant(2));
}

TEST_F(UnansweringServerTest, ATransactionOpenWhenTheServerStoppedFailsAndSaysSo) {
    db->beginTransaction();
    addUser(2);
    relay->freeze();
    EXPECT_THAT(failureOf([&] { addUser(3); }), AllOf(kTimedOut, kTransactionLost));
    relay->thaw();
    // The transaction stays failed until it ends; its commit fails too and ends it.
    EXPECT_THAT(failureOf([&] { addUser(4); }), kTransactionLost);
    EXPECT_EQ(db->transactionDepth(), 1);
    EXPECT_THAT(failureOf([&] { db->commitTransaction(); }), kTransactionLost);
    EXPECT_EQ(db->transactionDepth(), 0);
    EXPECT_EQ(users(), QVariant(1));

    // Rolling back a lost transaction, nested levels included, succeeds.
    db->beginTransaction();
    db->beginTransaction();
    addUser(5);
    relay->freeze();
    EXPECT_THAT(failureOf([&] { addUser(6); }), kTransactionLost);
    relay->thaw();
    db->rollbackTransaction();
    db->rollbackTransaction();
    EXPECT_EQ(db->transactionDepth(), 0);
    EXPECT_EQ(users(), QVariant(1));

    // A commit the server does not answer may or may not have been stored: it says so.
    db->beginTransaction();
    addUser(7);
    relay->freeze();
    EXPECT_THAT(failureOf([&] { db->commitTransaction(); }), AllOf(kTimedOut, HasSubstr("Whether the transaction was stored is not known.")));
    EXPECT_EQ(db->transactionDepth(), 0);
    relay->thaw();
    EXPECT_TRUE(users().isValid());
}

TEST_F(UnansweringServerTest, AConnectionTheServerClosedOpensAgainOutsideATransaction) {
    relay->dropConnections();
    EXPECT_EQ(users(), QVariant(1));
    addUser(2);

    db->beginTransaction();
    addUser(3);
    relay->dropConnections();
    EXPECT_THAT(failureOf([&] { addUser(4); }), kTransactionLost);
    db->rollbackTransaction();
    EXPECT_EQ(users(), QVariant(2));
}

TEST(ConnectionSettingsTest, TheTimeoutComesFromTheConnectionText) {
    const QString text = QStringLiteral("DRIVER=QPSQL;SERVER=db.example.org;DATABASE=plans");
    EXPECT_EQ(ConnectionSettings::fromConnectionText(text).timeoutSeconds, ConnectionSettings::kDefaultTimeoutSeconds);
    const ConnectionSettings five = ConnectionSettings::fromConnectionText(text + QStringLiteral(";TIMEOUT=5"));
    EXPECT_EQ(five.timeoutSeconds, 5);
    EXPECT_EQ(ConnectionSettings::fromConnectionText(five.toConnectionText()).timeoutSeconds, 5);
    for (const char* bad : {"0", "-3", "2.5", "ten", "86401"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ConnectionSettings::fromConnectionText(text + QStringLiteral(";TIMEOUT=") + QLatin1String(bad)), DbError);
    }
}

}  // namespace
}  // namespace repository
