#include "mail/smtpdelivery.h"

#include "com/error.h"

#include <QRegularExpression>

#include <curl/curl.h>

#include <cstring>
#include <memory>

namespace mail {

namespace {

struct Upload {
    const QByteArray* bytes;
    qsizetype position = 0;
};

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

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

}  // namespace

bool SmtpServer::parse(const QString& text, SmtpServer& server) {
    static const QRegularExpression form(QStringLiteral("^([A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?)(?::(\\d{1,5}))?$"));
    const auto match = form.match(text.trimmed());
    if (!match.hasMatch())
        return false;
    server.host = match.captured(1);
    server.port = match.captured(2).isEmpty() ? 25 : match.captured(2).toInt();
    return server.port > 0 && server.port < 65536;
}

void deliverSmtp(const SmtpServer& server, const QString& from, const QStringList& recipients,
                 const QByteArray& message) {
    static const CurlGlobal global;
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        raiseDelivery(QStringLiteral("The mail transfer could not be started."));
    curl_slist* list = nullptr;
    for (const QString& recipient : recipients)
        list = curl_slist_append(list, ("<" + recipient.toUtf8() + ">").constData());
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> rcpt(list, &curl_slist_free_all);

    const QByteArray url = "smtp://" + server.host.toUtf8() + ":" + QByteArray::number(server.port);
    const QByteArray sender = "<" + from.toUtf8() + ">";
    Upload upload{&message};
    char error[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp");
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, sender.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &readUpload);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 300L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    const CURLcode result = curl_easy_perform(c);
    if (result != CURLE_OK) {
        QString text = QString::fromUtf8(error).trimmed();
        if (text.isEmpty())
            text = QString::fromUtf8(curl_easy_strerror(result));
        raiseDelivery(text);
    }
}

}  // namespace mail
