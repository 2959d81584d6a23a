/*
 * Checks the mail text functions against exact expected bytes: header values and encoded words,
 * mailbox text, plain addresses, and the layout of a composed message. The cases are independent
 * and share no state. The message test splits the result at the first blank line, looks for
 * headers in the part before it and decodes the part after it.
 */
#include "mail/mailtext.h"

#include <gtest/gtest.h>

namespace mail {
namespace {

TEST(MailText, HeaderValuesCannotStartHeaders) {
    EXPECT_EQ(headerValue("Sample\r\nBcc: victim@example.org"), "SampleBcc: victim@example.org");
    EXPECT_EQ(headerValue("tab\there\x01"), "tabhere");
    EXPECT_EQ(encodedWords("plain subject"), "plain subject");
    EXPECT_EQ(encodedWords("Änderung"), "=?UTF-8?B?" + QString("Änderung").toUtf8().toBase64() + "?=");
    // Long texts become several words, each of whole characters.
    const QByteArray words = encodedWords(QString(40, QChar(0x00e9)));
    // 40 characters of two UTF-8 bytes each are 80 bytes, or 108 base64 characters, more than the
    // 75 that RFC 2047 allows one encoded word.
    EXPECT_EQ(words.count("=?UTF-8?B?"), 2);
    EXPECT_EQ(mailboxText({"Desk \"A\"", "a@example.org"}), "\"Desk \\\"A\\\"\" <a@example.org>");
    EXPECT_EQ(mailboxText({"", "a@example.org"}), "<a@example.org>");
    EXPECT_TRUE(mailboxText({"Jürgen\r\nX: y", "j@example.org"}).startsWith("=?UTF-8?B?"));
}

TEST(MailText, PlainAddresses) {
    const struct {
        const char* address;
        bool plain;
    } cases[] = {
        {"a@example.org", true}, {"a.b+c@example.org", true}, {"", false},          {"@example.org", false},
        {"a@", false},           {"a@b@c", false},            {"a b@x.org", false}, {"a@x.org>\r\nRCPT", false},
        {"<a@x.org>", false},    {"a,b@x.org", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isPlainAddress(QString::fromUtf8(c.address)), c.plain) << c.address;
}

TEST(MailText, MessageLayout) {
    const MailContent content{{"Desk", "desk@example.org"},
                              {{"Ann", "ann@example.org"}, {"", "bob@example.org"}},
                              "Change\nof REQ1",
                              "line one\nline two\r\n"};
    const QByteArray message =
        composeMessage(content, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC), "id-1@example.org");
    // The cut drops the CR LF of the last header, so a check below that ends in CR LF also needs
    // another header to follow.
    const QByteArray head = message.left(message.indexOf("\r\n\r\n"));
    EXPECT_TRUE(head.contains("From: \"Desk\" <desk@example.org>\r\n"));
    EXPECT_TRUE(head.contains("To: \"Ann\" <ann@example.org>,\r\n <bob@example.org>\r\n"));
    EXPECT_TRUE(head.contains("Subject: Changeof REQ1\r\n"));
    // Matched in two pieces, which leaves the weekday between them open.
    EXPECT_TRUE(head.contains("Date: ") && head.contains("02 Jan 2026 03:04:05 +0000\r\n")) << head.toStdString();
    EXPECT_TRUE(head.contains("Message-ID: <id-1@example.org>\r\n"));
    EXPECT_TRUE(head.contains("Content-Type: text/plain; charset=UTF-8\r\n"));
    EXPECT_FALSE(message.contains("\n\n"));
    // Skips the 4 bytes of the blank line and joins the base64 lines. A bare LF in the body comes
    // out as CR LF, and an existing CR LF is not doubled.
    EXPECT_EQ(QByteArray::fromBase64(message.mid(message.indexOf("\r\n\r\n") + 4).replace("\r\n", "")),
              "line one\r\nline two\r\n");
}

}  // namespace
}  // namespace mail
