/*
 * Sends mails through a COM mail component: setUp() creates and configures it for the project's
 * mail type, and send() builds, delivers and checks one message for all its recipients. setUp()
 * must have returned true before send() is called, since send() uses m_component without testing
 * it. Refused addresses come back as a list, other delivery errors as exceptions.
 */
#include "notification/processor/mailsender.h"

#include "notification/xmlreader/project.h"

#include "com/activation.h"
#include "com/error.h"
#include "vb/textfunctions.h"

#include <algorithm>

namespace notification::processor {

namespace {
const QString kSmtp = QStringLiteral("SMTP");
// The component's error when every recipient was refused: nothing was sent.
constexpr int32_t kEveryRecipientRefused = 0x203;
}

bool MailSender::setUp(const reader::Project& project, const RunLog& log) {
    try {
        m_component = com::createObject(u"Sefton.EMail.1");
    } catch (const com::Error&) {
        m_component = nullptr;
    }
    // Handles a raised error and a null result alike.
    if (!m_component) {
        log.write(10000, {QStringLiteral("DVSeftMail.dll")});
        return false;
    }
    try {
        com::letProperty(*m_component, "ResponseWait", project.responseWait());
        switch (project.eMailType()) {
        case reader::eMailTypes_MAPI:
            // A MAPI project without a profile ends the set-up with no log entry, as does an
            // unknown mail type below; a COM error is logged as 10025.
            if (project.profile().trimmed().isEmpty())
                return false;
            com::letProperty(*m_component, "MAPIProfile", project.profile());
            return true;
        case reader::eMailTypes_SMTP: {
            // SMTP settings go to two objects: the host to the logon, the sender's address and
            // name to the user.
            const com::Ptr<com::Dispatchable> logon = com::getProperty(*m_component, "SendLogon").toObject();
            com::letProperty(*logon, "HostName", project.hostName());
            com::letProperty(*logon, "Transport", kSmtp);
            const com::Ptr<com::Dispatchable> sender = com::getProperty(*m_component, "User").toObject();
            com::letProperty(*sender, "Address", project.emailAddress());
            com::letProperty(*sender, "RealName", project.realName());
            com::letProperty(*sender, "Transport", kSmtp);
            return true;
        }
        default:
            return false;
        }
    } catch (const com::Error& e) {
        log.write(10025, {e.description(), project.emailFile()});
        return false;
    }
}

std::vector<MailSender::Refusal> MailSender::send(const std::vector<Recipient>& recipients, const QString& subject,
                                                  const QString& body) {
    const com::Ptr<com::Dispatchable> outbound = com::callMethod(*m_component, "NewOutbound").toObject();
    const com::Ptr<com::Dispatchable> mail = com::getProperty(*outbound, "Message").toObject();
    const com::Ptr<com::Dispatchable> toList = com::getProperty(*mail, "ToList").toObject();
    for (const Recipient& r : recipients)
        if (!r.address.isEmpty())
            com::callMethod(*toList, "Add", QString(), r.address, r.name);
    com::letProperty(*mail, "Subject", vb::trim(subject));
    com::letProperty(*mail, "Body", vb::trim(body));
    try {
        com::callMethod(*outbound, "Deliver");
    } catch (const com::Error& e) {
        // When every recipient was refused the component raises, yet the Refused list still tells
        // who and why, so this one error is passed over and the list is read as after a partial
        // refusal.
        if (e.number() != com::objectError(kEveryRecipientRefused))
            throw;
    }
    std::vector<Refusal> refused;
    const com::Ptr<com::Dispatchable> refusals = com::getProperty(*outbound, "Refused").toObject();
    const int32_t count = com::getProperty(*refusals, "Count").toLong();
    // The component counts its refusals from 1.
    for (int32_t i = 1; i <= count; ++i) {
        const QString address = com::callMethod(*refusals, "Address", i).toString();
        // Finds the recipient again by exact address to return the name too; an address not in the
        // list comes back with an empty name.
        const auto recipient = std::find_if(recipients.begin(), recipients.end(), [&](const Recipient& r) { return r.address == address; });
        refused.push_back({recipient != recipients.end() ? *recipient : Recipient{address, QString()},
                           com::callMethod(*refusals, "Reason", i).toString()});
    }
    return refused;
}

}  // namespace notification::processor
