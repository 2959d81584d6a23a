#pragma once

#include "mail/mailtext.h"
#include "mail/smtpdelivery.h"

#include "com/dispatch.h"
#include "com/guid.h"

#include <QString>

#include <vector>

namespace mail {

// The mail component "Sefton.EMail.1": the SMTP logon and sender it is set
// up with (or a MAPI profile mapped to SMTP settings), and outbound mails
// made from it. Deliver raises with the transfer's error text.
class SendLogon final : public com::AutomationObject<SendLogon> {
public:
    QString hostName;
    QString transport;
    static const com::DispatchTable& dispatchTable();
};

class Sender final : public com::AutomationObject<Sender> {
public:
    QString address;
    QString realName;
    QString transport;
    static const com::DispatchTable& dispatchTable();
};

class RecipientList final : public com::AutomationObject<RecipientList> {
public:
    // `kind` is kept for the call's shape; an empty address adds nothing.
    void add(const QString& kind, const QString& address, const QString& name);
    const std::vector<Mailbox>& recipients() const { return m_recipients; }
    int32_t count() const { return static_cast<int32_t>(m_recipients.size()); }
    static const com::DispatchTable& dispatchTable();

private:
    std::vector<Mailbox> m_recipients;
};

class MailMessage final : public com::AutomationObject<MailMessage> {
public:
    com::Ptr<RecipientList> toList = com::makeObject<RecipientList>();
    QString subject;
    QString body;
    static const com::DispatchTable& dispatchTable();
};

// The recipients a delivery left out: `Count`, `Address(i)` and `Reason(i)` for i from 1.
class Refusals final : public com::AutomationObject<Refusals> {
public:
    std::vector<RecipientRefusal> items;
    int32_t count() const { return static_cast<int32_t>(items.size()); }
    QString address(int32_t index) const { return at(index).address; }
    QString reason(int32_t index) const { return at(index).reason; }
    static const com::DispatchTable& dispatchTable();

private:
    const RecipientRefusal& at(int32_t index) const;
};

class EMail;

// Deliver sends to every recipient that is a plain address and that the server accepts; the
// others are in `Refused` afterwards. It raises when the mail went to no one (every recipient
// refused: objectError(0x203)) or could not be handed over at all.
class OutboundMail final : public com::AutomationObject<OutboundMail> {
public:
    explicit OutboundMail(com::Ptr<EMail> owner) : m_owner(std::move(owner)) {}
    const com::Ptr<MailMessage>& message() const { return m_message; }
    const com::Ptr<Refusals>& refused() const { return m_refused; }
    void deliver();
    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<EMail> m_owner;
    com::Ptr<MailMessage> m_message = com::makeObject<MailMessage>();
    com::Ptr<Refusals> m_refused = com::makeObject<Refusals>();
};

class EMail final : public com::AutomationObject<EMail> {
public:
    static constexpr com::Guid kClsid = com::Guid::literal("{5E7F4C0A-3B1D-4E59-9B0C-6A1F2D3E4C51}");

    static constexpr int32_t kDefaultResponseWait = 60;

    QString mapiProfile;
    // Seconds a delivery waits for each answer of the server (`ResponseWait`).
    int32_t responseWait = kDefaultResponseWait;
    const com::Ptr<SendLogon>& sendLogon() const { return m_logon; }
    const com::Ptr<Sender>& user() const { return m_user; }
    com::Ptr<OutboundMail> newOutbound();
    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<SendLogon> m_logon = com::makeObject<SendLogon>();
    com::Ptr<Sender> m_user = com::makeObject<Sender>();
};

}  // namespace mail
