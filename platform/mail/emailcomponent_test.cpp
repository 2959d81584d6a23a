/*
 * Drives the mail component by property and method names against an SMTP sink, then checks what
 * the sink received and which errors were raised. A test builds a component with smtpComponent,
 * delivers with send and wraps calls that should raise in failureOf. Mails are looked up by
 * recipient, so the recipients looked up are made with uniqueAddress.
 */
#include "mail/emailcomponent.h"
#include "mail/mapiprofiles.h"
#include "mail/testing/smtpsink.h"

#include "com/error.h"
#include "win/registry.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace mail {
namespace {

using testing::RefusalRule;
using testing::SmtpSink;
using testing::uniqueAddress;

// googletest makes a new fixture for each test, so every test has its own sink object and sender
// address.
class EmailComponentTest : public ::testing::Test {
protected:
    // A failed assertion in SetUp skips the test body, so a missing sink shows up as this one
    // message.
    void SetUp() override { ASSERT_TRUE(sink.available()) << "the smtp test fixture is not running"; }

    // Set up as the notification processor does, late-bound.
    com::Ptr<EMail> smtpComponent(const QString& server) {
        auto component = com::makeObject<EMail>();
        // The component hands out its own logon and user objects, so setting properties on them
        // configures the component itself.
        auto logon = com::getProperty(*component, "SendLogon").toObject();
        com::letProperty(*logon, "HostName", com::Variant(server));
        com::letProperty(*logon, "Transport", com::Variant("SMTP"));
        auto user = com::getProperty(*component, "User").toObject();
        com::letProperty(*user, "Address", com::Variant(sender));
        com::letProperty(*user, "RealName", com::Variant("Change Desk"));
        com::letProperty(*user, "Transport", com::Variant("SMTP"));
        return component;
    }
    // The outbound mail after its Deliver.
    static com::Ptr<com::Dispatchable> send(EMail& component, const QStringList& to, const QString& subject,
                                            const QString& body) {
        auto outbound = com::callMethod(component, "NewOutbound").toObject();
        auto message = com::getProperty(*outbound, "Message").toObject();
        auto list = com::getProperty(*message, "ToList").toObject();
        // The first argument is the kind, which add ignores. The display name is the part before
        // the '@'.
        for (const QString& address : to)
            com::callMethod(*list, "Add", QString(), address, address.section('@', 0, 0));
        com::letProperty(*message, "Subject", com::Variant(subject));
        com::letProperty(*message, "Body", com::Variant(body));
        // When Deliver raises, nothing is returned, so a test that reads Refused needs at least
        // one accepted recipient.
        com::callMethod(*outbound, "Deliver");
        return outbound;
    }
    // Gives the text of a com::Error, or an empty string when the call did not raise. Other
    // exceptions pass through and fail the test.
    static QString failureOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const com::Error& e) {
            return e.description();
        }
        return {};
    }

    SmtpSink sink;
    QString sender = uniqueAddress("desk");
};

TEST_F(EmailComponentTest, DeliversOneMailToAllRecipients) {
    const QString ann = uniqueAddress("ann"), bob = uniqueAddress("bob");
    const auto component = smtpComponent(sink.server());
    send(*component, {ann, bob}, "Änderung an REQ1", "Zeile eins\r\nZeile zwei");
    const auto mails = sink.messagesTo(ann);
    // An assertion rather than an expectation, because the lines below index the first mail.
    ASSERT_EQ(mails.size(), 1u);
    // Both recipients share one envelope, in the order they were added.
    EXPECT_EQ(mails[0].envelopeTo, QStringList({ann, bob}));
    EXPECT_EQ(mails[0].envelopeFrom, sender);
    EXPECT_TRUE(mails[0].headers.value("from").startsWith("\"Change Desk\" <" + sender.toUtf8()));
    // The subject is 17 bytes in UTF-8, below the 45 that encodedWords puts in one word, so a
    // single unfolded word is expected.
    EXPECT_EQ(mails[0].headers.value("subject"), "=?UTF-8?B?" + QString("Änderung an REQ1").toUtf8().toBase64() + "?=");
    EXPECT_EQ(mails[0].body, "Zeile eins\r\nZeile zwei");
    EXPECT_EQ(sink.messagesTo(bob).size(), 1u);
}

TEST_F(EmailComponentTest, RefusalsAndBadSettingsRaise) {
    const QString refused = uniqueAddress("refused"), blocked = uniqueAddress("blocked");
    const RefusalRule rcpt("rcpt", refused), data("data", blocked);
    const auto component = smtpComponent(sink.server());
    const auto badHost = smtpComponent("127.0.0.1/evil");
    const auto closedPort = smtpComponent("127.0.0.1:1");
    // Each row has a component, its recipients and a piece of the expected error text. An empty
    // piece matches any text, so that row only checks that something was raised; "onnect" matches
    // with either case of the first letter. The component pointers are borrowed from the variables
    // above.
    const struct {
        EMail* component;
        QStringList to;
        const char* expected;
    } cases[] = {
        {component.get(), {refused}, "550"},
        {component.get(), {blocked}, ""},
        {component.get(), {}, "no recipients"},
        {component.get(), {"bad address@example.test"}, "not valid"},
        {badHost.get(), {uniqueAddress("x")}, "not a host name"},
        {closedPort.get(), {uniqueAddress("x")}, "onnect"},
    };
    for (const auto& c : cases) {
        const QString text = failureOf([&] { send(*c.component, c.to, "s", "b"); });
        EXPECT_FALSE(text.isEmpty()) << c.expected;
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.expected))) << c.expected << ": " << text.toStdString();
    }
    // The error alone would not show that the message was not stored.
    EXPECT_TRUE(sink.messagesTo(blocked).empty());
}

// An address with a line break and one the server refuses are left out; the others get the mail.
TEST_F(EmailComponentTest, RefusedRecipientsAreLeftOutAndTheOthersGetTheMail) {
    const QString ann = uniqueAddress("ann"), bob = uniqueAddress("bob"), refused = uniqueAddress("refused");
    // Written into a header, the line break would start a Bcc line of its own. isPlainAddress
    // refuses the address for its control characters and also for its second '@'.
    const QString broken = QStringLiteral("carol@example.test\r\nBcc: eve@example.test");
    const RefusalRule rcpt("rcpt", refused);
    const auto component = smtpComponent(sink.server());
    const auto outbound = send(*component, {ann, broken, refused, bob}, "s", "b");
    const auto mails = sink.messagesTo(ann);
    ASSERT_EQ(mails.size(), 1u);
    // The two refused addresses are gone and the others keep their order.
    EXPECT_EQ(mails[0].envelopeTo, QStringList({ann, bob}));
    EXPECT_FALSE(mails[0].headers.value("to").contains("carol")) << mails[0].headers.value("to").toStdString();
    EXPECT_FALSE(mails[0].headers.contains("bcc"));

    const auto refusals = com::getProperty(*outbound, "Refused").toObject();
    ASSERT_EQ(com::getProperty(*refusals, "Count").toLong(), 2);
    // Refusals are numbered from 1.
    const auto refusal = [&](int32_t i) {
        return std::pair{com::callMethod(*refusals, "Address", i).toString(), com::callMethod(*refusals, "Reason", i).toString()};
    };
    // The record keeps the address with its line break, while the reason below must not contain
    // one.
    EXPECT_EQ(refusal(1).first, broken);
    EXPECT_TRUE(refusal(1).second.contains("not valid")) << refusal(1).second.toStdString();
    EXPECT_FALSE(refusal(1).second.contains(u'\n'));
    EXPECT_EQ(refusal(2).first, refused);
    EXPECT_TRUE(refusal(2).second.startsWith("550")) << refusal(2).second.toStdString();
    // There are two refusals, so 3 is just past the end.
    EXPECT_THROW(refusal(3), com::Error);
}

// A server that takes the message and never answers holds the delivery for the configured wait only.
TEST_F(EmailComponentTest, AStalledServerEndsTheDeliveryAfterTheWait) {
    const QString stalled = uniqueAddress("stalled");
    const RefusalRule stall("stall", stalled);
    const auto component = smtpComponent(sink.server());
    EXPECT_EQ(com::getProperty(*component, "ResponseWait").toLong(), EMail::kDefaultResponseWait);
    // Replaces the default of 60 seconds, which would make the test slow.
    com::letProperty(*component, "ResponseWait", com::Variant(int32_t(2)));
    QElapsedTimer timer;
    timer.start();
    const QString text = failureOf([&] { send(*component, {stalled}, "s", "b"); });
    // The upper bound leaves room for a slow machine yet stays far below the default wait, so a
    // delivery that ignored the setting would fail. The lower bound shows that it did wait, with
    // 100 ms of slack for timers.
    EXPECT_LT(timer.elapsed(), 20'000);
    EXPECT_GE(timer.elapsed(), 1'900);
    EXPECT_TRUE(text.contains("within 2 s")) << text.toStdString();

    // Refused while the settings are checked, before any connection.
    com::letProperty(*component, "ResponseWait", com::Variant(int32_t(0)));
    EXPECT_TRUE(failureOf([&] { send(*component, {uniqueAddress("x")}, "s", "b"); }).contains("at least one second"));
}

TEST_F(EmailComponentTest, MapiProfilesMapToSmtpSettings) {
    const QString key = mapiProfilesKey() + QStringLiteral("\\Office");
    win::writeString(win::HKEY_CURRENT_USER, key, "SmtpServer", sink.server());
    win::writeString(win::HKEY_CURRENT_USER, key, "SmtpAddress", sender);
    // A profile without SMTP values: it is listed by name but maps to no route.
    win::writeString(win::HKEY_CURRENT_USER, mapiProfilesKey() + QStringLiteral("\\Unmapped"), "Other", "x");
    EXPECT_EQ(mapiProfileNames(), QStringList({"Office", "Unmapped"}));

    const QString ann = uniqueAddress("ann");
    // No logon transport is set, which is what makes routeOf turn to the profile.
    auto component = com::makeObject<EMail>();
    com::letProperty(*component, "MAPIProfile", com::Variant("Office"));
    send(*component, {ann}, "via profile", "b");
    ASSERT_EQ(sink.messagesTo(ann).size(), 1u);
    EXPECT_EQ(sink.messagesTo(ann)[0].envelopeFrom, sender);

    // The same component is used again, since the profile is read at each delivery.
    com::letProperty(*component, "MAPIProfile", com::Variant("Unmapped"));
    // The quoted name ties the error to the missing mapping and not to a failed transfer.
    EXPECT_TRUE(failureOf([&] { send(*component, {ann}, "s", "b"); }).contains("\"Unmapped\""));
}

}  // namespace
}  // namespace mail
