/*
 * Carries one run from the project's path to its saved times. run() reads the settings, locks
 * their email.xml and reads them again, prepares the texts, the mail component and the journal,
 * opens the repository project and walks the changed requirements. For each requirement the walk
 * looks for recipients, then for a revision worth a mail, and deliver() sends before it journals.
 * A false from a helper means the reason is already logged, and run() turns it into Failed.
 * m_lastNotification must be set before the walk, since the revision checks and the mail text
 * build on it.
 */
#include "notification/processor/processor.h"

#include "notification/processor/callerkey.h"
#include "notification/processor/changemail.h"
#include "notification/processor/revisions.h"
#include "notification/processor/runschedule.h"
#include "notification/processor/subscribers.h"

#include "notification/shared/minutetime.h"
#include "notification/shared/processorlock.h"
#include "notification/shared/resourcetexts.h"
#include "notification/xmlreader/application.h"

#include "com/activation.h"
#include "com/error.h"
#include "com/safearray.h"
#include "vb/datefunctions.h"
#include "win/interruption.h"
#include "win/localesettings.h"

#include <csignal>
#include <exception>

namespace notification::processor {

namespace {

// Has to match the heading of the caller's entry in the repository's trusted-caller settings; the
// right key under another heading is not admitted.
const QString kCallerName = QStringLiteral("Rev Notification");
constexpr int32_t kInterruptedText = 10050;

// The email.xml a project's settings live in (also when it is missing).
QString settingsFileOf(reader::Project& settings) {
    // Without an email.xml the path is derived from the project file, so the log entry can still
    // name it: Plans.vls gives the email.xml beside it.
    return settings.hasEmailXml() ? settings.emailFile() : settings.deriveEmailFilePath(settings.vlsFilePath());
}

}  // namespace

// Makes a new Application on each call, so the second read under the lock starts afresh instead of
// reusing the first one's objects.
com::Ptr<reader::Project> Processor::readSettings(const QString& projectFile) {
    const auto application = com::makeObject<reader::Application>();
    return application->getProject(projectFile);
}

// A return before saveAfterProcessing() leaves the stored times alone, so the next run looks back
// to the same point. The lock is a local of the try block and is held until that block is left.
RunResult Processor::run(const QString& projectFile) {
    try {
        if (projectFile.trimmed().isEmpty()) {
            m_log.write(10041);
            return RunResult::BadInput;
        }
        com::Ptr<reader::Project> settings = readSettings(projectFile);
        // Set before the validity check, so that a complaint about the settings can already go to
        // the log they name.
        m_log.setFile(settings->schedule().logFile());
        // Taken before isValid() is asked: the status of the read is what gets logged, and the one
        // standing after the check serves only when the first was empty.
        const QString readStatus = settings->schedule().status();
        if (!settings->isValid()) {
            m_log.write(10004, {settingsFileOf(*settings), readStatus.isEmpty() ? settings->schedule().status() : readStatus});
            return RunResult::BadInput;
        }

        // One run per email.xml; the settings are read again under the lock, so a run that
        // ended meanwhile is seen with the times it saved.
        const ProcessorLock lock(settings->emailFile());
        if (!lock.isHeld()) {
            if (lock.heldElsewhere()) {
                m_log.write(10042, {settings->emailFile()});
                return RunResult::Busy;
            }
            // Neither held here nor elsewhere means the lock file itself failed; that is Failed,
            // not Busy, because waiting for another run would not help.
            m_log.write(10007, {QStringLiteral("the lock file %1 cannot be made").arg(processorLockPath(settings->emailFile()))});
            return RunResult::Failed;
        }
        settings = readSettings(projectFile);
        if (!settings->isValid()) {
            m_log.write(10004, {settingsFileOf(*settings), settings->schedule().status()});
            return RunResult::BadInput;
        }
        // The second read may name another log than the first, so the log is pointed to it again.
        m_log.setFile(settings->schedule().logFile());

        // Without the texts the subscription label would match nothing and the run would
        // advance over every change unreported.
        if (!messagesAvailable()) {
            // The numbered messages come from the missing texts, so this entry uses a fixed text
            // instead.
            m_log.write(QString::fromUtf16(ResourceTexts::kFailedText));
            return RunResult::Failed;
        }
        const QString label = message(10021);
        if (!m_mail.setUp(*settings, m_log))
            return RunResult::Failed;

        m_journal.emplace(DeliveryJournal::pathFor(settings->emailFile(), settings->vlsFilePath()));
        // Without a readable journal the run could not tell who was mailed already, so it stops
        // before any mail.
        if (QString error; !m_journal->load(error)) {
            m_log.write(10044, {m_journal->path(), error});
            return RunResult::Failed;
        }
        if (!openRepositoryProject(settings->vlsFilePath()))
            return RunResult::Failed;

        m_lastNotification = settings->schedule().lastNotificationTime();
        const QString criteria = changeCriteria(m_lastNotification);
        // Taken before the query: a change made while the walk is under way is later than the time
        // saved, so the next run still looks at it.
        const com::Date started = vb::now();
        const int64_t startedMinutes = minutesSince2004(started);
        const com::Variant cursor = com::callMethod(*m_project, "GetRequirements", criteria, int32_t(4), int32_t(61), int32_t(0),
                                                    int32_t(1000), int32_t(2));
        const Subscribers subscribers(label, com::getProperty(*m_project, "Users").toObject(), m_log);
        if (!processChangedRequirements(cursor, subscribers))
            return RunResult::Failed;
        // Kept for the next run, which mails those recipients once their addresses are mended
        // (the journal keeps the others from a second mail).
        if (m_recipientRefused) {
            m_log.write(10047, {settings->emailFile()});
            return RunResult::Failed;
        }

        // The next due time is counted from the run's start. A time of day 3 days and 10 minutes
        // past moves on by 4 days, to 1430 minutes after the run; 3 days would still be 10 minutes
        // in the past.
        if (settings->schedule().triggerType() == eTriggerTypes_TimeOfDay)
            settings->schedule().setTimeOfDay(storedMinutes(dateFromMinutes(nextTimeOfDay(settings->schedule().timeOfDay(), startedMinutes))));
        settings->schedule().setLastNotificationTime(storedMinutes(started));
        settings->saveAfterProcessing();
        // Comes after the save: until the new time is stored, a following run would look back to
        // the old one and need the journal to skip those already mailed. A failure here is logged
        // and the run still counts as done.
        if (QString error; !m_journal->keepFrom(startedMinutes, error))
            m_log.write(10044, {m_journal->path(), error});
        return RunResult::Done;
    } catch (const com::Error& e) {
        m_log.write(10007, {e.description()});
        return RunResult::Failed;
    } catch (const std::exception& e) {
        m_log.write(10007, {QString::fromLocal8Bit(e.what())});
        return RunResult::Failed;
    }
}

// Leaves the open project in m_project for run(). Each way to fail has its own message: no caller
// key, no repository component, caller not admitted, or an error raised by the call.
bool Processor::openRepositoryProject(const QString& projectFile) {
    QString keyError;
    const std::optional<QString> key = CallerKey::load(keyError);
    if (!key) {
        m_log.write(10045, {projectFile, keyError});
        return false;
    }
    try {
        try {
            m_repository = com::createObject(u"Veltra40.Application");
        } catch (const com::Error&) {
            // Turned into a null pointer so that a component that cannot be made is reported as
            // 10002, not by the outer handler as a project that failed to open.
            m_repository = nullptr;
        }
        if (!m_repository) {
            m_log.write(10002);
            return false;
        }
        const com::SafeArray arguments =
            com::SafeArray::fromList({com::Variant(*key), com::Variant(projectFile), com::Variant(kCallerName), com::Variant(int32_t(1))});
        const com::Variant opened = com::callMethod(*m_repository, "Command", QString(), arguments, QString());
        // A refusal shows as an answer that is no object, without an error being raised; it
        // becomes null and is logged with the caller's name and the key file's path.
        m_project = opened.isObject() ? opened.toObject() : nullptr;
        if (!m_project) {
            m_log.write(10005, {projectFile, kCallerName, CallerKey::defaultPath()});
            return false;
        }
        return true;
    } catch (const com::Error& e) {
        m_log.write(10006, {projectFile, e.description()});
        return false;
    }
}

// True lets the run save its times, false keeps them. A value that holds no cursor counts as
// nothing changed and gives true.
bool Processor::processChangedRequirements(const com::Variant& value, const Subscribers& subscribers) {
    const com::Ptr<com::Dispatchable> cursor = value.isObject() ? value.toObject() : nullptr;
    if (!cursor)
        return true;
    try {
        for (com::callMethod(*cursor, "MoveFirst"); !com::getProperty(*cursor, "IsEOF").toBool(); com::callMethod(*cursor, "MoveNext")) {
            // Interrupted, the run ends between two requirements, their deliveries journalled.
            if (win::interruptRequested()) {
                m_log.write(kInterruptedText, {QString::number(win::interruptionSignal())});
                return false;
            }
            const com::Ptr<com::Dispatchable> requirement = com::callMethod(*cursor, "GetCurrentRequirement").toObject();
            if (requirement && !processRequirement(*requirement, subscribers))
                return false;  // the walk ends after the requirement whose mail failed
        }
        return true;
    } catch (const com::Error& e) {
        m_log.write(10008, {e.description()});
        return false;
    }
}

// Returns false only when deliver() does. An error while finding recipients or revisions is logged
// and the walk goes on with the next requirement.
bool Processor::processRequirement(com::Dispatchable& requirement, const Subscribers& subscribers) {
    // Declared outside the try block so that the handler can name the requirement; it is still
    // empty when tagOf() itself raised.
    QString tag;
    std::vector<Recipient> recipients;
    try {
        tag = tagOf(requirement);
        recipients = subscribers.of(requirement, tag);
        if (recipients.empty())
            return true;
    } catch (const com::Error& e) {
        m_log.write(10009, {tag, e.description()});
        return true;
    }
    try {
        if (!hasNotifiableRevision(requirement, subscribers.label(), m_lastNotification))
            return true;
    } catch (const com::Error& e) {
        m_log.write(e.description());
        return true;
    }
    return deliver(requirement, tag, std::move(recipients));
}

// Composes, drops those already mailed, sends, then journals. The order matters: a journal entry
// stands for a mail that was handed over.
bool Processor::deliver(com::Dispatchable& requirement, const QString& tag, std::vector<Recipient> recipients) {
    QString subject;
    QString body;
    QString key;
    QString revision;
    int64_t revisionMinutesValue = 0;
    try {
        key = com::getProperty(requirement, "Key").toString();
        // The front revision identifies the change in the journal, together with the requirement's
        // key and the address. When none is reported, the version stays empty and the minutes 0.
        const std::vector<com::Ptr<com::Dispatchable>> reported = revisionsSince(requirement, m_lastNotification);
        if (!reported.empty()) {
            revision = com::getProperty(*reported.front(), "VersionNumber").toString();
            revisionMinutesValue = revisionMinutes(*reported.front());
        }
        const ChangeMail mail(m_lastNotification, win::currentLocale().listSeparator.trimmed());
        subject = mail.subject(requirement);
        body = mail.body(requirement);
    } catch (const com::Error& e) {
        m_log.write(10043, {tag, e.description()});
        return false;
    }

    // Recipients an earlier, interrupted run already mailed about this revision get nothing again.
    std::erase_if(recipients, [&](const Recipient& r) { return m_journal->delivered(key, revision, r.address); });
    if (recipients.empty())
        return true;
    std::vector<MailSender::Refusal> refused;
    try {
        refused = m_mail.send(recipients, subject, body);
    } catch (const com::Error& e) {
        // Nothing has been journalled for this requirement yet, so the next run tries all these
        // recipients again.
        m_log.write(10019, {tag, e.description()});
        return false;
    }
    for (const MailSender::Refusal& r : refused) {
        m_log.write(10046, {tag, r.recipient.name, r.reason});
        // Taken out before the journal is written, so the next run tries this address again. The
        // match is by address: entries sharing a refused address all go.
        std::erase_if(recipients, [&](const Recipient& each) { return each.address == r.recipient.address; });
        m_recipientRefused = true;
    }
    std::vector<Delivery> deliveries;
    for (const Recipient& r : recipients)
        deliveries.push_back({key, revision, revisionMinutesValue, r.address});
    // A failure ends the walk, so that no further mail goes out unrecorded.
    if (QString error; !m_journal->record(deliveries, error)) {
        m_log.write(10044, {m_journal->path(), error});
        return false;
    }
    ++m_delivered;
    // Placed after the journal entry, so the process dies with the mail recorded but the times
    // unsaved. SIGKILL cannot be caught, hence no clean-up runs.
    if (m_killAfter > 0 && m_delivered == m_killAfter)
        std::raise(SIGKILL);
    if (m_interruptAfter > 0 && m_delivered == m_interruptAfter)
        std::raise(SIGINT);
    return true;
}

}  // namespace notification::processor
