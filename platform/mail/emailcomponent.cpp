#include "mail/emailcomponent.h"

#include "mail/mapiprofiles.h"
#include "mail/smtpdelivery.h"

#include "com/error.h"

#include <QUuid>

namespace mail {

namespace {

[[noreturn]] void refuse(const QString& text) {
    throw com::Error(com::objectError(0x202), QStringLiteral("Sefton.EMail.Deliver"), text);
}

// The server and sender a mail goes out with.
struct Route {
    QString server;
    Mailbox from;
};

Route routeOf(const EMail& mail) {
    if (mail.sendLogon()->transport.compare(u"SMTP", Qt::CaseInsensitive) == 0)
        return {mail.sendLogon()->hostName, {mail.user()->realName, mail.user()->address}};
    if (!mail.mapiProfile.trimmed().isEmpty()) {
        const auto mapping = profileMapping(mail.mapiProfile);
        if (!mapping)
            refuse(QStringLiteral("MAPI transport is not available: the profile \"%1\" maps to no SMTP settings.")
                       .arg(headerValue(mail.mapiProfile)));
        return {mapping->server, {mapping->realName, mapping->address}};
    }
    refuse(QStringLiteral("No mail transport is set up."));
}

}  // namespace

void RecipientList::add(const QString&, const QString& address, const QString& name) {
    if (!address.trimmed().isEmpty())
        m_recipients.push_back({name, address.trimmed()});
}

com::Ptr<OutboundMail> EMail::newOutbound() {
    return com::makeObject<OutboundMail>(com::Ptr<EMail>(this));
}

void OutboundMail::deliver() {
    const Route route = routeOf(*m_owner);
    SmtpServer server;
    if (!SmtpServer::parse(route.server, server))
        refuse(QStringLiteral("The SMTP server \"%1\" is not a host name or host:port.").arg(headerValue(route.server)));
    if (!isPlainAddress(route.from.address))
        refuse(QStringLiteral("The sender address \"%1\" is not valid.").arg(headerValue(route.from.address)));
    const auto& recipients = m_message->toList->recipients();
    if (recipients.empty())
        refuse(QStringLiteral("The mail has no recipients."));
    QStringList addresses;
    for (const Mailbox& recipient : recipients) {
        if (!isPlainAddress(recipient.address))
            refuse(QStringLiteral("The recipient address \"%1\" is not valid.").arg(headerValue(recipient.address)));
        addresses.append(recipient.address);
    }
    const QString domain = route.from.address.mid(route.from.address.indexOf(QLatin1Char('@')) + 1);
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('@') + domain;
    const MailContent content{route.from, recipients, m_message->subject, m_message->body};
    deliverSmtp(server, route.from.address, addresses, composeMessage(content, QDateTime::currentDateTime(), id));
}

const com::DispatchTable& SendLogon::dispatchTable() {
    static const auto table = com::DispatchTable::of<SendLogon>(QStringLiteral("SendLogon"))
                                  .get("HostName", +[](SendLogon& s) { return s.hostName; })
                                  .let("HostName", +[](SendLogon& s, const QString& v) { s.hostName = v; })
                                  .get("Transport", +[](SendLogon& s) { return s.transport; })
                                  .let("Transport", +[](SendLogon& s, const QString& v) { s.transport = v; });
    return table;
}

const com::DispatchTable& Sender::dispatchTable() {
    static const auto table = com::DispatchTable::of<Sender>(QStringLiteral("Sender"))
                                  .get("Address", +[](Sender& s) { return s.address; })
                                  .let("Address", +[](Sender& s, const QString& v) { s.address = v; })
                                  .get("RealName", +[](Sender& s) { return s.realName; })
                                  .let("RealName", +[](Sender& s, const QString& v) { s.realName = v; })
                                  .get("Transport", +[](Sender& s) { return s.transport; })
                                  .let("Transport", +[](Sender& s, const QString& v) { s.transport = v; });
    return table;
}

const com::DispatchTable& RecipientList::dispatchTable() {
    static const auto table = com::DispatchTable::of<RecipientList>(QStringLiteral("RecipientList"))
                                  .method("Add", &RecipientList::add)
                                  .get("Count", &RecipientList::count);
    return table;
}

const com::DispatchTable& MailMessage::dispatchTable() {
    static const auto table = com::DispatchTable::of<MailMessage>(QStringLiteral("Message"))
                                  .get("ToList", +[](MailMessage& m) { return m.toList; })
                                  .get("Subject", +[](MailMessage& m) { return m.subject; })
                                  .let("Subject", +[](MailMessage& m, const QString& v) { m.subject = v; })
                                  .get("Body", +[](MailMessage& m) { return m.body; })
                                  .let("Body", +[](MailMessage& m, const QString& v) { m.body = v; });
    return table;
}

const com::DispatchTable& OutboundMail::dispatchTable() {
    static const auto table = com::DispatchTable::of<OutboundMail>(QStringLiteral("Outbound"))
                                  .get("Message", &OutboundMail::message)
                                  .method("Deliver", &OutboundMail::deliver);
    return table;
}

const com::DispatchTable& EMail::dispatchTable() {
    static const auto table = com::DispatchTable::of<EMail>(QStringLiteral("EMail"))
                                  .get("MAPIProfile", +[](EMail& m) { return m.mapiProfile; })
                                  .let("MAPIProfile", +[](EMail& m, const QString& v) { m.mapiProfile = v; })
                                  .get("SendLogon", &EMail::sendLogon)
                                  .get("User", &EMail::user)
                                  .method("NewOutbound", &EMail::newOutbound);
    return table;
}

}  // namespace mail
