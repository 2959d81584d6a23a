#pragma once

#include "notification/processor/subscribers.h"

#include "com/dispatch.h"

#include <QString>

#include <vector>

namespace notification::reader {
class Project;
}

namespace notification::processor {

// The mail component ("Sefton.EMail.1") set up for the project's transport:
// a MAPI profile, or the SMTP server and the sender; and the project's wait
// for the server's answers.
class MailSender {
public:
    // False when the component cannot be made (10000), the settings name no
    // transport or no profile (not logged) or the set-up fails (10025).
    bool setUp(const reader::Project& project, const RunLog& log);

    // A recipient the component left out (an address it or the server refused) and why.
    struct Refusal {
        Recipient recipient;
        QString reason;
    };

    // One mail to all recipients; the recipients it did not reach (all of them when every
    // one was refused). Raises the component's error when the mail could not be handed over.
    std::vector<Refusal> send(const std::vector<Recipient>& recipients, const QString& subject, const QString& body);

private:
    com::Ptr<com::Dispatchable> m_component;
};

}  // namespace notification::processor
