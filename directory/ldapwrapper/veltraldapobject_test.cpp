/*
 * Runs the directory access object against a running directory server and checks the HRESULTs, the
 * error numbers and the DN and values left behind. The time-out test starts a server of its own,
 * because it stops the server's process; the other directory tests use the current one. Failures
 * that a server does not produce on demand come from a fault plan that makes a named library
 * function fail or throw. The object carries state from call to call, so the order of steps inside
 * a test matters: a failed search has to leave the earlier entry readable, while an init or unbind
 * has to clear it.
 */
#include "ldapwrapper/veltraldapobject.h"

#include "ldapwrapper/directorysettings.h"
#include "ldapwrapper/testing/directoryserver.h"
#include "ldapwrapper/testing/owndirectoryserver.h"
#include "ldapwrapper/utf8converter.h"

#include "com/safearray.h"
#include "ldap/faultplan.h"
#include "win/registry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <stdexcept>

namespace ldapwrapper {
namespace {

using com::E_FAIL;
using com::S_FALSE;
using com::S_OK;
using testing::DirectoryServer;
using testing::OwnDirectoryServer;

const QString kPeople = QStringLiteral("ou=people,dc=veltra,dc=test");
const QString kAliceDn = QStringLiteral("uid=alice,ou=people,dc=veltra,dc=test");
const QString kJuergenDn = QStringLiteral("cn=J\u00fcrgen M\u00fcller,ou=people,dc=veltra,dc=test");
constexpr int16_t kChaseReferrals = 1;
constexpr int16_t kNoReferrals = 0;
constexpr int32_t kLdapReferral = 10;
// Given to the faults as their code, so reading 80 back as the error number ties the failure to
// the fault.
constexpr int32_t kLdapOther = 80;

// Switches a library fault on for its scope.
class LibraryFault {
public:
    // Fails makes the function report the code, which the object answers with S_FALSE; Throws
    // makes it raise, which the object answers with E_FAIL. The difference lets a test tell
    // whether the library was reached.
    enum Kind { Fails, Throws };
    LibraryFault(Kind kind, const char* function, int code) {
        if (kind == Fails)
            seftldap::FaultPlan::current().fail(QString::fromLatin1(function), code);
        else
            seftldap::FaultPlan::current().raise(QString::fromLatin1(function), code);
    }
    // clear() names no function, so the end of one fault also ends any other in scope; faults used
    // together should share one scope.
    ~LibraryFault() { seftldap::FaultPlan::current().clear(); }
    LibraryFault(const LibraryFault&) = delete;
    LibraryFault& operator=(const LibraryFault&) = delete;
};

class DirectoryObject : public ::testing::Test {
protected:
    const DirectoryServer& server = DirectoryServer::current();
    // The test framework builds a new fixture for each test, so each starts with an unconnected
    // object.
    com::Ptr<Veltra_LDAP_Object> object = com::makeObject<Veltra_LDAP_Object>();

    int32_t errorNumber() {
        // Not a code the library uses, so a getter that wrote nothing would show up in the
        // comparison.
        int32_t number = -12345;
        EXPECT_EQ(object->get_veltra_ldap_errno(&number), S_OK);
        return number;
    }
    // A failed ASSERT leaves only this helper; the calling test goes on to its next line.
    void connect(int16_t refChasing = kChaseReferrals) {
        ASSERT_EQ(object->veltra_ldap_init(server.host(), server.port(), refChasing), S_OK);
    }
    com::Hresult search(const QString& filter, const QString& base = kPeople, int32_t scope = seftldap::kScopeSubtree) {
        return object->veltra_ldap_search_s(base, scope, filter, nullptr, 0);
    }
    // Drops the HRESULT, so an empty text can mean a failure as well as no DN. Tests that need the
    // difference call the member directly.
    QString dn() {
        QString text;
        object->veltra_ldap_get_dn(&text);
        return text;
    }
    // A failed read gives an empty list. The upper bound is inclusive: two mail values have the
    // bounds 0 and 1, hence the <= in the loop.
    QStringList values(const QString& attribute) {
        com::Variant result;
        if (object->veltra_ldap_get_values(attribute, &result) != S_OK)
            return {};
        const com::SafeArray& array = result.toArray();
        EXPECT_EQ(array.lowerBound(), 0);
        QStringList texts;
        for (int32_t i = array.lowerBound(); i <= array.upperBound(); ++i)
            texts.append(array.at(i).toString());
        return texts;
    }
};

// One match is S_OK; none, several and a malformed filter are all S_FALSE and differ only in the
// error number. The fourth row replaces the kept entry, so the fifth has to leave bob's DN and not
// alice's.
TEST_F(DirectoryObject, SearchesKeepExactlyOneEntry) {
    connect();
    struct Case {
        const char* filter;
        com::Hresult result;
        int32_t number;
        QString dnAfter;
    };
    // Each row runs after the ones above it: a failed search keeps the entry found before.
    const Case cases[] = {
        {"(uid=alice)", S_OK, 0, kAliceDn},
        {"(uid=nobody)", S_FALSE, seftldap::kNoResultsReturned, kAliceDn},
        {"(sn=Twin)", S_FALSE, seftldap::kMoreResultsToReturn, kAliceDn},
        {"(uid=bob)", S_OK, 0, QStringLiteral("uid=bob,ou=people,dc=veltra,dc=test")},
        {"(uid=", S_FALSE, seftldap::kFilterError, QStringLiteral("uid=bob,ou=people,dc=veltra,dc=test")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(search(QString::fromUtf8(c.filter)), c.result);
        // Read before the DN, because veltra_ldap_get_dn can set the number itself when it fails.
        EXPECT_EQ(errorNumber(), c.number);
        EXPECT_EQ(dn(), c.dnAfter);
    }
    // The last search failed, so this shows that the kept entry still yields values and not just
    // its DN text.
    EXPECT_EQ(values(QStringLiteral("cn")), QStringList{QStringLiteral("Bob Twin")});
}

TEST_F(DirectoryObject, ScopesOutsideTheThreeSearchTheSubtree) {
    connect();
    // The three values that name no scope have to behave like the subtree scope at the end of the
    // list.
    for (const int32_t scope : {3, 7, -1, seftldap::kScopeSubtree}) {
        SCOPED_TRACE(scope);
        EXPECT_EQ(search(QStringLiteral("(uid=alice)"), server.base(), scope), S_OK);
        EXPECT_EQ(dn(), kAliceDn);
    }
    // The same base and filter find nothing one level down, so the hits above did need the whole
    // subtree.
    EXPECT_EQ(search(QStringLiteral("(uid=alice)"), server.base(), seftldap::kScopeOneLevel), S_FALSE);
    EXPECT_EQ(errorNumber(), seftldap::kNoResultsReturned);
}

TEST_F(DirectoryObject, NoDnBeforeAnySearchIsAFailure) {
    // Filled beforehand to show that a failing call clears the text instead of leaving it.
    QString text = QStringLiteral("left over");
    EXPECT_EQ(object->veltra_ldap_get_dn(&text), S_FALSE);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(errorNumber(), seftldap::kNoSuchObject);
}

TEST_F(DirectoryObject, ValuesOfTheFoundEntry) {
    // Filled beforehand as well, but for the opposite rule: a failing value read leaves the
    // caller's variant as it was.
    com::Variant untouched(QStringLiteral("untouched"));
    EXPECT_EQ(object->veltra_ldap_get_values(QStringLiteral("mail"), &untouched), S_FALSE);  // no entry yet
    EXPECT_EQ(errorNumber(), seftldap::kNoResultsReturned);

    connect();
    ASSERT_EQ(search(QStringLiteral("(uid=alice)")), S_OK);
    // The list comparison is ordered, so the two addresses have to arrive in this order.
    EXPECT_EQ(values(QStringLiteral("mail")),
              (QStringList{QStringLiteral("alice@veltra.test"), QStringLiteral("a.archer@veltra.test")}));
    EXPECT_EQ(values(QStringLiteral("title")), QStringList{QStringLiteral("Analyst")});
    // An attribute the entry lacks gives the same code as having no entry at all.
    EXPECT_EQ(object->veltra_ldap_get_values(QStringLiteral("telephoneNumber"), &untouched), S_FALSE);
    EXPECT_EQ(errorNumber(), seftldap::kNoResultsReturned);
    EXPECT_EQ(untouched.toString(), u"untouched");
}

TEST_F(DirectoryObject, NonAsciiDnAndValuesComeBackAsLdapsearchReadsThem) {
    connect();
    ASSERT_EQ(search(QStringLiteral("(uid=juergen)")), S_OK);
    EXPECT_EQ(dn(), kJuergenDn);
    const QString description = QStringLiteral("Gr\u00f6\u00dfe \u2713 \u6771\u4eac");
    EXPECT_EQ(values(QStringLiteral("description")), QStringList{description});
    // The searches above prove the way from the server to the caller; this one sends non-ASCII
    // text in the filter and so proves the other direction.
    ASSERT_EQ(search(QStringLiteral("(cn=J\u00fcrgen M\u00fcller)")), S_OK);
    EXPECT_EQ(dn(), kJuergenDn);

    // Reads the same entry with a separate client, so a conversion mistake made both when writing
    // and when reading through the object would still show.
    QProcess ldapsearch;
    // The parsing below goes line by line, so ldif-wrap=no is needed: a folded value would be
    // decoded only up to the fold.
    ldapsearch.start(QStringLiteral("ldapsearch"),
                     {QStringLiteral("-x"), QStringLiteral("-LLL"), QStringLiteral("-o"), QStringLiteral("ldif-wrap=no"),
                      QStringLiteral("-H"), QStringLiteral("ldap://%1:%2").arg(server.host()).arg(server.port()),
                      QStringLiteral("-b"), kPeople, QStringLiteral("(uid=juergen)"), QStringLiteral("dn"),
                      QStringLiteral("description")});
    ASSERT_TRUE(ldapsearch.waitForFinished(30000));
    QStringList decoded;
    for (const QByteArray& line : ldapsearch.readAllStandardOutput().split('\n')) {
        // LDIF puts two colons before a base64 value and one before a plain value. Non-ASCII text
        // is written in base64, so both the DN and the description take this form, and plain or
        // empty lines are skipped.
        const qsizetype colons = line.indexOf("::");
        if (colons > 0)
            decoded.append(QString::fromUtf8(QByteArray::fromBase64(line.mid(colons + 2).trimmed())));
    }
    EXPECT_EQ(decoded, (QStringList{kJuergenDn, description}));
}

TEST_F(DirectoryObject, Binds) {
    // Without a connection the call is refused and the number stays 0, so here S_FALSE comes
    // without a code to explain it.
    EXPECT_EQ(object->veltra_ldap_simple_bind_s(kAliceDn, QStringLiteral("alice-secret")), S_FALSE);  // not connected
    EXPECT_EQ(errorNumber(), 0);
    EXPECT_EQ(search(QStringLiteral("(uid=alice)")), S_FALSE);
    EXPECT_EQ(errorNumber(), 0);

    connect();
    EXPECT_EQ(object->veltra_ldap_simple_bind_s(kAliceDn, QStringLiteral("alice-secret")), S_OK);
    // A refused bind leaves the connection usable: the binds after it run on the same one.
    EXPECT_EQ(object->veltra_ldap_simple_bind_s(kAliceDn, QStringLiteral("wrong")), S_FALSE);
    EXPECT_EQ(errorNumber(), seftldap::kInvalidCredentials);
    // The password holds a non-ASCII letter, so this succeeds only if it is sent in the encoding
    // the server stored.
    EXPECT_EQ(object->veltra_ldap_simple_bind_s(kJuergenDn, QStringLiteral("k\u00e4se")), S_OK);
    EXPECT_EQ(object->veltra_ldap_simple_bind_s(QString(), QString()), S_OK);  // anonymous
}

// LDAP servers may answer a bind that has a DN but an empty password as anonymous and report
// success. A caller that checks passwords by binding would take that for a valid login, so the
// object refuses it itself.
TEST_F(DirectoryObject, ADnWithAnEmptyPasswordNeverReachesTheServer) {
    connect();
    // A raised fault would come back as E_FAIL, so S_FALSE below proves the call stopped before
    // the library.
    const LibraryFault fault(LibraryFault::Throws, "seft_ldap_simple_bind_s", kLdapOther);  // reaching the library would fail
    EXPECT_EQ(object->veltra_ldap_simple_bind_s(kAliceDn, QString()), S_FALSE);
    EXPECT_EQ(errorNumber(), seftldap::kUnwillingToPerform);
}

// `head`, a 0 character and `tail`.
QString withNul(const QString& head, const char* tail) {
    // The NUL is added as a QChar because a C string literal holding it would be cut there during
    // conversion.
    return head + QChar(u'\0') + QString::fromUtf8(tail);
}

// A C string ends at its first NUL, so "(uid=bob)", NUL, "(uid=alice)" would reach the library as
// "(uid=bob)" alone. In the same way a password with a tail would be cut to the right password and
// accepted.
TEST_F(DirectoryObject, TextsHoldingNulAreRefusedUnsent) {
    connect();
    ASSERT_EQ(search(QStringLiteral("(uid=alice)")), S_OK);
    const QString password = QStringLiteral("alice-secret");
    struct Case {
        const char* what;
        std::function<com::Hresult()> call;
    };
    // Each head is valid by itself, so a call that merely cut the text at the NUL would succeed
    // and be noticed.
    const Case cases[] = {
        {"filter", [&] { return search(withNul(QStringLiteral("(uid=bob)"), "(uid=alice)")); }},
        {"search base", [&] { return search(QStringLiteral("(uid=bob)"), withNul(kPeople, "x")); }},
        {"bind DN", [&] { return object->veltra_ldap_simple_bind_s(withNul(kAliceDn, "anything"), password); }},
        {"password", [&] { return object->veltra_ldap_simple_bind_s(kAliceDn, withNul(password, "anything")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // Reaching the library would fail differently.
            const LibraryFault bindFault(LibraryFault::Throws, "seft_ldap_simple_bind_s", kLdapOther);
            // Either fault would turn a call that gets through into E_FAIL with code 80; both are
            // in place because the cases mix binds and searches.
            const LibraryFault searchFault(LibraryFault::Throws, "seft_ldap_search_s", kLdapOther);
            EXPECT_EQ(c.call(), S_FALSE);
            EXPECT_EQ(errorNumber(), seftldap::kParamError);
        }
        // With the faults gone, a text cut at the NUL would now give S_OK.
        EXPECT_EQ(c.call(), S_FALSE);  // and against the server
        EXPECT_EQ(errorNumber(), seftldap::kParamError);
        // Both search cases name bob in their filter, so alice's DN shows that neither replaced
        // the kept entry.
        EXPECT_EQ(dn(), kAliceDn);
    }
}

TEST(DirectorySettings, TheTimeOutIsThirtySecondsUnlessSet) {
    const QString key = QString::fromUtf16(DirectorySettings::kKey);
    const QString name = QString::fromUtf16(DirectorySettings::kTimeoutValue);
    // Holds only while the value is absent, so tests that write it have to delete it again.
    EXPECT_EQ(DirectorySettings::timeoutSeconds(), 30);
    struct Case {
        win::RegValue value;
        int seconds;
    };
    // 3600 is the largest value accepted. Values outside the range fall back to 30 and are not cut
    // to the limit: 3601 gives 30, not 3600. 0xFFFFFFFF would be -1 as a signed number, and a
    // string is refused even when it reads as a number.
    for (const Case& c : {Case{win::RegValue::dword(5), 5}, Case{win::RegValue::dword(0), 30},
                          Case{win::RegValue::dword(3600), 3600}, Case{win::RegValue::dword(3601), 30},
                          Case{win::RegValue::dword(0x7FFFFFFF), 30}, Case{win::RegValue::dword(0xFFFFFFFF), 30},
                          Case{win::RegValue::string(QStringLiteral("5")), 30}}) {
        ASSERT_EQ(win::writeValue(win::HKEY_LOCAL_MACHINE, key, name, c.value), win::ERROR_SUCCESS);
        EXPECT_EQ(DirectorySettings::timeoutSeconds(), c.seconds);
    }
    // Left in place, the value would be picked up by the tests that run later.
    win::deleteValue(win::HKEY_LOCAL_MACHINE, key, name);
}

// Stops a process (SIGSTOP) for its scope; the constructor returns once every thread of it stands.
class StoppedProcess {
public:
    explicit StoppedProcess(pid_t process) : m_process(process) {
        if (m_process <= 0)  // 0 or -1 would signal whole process groups
            throw std::invalid_argument("no process to stop");
        // kill returns once the signal is sent, not once the process has stopped, hence the
        // polling below.
        if (::kill(m_process, SIGSTOP) != 0)
            throw std::runtime_error("the process cannot be stopped");
        QElapsedTimer waited;
        waited.start();
        while (!allThreadsStand()) {
            // The destructor does not run for an object whose constructor throws, so the process
            // is resumed here before the exception leaves.
            if (waited.elapsed() > kStopWithinMs) {
                ::kill(m_process, SIGCONT);
                throw std::runtime_error("the process did not stop");
            }
            QThread::msleep(kPollMs);
        }
    }
    ~StoppedProcess() { ::kill(m_process, SIGCONT); }
    // The destructor of a copy would resume the process while the original still counts on it
    // standing.
    StoppedProcess(const StoppedProcess&) = delete;
    StoppedProcess& operator=(const StoppedProcess&) = delete;

private:
    static constexpr qint64 kStopWithinMs = 5000;
    static constexpr unsigned long kPollMs = 10;

    // Every thread's state in /proc is "T" (stopped).
    bool allThreadsStand() const {
        const QDir tasks(QStringLiteral("/proc/%1/task").arg(m_process));
        const QStringList threads = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // No threads listed means the process is gone or cannot be read; without this check the
        // loop would find nothing wrong and answer true.
        if (threads.isEmpty())
            return false;
        for (const QString& thread : threads) {
            QFile stat(tasks.filePath(thread + QStringLiteral("/stat")));
            // A thread can end between the listing and this read. That counts as not stopped yet,
            // and the next poll lists the threads anew.
            if (!stat.open(QIODevice::ReadOnly))
                return false;
            const QByteArray line = stat.readAll();
            // The name stands in parentheses and may itself hold one, so the last is taken. In
            // "123 (a) b) T 1" it is at index 9, and 2 further on, past the space, stands the
            // state T.
            const qsizetype afterName = line.lastIndexOf(')');  // the state follows the name
            if (afterName < 0 || line.mid(afterName + 2, 1) != "T")
                return false;
        }
        return true;
    }

    pid_t m_process;
};

// A server of the test's own, stopped while the shared one serves the other tests, and a
// time-out of one second.
class StoppedDirectoryServer : public ::testing::Test {
protected:
    static constexpr uint32_t kTimeoutSeconds = 1;
    // Well above the one-second time-out, to allow for a slow machine, yet below the default of 30
    // seconds, so a time-out setting that was ignored fails the test.
    static constexpr qint64 kAnswerWithinMs = 10000;

    // The object member already exists at this point, so the setting takes effect only if it is
    // read after construction.
    void SetUp() override {
        ASSERT_EQ(win::writeDword(win::HKEY_LOCAL_MACHINE, key, name, kTimeoutSeconds), win::ERROR_SUCCESS);
        own.emplace();
        serverProcess = own->processId();
        ASSERT_GT(serverProcess, 0);
    }
    // Runs even when an ASSERT in SetUp has failed, so the one-second setting does not reach other
    // tests.
    void TearDown() override { win::deleteValue(win::HKEY_LOCAL_MACHINE, key, name); }

    // Returns the bind's result. The init is expected to succeed even with the server stopped,
    // since the waiting starts with the bind.
    com::Hresult connectAndBind(Veltra_LDAP_Object& object) {
        const DirectoryServer& server = own->server();
        EXPECT_EQ(object.veltra_ldap_init(server.host(), server.port(), kChaseReferrals), S_OK);
        return object.veltra_ldap_simple_bind_s(kAliceDn, QStringLiteral("alice-secret"));
    }
    static int32_t errorNumberOf(Veltra_LDAP_Object& object) {
        int32_t number = -12345;
        EXPECT_EQ(object.get_veltra_ldap_errno(&number), S_OK);
        return number;
    }

    const QString key = QString::fromUtf16(DirectorySettings::kKey);
    const QString name = QString::fromUtf16(DirectorySettings::kTimeoutValue);
    // Declared before the object, so the object is destroyed first and releases its connection
    // while the server still exists.
    std::optional<OwnDirectoryServer> own;
    pid_t serverProcess = 0;
    com::Ptr<Veltra_LDAP_Object> object = com::makeObject<Veltra_LDAP_Object>();
};

TEST_F(StoppedDirectoryServer, SearchesAndBindsTimeOut) {
    ASSERT_EQ(connectAndBind(*object), S_OK);
    EXPECT_TRUE(seftldap::seft_ldap_option_is_on(object->connection(), seftldap::kOptionTimeLimit));
    ASSERT_EQ(object->veltra_ldap_search_s(kPeople, seftldap::kScopeSubtree, QStringLiteral("(uid=alice)"), nullptr, 0),
              S_OK);
    {
        // Lives to the end of the block; the search after the block needs the server running
        // again.
        const StoppedProcess stopped(serverProcess);
        QElapsedTimer waited;
        waited.start();
        EXPECT_EQ(object->veltra_ldap_search_s(kPeople, seftldap::kScopeSubtree, QStringLiteral("(uid=bob)"), nullptr, 0),
                  S_FALSE);
        EXPECT_LT(waited.elapsed(), kAnswerWithinMs);
        EXPECT_EQ(errorNumberOf(*object), seftldap::kTimeout);
        QString text;
        EXPECT_EQ(object->veltra_ldap_err2string(seftldap::kTimeout, &text), S_OK);
        EXPECT_EQ(text, u"The directory server did not answer in time");
        QString found;
        // A search that timed out keeps the earlier entry, like any other failed search.
        EXPECT_EQ(object->veltra_ldap_get_dn(&found), S_OK);
        EXPECT_EQ(found, kAliceDn);

        const com::Ptr<Veltra_LDAP_Object> another = com::makeObject<Veltra_LDAP_Object>();
        waited.restart();
        // The kernel completes connections to a listening socket even while its process is
        // stopped, so it is the answer to the bind that does not come.
        EXPECT_EQ(connectAndBind(*another), S_FALSE);
        EXPECT_LT(waited.elapsed(), kAnswerWithinMs);
        EXPECT_EQ(errorNumberOf(*another), seftldap::kTimeout);

        // Over TLS the handshake waits for the server as well.
        const com::Ptr<Veltra_LDAP_Object> secure = com::makeObject<Veltra_LDAP_Object>();
        int32_t reason = 0;
        // The key ring is loaded from a local file, so this succeeds with the server stopped; it
        // comes before the init that uses it.
        ASSERT_EQ(secure->veltra_ldap_ssl_client_init(own->server().value("LDAP_CA_FILE"), QString(), 0, &reason), S_OK);
        // Succeeds because the handshake is left to the bind.
        ASSERT_EQ(secure->veltra_ldap_ssl_init(own->server().host(), own->server().tlsPort(), QString(), kChaseReferrals),
                  S_OK);
        waited.restart();
        EXPECT_EQ(secure->veltra_ldap_simple_bind_s(kAliceDn, QStringLiteral("alice-secret")), S_FALSE);
        EXPECT_LT(waited.elapsed(), kAnswerWithinMs);
        EXPECT_EQ(errorNumberOf(*secure), seftldap::kTimeout);
    }
    // The server answers again: the connection still serves.
    EXPECT_EQ(object->veltra_ldap_search_s(kPeople, seftldap::kScopeSubtree, QStringLiteral("(uid=bob)"), nullptr, 0),
              S_OK);
}

TEST_F(DirectoryObject, ReferralsAreChasedOnlyWhenAsked) {
    const QString moved = QStringLiteral("ou=moved,dc=veltra,dc=test");
    // Both connects use the same object, and the second replaces the first connection, so the
    // referral option has to be set anew each time.
    connect(kChaseReferrals);
    EXPECT_TRUE(seftldap::seft_ldap_option_is_on(object->connection(), seftldap::kOptionReferrals));
    EXPECT_TRUE(seftldap::seft_ldap_option_is_on(object->connection(), seftldap::kOptionRecorded));
    // The base lies under ou=moved, but the DN found lies under ou=archive, so the referral was
    // really followed.
    EXPECT_EQ(search(QStringLiteral("(uid=carol)"), moved), S_OK);
    EXPECT_EQ(dn(), u"uid=carol,ou=archive,dc=veltra,dc=test");

    connect(kNoReferrals);
    EXPECT_FALSE(seftldap::seft_ldap_option_is_on(object->connection(), seftldap::kOptionReferrals));
    // With chasing off, the referral itself comes back as the result, code 10, and no entry is
    // kept from it.
    EXPECT_EQ(search(QStringLiteral("(uid=carol)"), moved), S_FALSE);
    EXPECT_EQ(errorNumber(), kLdapReferral);
}

TEST_F(DirectoryObject, ErrorTextsAreTheLibrarysAndStayValid) {
    // The unusable address leaves a number other than 0, so a text lookup that overwrote the
    // number would be seen at the end.
    object->veltra_ldap_init(QStringLiteral("["), server.port(), 0);
    const int32_t before = errorNumber();
    struct Case {
        int32_t code;
        const char* text;
    };
    for (const Case& c : {Case{94, "No results returned"}, Case{95, "More results to return"},
                          Case{49, "Invalid credentials"}, Case{0, "Success"},
                          Case{seftldap::kParamError, "Bad parameter to an ldap routine"},
                          Case{seftldap::kServerDown, "Can't contact LDAP server"}}) {
        QString text;
        EXPECT_EQ(object->veltra_ldap_err2string(c.code, &text), S_OK);
        EXPECT_EQ(text, QString::fromUtf8(c.text));
    }
    EXPECT_EQ(errorNumber(), before);
}

TEST_F(DirectoryObject, AnAddressThatCannotBeUsedIsAFailure) {
    // The bracket opens an IPv6 address that is not closed, so the host cannot be used. This fails
    // in the init, unlike an unreachable server, which shows only at the bind.
    EXPECT_EQ(object->veltra_ldap_init(QStringLiteral("["), server.port(), kChaseReferrals), S_FALSE);
    EXPECT_NE(errorNumber(), 0);
    EXPECT_FALSE(object->isConnected());
}

TEST_F(DirectoryObject, UnbindAndASecondInitReleaseEverything) {
    // Unbinding without a connection is a success, so callers may do it at any time and repeat it.
    EXPECT_EQ(object->veltra_ldap_unbind(), S_OK);  // a new object
    EXPECT_EQ(object->veltra_ldap_unbind(), S_OK);
    connect();
    ASSERT_EQ(search(QStringLiteral("(uid=alice)")), S_OK);
    connect();  // unbinds first
    // The second init also drops the entry and DN of the first connection, so a caller cannot read
    // results from a session that has ended.
    EXPECT_EQ(dn(), QString());
    ASSERT_EQ(search(QStringLiteral("(uid=alice)")), S_OK);
    EXPECT_EQ(object->veltra_ldap_unbind(), S_OK);
    EXPECT_EQ(object->veltra_ldap_unbind(), S_OK);
    EXPECT_FALSE(object->isConnected());
    // A null out pointer is a caller's mistake and gets a failure code of its own, checked here on
    // an unconnected object.
    EXPECT_EQ(object->veltra_ldap_get_dn(nullptr), com::E_POINTER);
    EXPECT_EQ(dn(), QString());
}

TEST_F(DirectoryObject, ServerDownIsTheLibrarysCode) {
    ASSERT_EQ(object->veltra_ldap_init(server.host(), 1, kChaseReferrals), S_OK);  // nothing listens on port 1
    // The first call that needs the server, so the unreachable port shows here and not in the
    // init.
    EXPECT_EQ(object->veltra_ldap_simple_bind_s(kAliceDn, QStringLiteral("alice-secret")), S_FALSE);
    EXPECT_EQ(errorNumber(), seftldap::kServerDown);
}

TEST_F(DirectoryObject, LibraryFailures) {
    connect();
    ASSERT_EQ(search(QStringLiteral("(uid=alice)")), S_OK);
    {
        const LibraryFault fault(LibraryFault::Throws, "seft_ldap_search_s", kLdapOther);
        // Even a raised failure during a search keeps the connection and the earlier entry; only
        // the result changes from S_FALSE to E_FAIL.
        EXPECT_EQ(search(QStringLiteral("(uid=bob)")), E_FAIL);
        EXPECT_EQ(errorNumber(), kLdapOther);
        EXPECT_EQ(dn(), kAliceDn);
        EXPECT_TRUE(object->isConnected());
    }
    {
        // The search reads the DN as part of its work, so a DN that cannot be read makes the whole
        // search fail although the entry was found.
        const LibraryFault fault(LibraryFault::Fails, "seft_ldap_get_dn", kLdapOther);
        EXPECT_EQ(search(QStringLiteral("(uid=bob)")), S_FALSE);
        EXPECT_EQ(errorNumber(), kLdapOther);
        EXPECT_EQ(dn(), kAliceDn);  // the earlier DN text stays
    }
    {
        // The option is set after the connection is opened, so a failure here has to release the
        // new connection. The object was connected before this block, so the earlier connection
        // has to be gone too.
        const LibraryFault fault(LibraryFault::Fails, "seft_ldap_set_option", 89);
        EXPECT_EQ(object->veltra_ldap_init(server.host(), server.port(), kChaseReferrals), S_FALSE);
        EXPECT_EQ(errorNumber(), 89);
        EXPECT_FALSE(object->isConnected());
    }
    // Covers a throw from opening the connection and one from setting it up; neither may leave a
    // half-prepared connection behind.
    for (const char* init : {"seft_ldap_init", "seft_ldap_set_option"}) {
        SCOPED_TRACE(init);
        const LibraryFault fault(LibraryFault::Throws, init, kLdapOther);
        EXPECT_EQ(object->veltra_ldap_init(server.host(), server.port(), kChaseReferrals), E_FAIL);
        EXPECT_EQ(errorNumber(), kLdapOther);
        EXPECT_FALSE(object->isConnected());
    }
    {
        const LibraryFault fault(LibraryFault::Throws, "seft_ldap_ssl_client_init", kLdapOther);
        int32_t reason = -1;
        EXPECT_EQ(object->veltra_ldap_ssl_client_init(server.value("LDAP_CA_FILE"), QString(), 0, &reason), E_FAIL);
        // The loop above left 80, so the 0 shows that a throw from the key ring call is reported
        // through E_FAIL alone.
        EXPECT_EQ(errorNumber(), 0);
    }
}

class DirectoryObjectOverTls : public DirectoryObject {
protected:
    // The key ring has to be loaded first. The returned result is the bind's, and since the
    // handshake happens there, a refused certificate shows in it and not in the init.
    com::Hresult connectOverTls() {
        const com::Hresult hr = object->veltra_ldap_ssl_init(server.host(), server.tlsPort(), QString(), kChaseReferrals);
        EXPECT_EQ(hr, S_OK);
        return object->veltra_ldap_simple_bind_s(kAliceDn, QStringLiteral("alice-secret"));
    }
    com::Hresult keyring(const QString& file, const QString& password = QString()) {
        // Starts at -1, so the comparison with 0 proves that the call wrote it; the tests expect 0
        // for refused key rings as well.
        int32_t reason = -1;
        const com::Hresult hr = object->veltra_ldap_ssl_client_init(file, password, 10, &reason);
        EXPECT_EQ(reason, 0);
        return hr;
    }
};

TEST_F(DirectoryObjectOverTls, ThePemAuthorityOfTheServerIsTrusted) {
    ASSERT_EQ(keyring(server.value("LDAP_CA_FILE")), S_OK);
    EXPECT_EQ(connectOverTls(), S_OK);
    EXPECT_EQ(search(QStringLiteral("(uid=alice)")), S_OK);
    EXPECT_EQ(dn(), kAliceDn);
}

TEST_F(DirectoryObjectOverTls, AServerCertificateOfAnotherAuthorityIsRefused) {
    // Loading the other authority succeeds, as the file itself is in order; only the handshake
    // finds that it did not sign the server's certificate.
    ASSERT_EQ(keyring(server.value("LDAP_OTHER_CA_FILE")), S_OK);
    EXPECT_EQ(connectOverTls(), S_FALSE);
    // A failed handshake has no code of its own here: it reads the same as a server that cannot be
    // reached.
    EXPECT_EQ(errorNumber(), seftldap::kServerDown);
}

TEST_F(DirectoryObjectOverTls, APkcs12KeyRingOpensOnlyWithItsPassword) {
    const QString p12 = server.value("LDAP_KEYRING_P12");
    // The error number separates a wrong password from a file that cannot be opened, and neither
    // failure stops a later load on the same object from succeeding.
    EXPECT_EQ(keyring(p12, QStringLiteral("not the password")), S_FALSE);
    EXPECT_EQ(errorNumber(), seftldap::kInvalidCredentials);
    EXPECT_EQ(keyring(QStringLiteral("/nonexistent/keyring.p12")), S_FALSE);
    EXPECT_EQ(errorNumber(), seftldap::kParamError);
    ASSERT_EQ(keyring(p12, server.value("LDAP_KEYRING_PASSWORD")), S_OK);
    EXPECT_EQ(connectOverTls(), S_OK);
}

TEST(Utf8Converter, BothWays) {
    const Utf8Converter converter(QStringLiteral("J\u00fcrgen"));
    EXPECT_EQ(QByteArray(converter.ToUtf8()), QByteArray("J\xc3\xbcrgen"));
    // Counts bytes, not characters: the u with umlaut takes two bytes, so six characters make 7.
    EXPECT_EQ(converter.size(), 7);
    EXPECT_EQ(QByteArray(Utf8Converter(QString()).ToUtf8()), QByteArray());
    QString wide;
    // Counts characters in this direction: the same 7 bytes give 6.
    EXPECT_EQ(Utf8Converter::ToWide("J\xc3\xbcrgen", wide), 6);
    EXPECT_EQ(wide, u"J\u00fcrgen");
    EXPECT_EQ(Utf8Converter::ToWide(nullptr, wide), -1);
    // The string still held the text converted above, so a null input has to reset it and not just
    // answer -1.
    EXPECT_TRUE(wide.isNull());
}

}  // namespace
}  // namespace ldapwrapper
