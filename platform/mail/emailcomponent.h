#pragma once

#include "mail/mailtext.h"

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

class EMail;

class OutboundMail final : public com::AutomationObject<OutboundMail> {
public:
    explicit OutboundMail(com::Ptr<EMail> owner) : m_owner(std::move(owner)) {}
    const com::Ptr<MailMessage>& message() const { return m_message; }
    void deliver();
    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<EMail> m_owner;
    com::Ptr<MailMessage> m_message = com::makeObject<MailMessage>();
};

class EMail final : public com::AutomationObject<EMail> {
public:
    static constexpr com::Guid kClsid = com::Guid::literal("{5E7F4C0A-3B1D-4E59-9B0C-6A1F2D3E4C51}");

    QString mapiProfile;
    const com::Ptr<SendLogon>& sendLogon() const { return m_logon; }
    const com::Ptr<Sender>& user() const { return m_user; }
    com::Ptr<OutboundMail> newOutbound();
    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<SendLogon> m_logon = com::makeObject<SendLogon>();
    com::Ptr<Sender> m_user = com::makeObject<Sender>();
};

}  // namespace mail
