#pragma once

#include "notification/processor/deliveryjournal.h"
#include "notification/processor/mailsender.h"
#include "notification/processor/processortexts.h"

#include "notification/xmlreader/project.h"

#include "com/dispatch.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace notification::processor {

// How a run ended (the program's exit code).
enum class RunResult : int {
    Done = 0,       // every mail went out; email.xml holds the run's times
    Failed = 1,     // the run stopped (a refused mail, the repository, the mail set-up) or a mail
                    // left a refused recipient out: nothing saved
    BadInput = 2,   // no project file, or its settings are missing, empty, malformed or not valid
    Busy = 3,       // another run of the same email.xml holds its lock
};

// One notification run of one project: reads its settings, opens the project
// as the trusted notification caller, mails every changed requirement to its
// subscribers and stores the run's times. Deliveries are journalled so that a
// run that stopped part-way or was killed sends no mail twice; every problem
// goes to the run's log.
class Processor {
public:
    RunResult run(const QString& projectFile);

    // The log the run wrote to.
    QString logPath() const { return m_log.path(); }
    bool logWritten() const { return m_log.written(); }

    // For tests: after this many journalled deliveries the process kills itself (0 never).
    void setKillAfterDeliveries(int count) { m_killAfter = count; }

private:
    com::Ptr<reader::Project> readSettings(const QString& projectFile);
    bool openRepositoryProject(const QString& projectFile);
    bool processChangedRequirements(const com::Variant& cursor, const Subscribers& subscribers);
    bool processRequirement(com::Dispatchable& requirement, const Subscribers& subscribers);
    bool deliver(com::Dispatchable& requirement, const QString& tag, std::vector<Recipient> recipients);

    RunLog m_log;
    com::Ptr<com::Dispatchable> m_repository;
    com::Ptr<com::Dispatchable> m_project;
    MailSender m_mail;
    std::optional<DeliveryJournal> m_journal;
    int64_t m_lastNotification = 0;
    int m_killAfter = 0;
    int m_delivered = 0;
    // A mail left a recipient out: the walk goes on, the run fails and saves nothing.
    bool m_recipientRefused = false;
};

}  // namespace notification::processor
