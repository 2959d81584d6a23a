/*
 * Delivers mails for a late-bound component: it picks server and sender, checks settings and
 * addresses, composes the text and hands it to deliverSmtp. Callers set properties through the
 * dispatch tables, and deliver reads them when it runs, not when the mail was made. Bad settings
 * raise before anything is sent. Refused recipients are collected in m_refused and raise only when
 * nobody is left.
 */
#include "mail/emailcomponent.h"

#include "mail/mapiprofiles.h"
#include "mail/smtpdelivery.h"

#include "com/error.h"

#include <QUuid>

namespace mail {

namespace {

const QString kSource = QStringLiteral("Sefton.EMail.Deliver");
// Two codes, so that a caller can tell a setting to correct from a mail that every recipient was
// refused for.
constexpr int32_t kRefusedSettings = 0x202;
constexpr int32_t kAllRefused = 0x203;

// Being noreturn lets routeOf end in a call to it without a return value.
[[noreturn]] void refuse(const QString& text) {
    throw com::Error(com::objectError(kRefusedSettings), kSource, text);
}

// The server and sender a mail goes out with.
struct Route {
    QString server;
    Mailbox from;
};

// The logon's transport decides first and the profile counts only when that is not SMTP: with
// "smtp" and the profile "Office" both set, the logon is used. The transport stored on Sender
// plays no part.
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

// The mail points back to this component, so a server, sender or wait changed after this call
// still applies to its delivery.
com::Ptr<OutboundMail> EMail::newOutbound() {
    return com::makeObject<OutboundMail>(com::Ptr<EMail>(this));
}

// The settings are checked before m_refused is cleared, so a settings error leaves the refusals of
// an earlier delivery in place.
void OutboundMail::deliver() {
    const Route route = routeOf(*m_owner);
    SmtpServer server;
    if (!SmtpServer::parse(route.server, server))
        refuse(QStringLiteral("The SMTP server \"%1\" is not a host name or host:port.").arg(headerValue(route.server)));
    if (!isPlainAddress(route.from.address))
        refuse(QStringLiteral("The sender address \"%1\" is not valid.").arg(headerValue(route.from.address)));
    if (m_message->toList->recipients().empty())
        refuse(QStringLiteral("The mail has no recipients."));
    if (m_owner->responseWait <= 0)
        refuse(QStringLiteral("The wait for the server's answers must be at least one second."));
    m_refused->items.clear();
    // Filled in step: recipients becomes the To header and addresses the envelope, so an invalid
    // address reaches neither.
    std::vector<Mailbox> recipients;
    QStringList addresses;
    for (const Mailbox& recipient : m_message->toList->recipients()) {
        if (isPlainAddress(recipient.address)) {
            recipients.push_back(recipient);
            addresses.append(recipient.address);
        } else {
            // The address is recorded exactly as given, so the caller can match it; only the
            // reason text is stripped of control characters.
            m_refused->items.push_back(
                {recipient.address, QStringLiteral("The recipient address \"%1\" is not valid.").arg(headerValue(recipient.address))});
        }
    }
    // With no valid address left the server is not contacted, and the check below raises.
    if (!recipients.empty()) {
        const QString domain = route.from.address.mid(route.from.address.indexOf(QLatin1Char('@')) + 1);
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('@') + domain;
        const MailContent content{route.from, recipients, m_message->subject, m_message->body};
        // The server's refusals follow the local ones, whatever the order in the recipient list.
        // An exception from here passes to the caller with the local refusals already recorded.
        for (RecipientRefusal& refusal : deliverSmtp(server, route.from.address, addresses,
                                                     composeMessage(content, QDateTime::currentDateTime(), id),
                                                     std::chrono::seconds(m_owner->responseWait)))
            m_refused->items.push_back(std::move(refusal));
    }
    // Comparing counts relies on at most one refusal per recipient. Of two recipients, one invalid
    // and one refused by the server make 2 == 2 and raise; with one accepted it is 1 against 2 and
    // the call succeeds.
    if (m_refused->items.size() == m_message->toList->recipients().size()) {
        QStringList reasons;
        for (const RecipientRefusal& refusal : m_refused->items)
            reasons.append(refusal.reason);
        // m_refused stays filled, so the single reasons can be read after the error.
        throw com::Error(com::objectError(kAllRefused), kSource,
                         QStringLiteral("No recipient accepted the mail: %1").arg(reasons.join(u' ')));
    }
}

const RecipientRefusal& Refusals::at(int32_t index) const {
    // With two items, 1 and 2 are valid while 0 and 3 raise. The check has to precede the cast,
    // which would turn -1 into a huge index.
    if (index < 1 || index > count())
        throw com::Error(com::kErrSubscriptOutOfRange);
    return items[size_t(index - 1)];
}

// The table is built on the first call and shared by all objects of the class. The unary plus
// turns each lambda into a plain function pointer.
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

// Count has no setter; the list grows only through Add.
const com::DispatchTable& RecipientList::dispatchTable() {
    static const auto table = com::DispatchTable::of<RecipientList>(QStringLiteral("RecipientList"))
                                  .method("Add", &RecipientList::add)
                                  .get("Count", &RecipientList::count);
    return table;
}

// ToList can be read but not assigned, so a caller fills the list the message already has.
const com::DispatchTable& MailMessage::dispatchTable() {
    static const auto table = com::DispatchTable::of<MailMessage>(QStringLiteral("Message"))
                                  .get("ToList", +[](MailMessage& m) { return m.toList; })
                                  .get("Subject", +[](MailMessage& m) { return m.subject; })
                                  .let("Subject", +[](MailMessage& m, const QString& v) { m.subject = v; })
                                  .get("Body", +[](MailMessage& m) { return m.body; })
                                  .let("Body", +[](MailMessage& m, const QString& v) { m.body = v; });
    return table;
}

const com::DispatchTable& Refusals::dispatchTable() {
    static const auto table = com::DispatchTable::of<Refusals>(QStringLiteral("Refusals"))
                                  .get("Count", &Refusals::count)
                                  .method("Address", &Refusals::address)
                                  .method("Reason", &Refusals::reason);
    return table;
}

const com::DispatchTable& OutboundMail::dispatchTable() {
    static const auto table = com::DispatchTable::of<OutboundMail>(QStringLiteral("Outbound"))
                                  .get("Message", &OutboundMail::message)
                                  .method("Deliver", &OutboundMail::deliver)
                                  .get("Refused", &OutboundMail::refused);
    return table;
}

// ResponseWait takes any number here; deliver is what refuses values below 1.
const com::DispatchTable& EMail::dispatchTable() {
    static const auto table = com::DispatchTable::of<EMail>(QStringLiteral("EMail"))
                                  .get("MAPIProfile", +[](EMail& m) { return m.mapiProfile; })
                                  .let("MAPIProfile", +[](EMail& m, const QString& v) { m.mapiProfile = v; })
                                  .get("ResponseWait", +[](EMail& m) { return m.responseWait; })
                                  .let("ResponseWait", +[](EMail& m, int32_t v) { m.responseWait = v; })
                                  .get("SendLogon", &EMail::sendLogon)
                                  .get("User", &EMail::user)
                                  .method("NewOutbound", &EMail::newOutbound);
    return table;
}

}  // namespace mail
