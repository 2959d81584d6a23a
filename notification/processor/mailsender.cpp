#include "notification/processor/mailsender.h"

#include "notification/xmlreader/project.h"

#include "com/activation.h"
#include "com/error.h"
#include "vb/textfunctions.h"

namespace notification::processor {

namespace {
const QString kSmtp = QStringLiteral("SMTP");
}

bool MailSender::setUp(const reader::Project& project, const RunLog& log) {
    try {
        m_component = com::createObject(u"Sefton.EMail.1");
    } catch (const com::Error&) {
        m_component = nullptr;
    }
    if (!m_component) {
        log.write(10000, {QStringLiteral("DVSeftMail.dll")});
        return false;
    }
    try {
        switch (project.eMailType()) {
        case reader::eMailTypes_MAPI:
            if (project.profile().trimmed().isEmpty())
                return false;
            com::letProperty(*m_component, "MAPIProfile", project.profile());
            return true;
        case reader::eMailTypes_SMTP: {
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

void MailSender::send(const std::vector<Recipient>& recipients, const QString& subject, const QString& body) {
    const com::Ptr<com::Dispatchable> outbound = com::callMethod(*m_component, "NewOutbound").toObject();
    const com::Ptr<com::Dispatchable> mail = com::getProperty(*outbound, "Message").toObject();
    const com::Ptr<com::Dispatchable> toList = com::getProperty(*mail, "ToList").toObject();
    for (const Recipient& r : recipients)
        if (!r.address.isEmpty())
            com::callMethod(*toList, "Add", QString(), r.address, r.name);
    com::letProperty(*mail, "Subject", vb::trim(subject));
    com::letProperty(*mail, "Body", vb::trim(body));
    com::callMethod(*outbound, "Deliver");
}

}  // namespace notification::processor
