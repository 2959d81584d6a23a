/*
 * Sends one finished message through a single blocking libcurl transfer. While curl runs, it calls
 * back into two objects on the caller's stack: one feeds it the message bytes, the other watches
 * the protocol trace and collects the refused recipients. Afterwards curl's result and the number
 * of refusals together decide between returning the refusals and raising an error.
 */
#include "mail/smtpdelivery.h"

#include "com/error.h"

#include <QRegularExpression>

#include <curl/curl.h>

#include <cstring>
#include <memory>

namespace mail {

namespace {

// Borrows the message, which must outlive the transfer; position counts the bytes already handed
// to curl.
struct Upload {
    const QByteArray* bytes;
    qsizetype position = 0;
};

// Copies as much as fits into curl's buffer and moves on. Once everything is handed over it
// returns 0, which curl takes as the end of the message.
size_t readUpload(char* buffer, size_t size, size_t count, void* data) {
    auto* upload = static_cast<Upload*>(data);
    const size_t room = size * count;
    const size_t left = static_cast<size_t>(upload->bytes->size() - upload->position);
    const size_t n = std::min(room, left);
    std::memcpy(buffer, upload->bytes->constData() + upload->position, n);
    upload->position += static_cast<qsizetype>(n);
    return n;
}

[[noreturn]] void raiseDelivery(const QString& text) {
    throw com::Error(com::objectError(0x201), QStringLiteral("Sefton.EMail.Deliver"), text);
}

// Held as a function's static, so the library is set up once, on the first delivery, even when
// several threads deliver at the same time.
struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

constexpr long kConnectSeconds = 30;
constexpr long kTransferSeconds = 300;

// The server's answer to each RCPT command, read from curl's protocol trace: curl sends them
// one at a time and waits for each answer, so an answer belongs to the last RCPT sent.
struct RecipientAnswers {
    QByteArray pending;  // the address of the RCPT awaiting its answer
    std::vector<RecipientRefusal> refused;

    static int trace(CURL*, curl_infotype type, char* data, size_t size, void* self) {
        auto* answers = static_cast<RecipientAnswers*>(self);
        const QByteArray text(data, qsizetype(size));
        if (type == CURLINFO_HEADER_OUT) {
            // Any other command ends the wait as well, so answers to MAIL or DATA are not taken
            // for a recipient's.
            answers->pending.clear();
            // The prefix is 9 characters long: in "RCPT TO:<a@b>" the ">" is at 12, so 3
            // characters from 9 on give "a@b".
            if (text.startsWith("RCPT TO:<"))
                answers->pending = text.mid(9, text.indexOf('>') - 9);
        } else if (type == CURLINFO_HEADER_IN && !answers->pending.isEmpty()) {
            for (const QByteArray& line : text.split('\n')) {
                const QByteArray reply = line.trimmed();
                // "550-No such" announces further lines and is passed over; "550 No such user" or
                // a bare "550" is the final line that counts.
                if (reply.size() < 3 || (reply.size() > 3 && reply.at(3) == '-'))
                    continue;  // an empty or a continued line
                // 4xx is a temporary and 5xx a permanent refusal; both are reported with the
                // server's full line as the reason.
                if (reply.at(0) == '4' || reply.at(0) == '5')
                    answers->refused.push_back({QString::fromUtf8(answers->pending), QString::fromUtf8(reply)});
                answers->pending.clear();
                break;
            }
        }
        return 0;
    }
};

}  // namespace

bool SmtpServer::parse(const QString& text, SmtpServer& server) {
    static const QRegularExpression form(QStringLiteral("^([A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?)(?::(\\d{1,5}))?$"));
    const auto match = form.match(text.trimmed());
    if (!match.hasMatch())
        return false;
    server.host = match.captured(1);
    server.port = match.captured(2).isEmpty() ? 25 : match.captured(2).toInt();
    // The pattern lets through up to five digits, so 0 and 99999 are turned down only here. The
    // server is already filled in by then; use it only when the result is true.
    return server.port > 0 && server.port < 65536;
}

std::vector<RecipientRefusal> deliverSmtp(const SmtpServer& server, const QString& from, const QStringList& recipients,
                                          const QByteArray& message, std::chrono::seconds responseWait) {
    static const CurlGlobal global;
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        raiseDelivery(QStringLiteral("The mail transfer could not be started."));
    curl_slist* list = nullptr;
    // curl_slist_append copies the string, so the temporary may go at once.
    for (const QString& recipient : recipients)
        list = curl_slist_append(list, ("<" + recipient.toUtf8() + ">").constData());
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> rcpt(list, &curl_slist_free_all);

    const QByteArray url = "smtp://" + server.host.toUtf8() + ":" + QByteArray::number(server.port);
    const QByteArray sender = "<" + from.toUtf8() + ">";
    Upload upload{&message};
    RecipientAnswers answers;
    char error[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp");
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, sender.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
    // Without this curl gives up at the first refused recipient instead of sending to the rest.
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT_ALLLOWFAILS, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &RecipientAnswers::trace);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &answers);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);  // feeds the trace; nothing is printed
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &readUpload);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    // TRY goes on without encryption when the server offers no STARTTLS; the two checks below
    // apply once TLS is used.
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    // With a wait of 60 s, the limit for the whole transfer below is 300 + 60 = 360 s.
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(responseWait.count()));
    // The whole transfer never cuts a wait the setting allows.
    curl_easy_setopt(c, CURLOPT_TIMEOUT, kTransferSeconds + static_cast<long>(responseWait.count()));
    // Keeps curl from using signals for its timeouts, which would disturb a program with several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    const CURLcode result = curl_easy_perform(c);
    // curl also reports a failure when no recipient was accepted. With 2 recipients and 2 refusals
    // that is a result to return; with 1 refusal the failure has another cause and is raised.
    if (result != CURLE_OK && answers.refused.size() < size_t(recipients.size())) {
        // curl does not fill the buffer for every error, hence the general text for the code as a
        // fallback.
        QString text = QString::fromUtf8(error).trimmed();
        if (text.isEmpty())
            text = QString::fromUtf8(curl_easy_strerror(result));
        if (result == CURLE_OPERATION_TIMEDOUT)
            text = QStringLiteral("The server did not answer within %1 s (%2).").arg(responseWait.count()).arg(text);
        raiseDelivery(text);
    }
    return answers.refused;
}

}  // namespace mail
