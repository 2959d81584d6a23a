/*
 * Turns a command line into one batch refresh: it splits the names, looks up the stored entry that
 * matches both, and passes it to processDVDB, which obtains the refresh tool, logs on to the
 * tracker and calls the tool project by project. Bad input ends before processDVDB with kBadInput;
 * an error inside it is logged there, raised again and turned into kFailed by run. Records go to
 * the default log until an entry is found, then to the log that entry names, if it names one. A
 * process-wide flag remembers whether a record missed its log, and main words its last message by
 * it.
 */
#include "refresh/processor/processor.h"

#include "refresh/processor/processortexts.h"
#include "refresh/reader/application.h"

#include "notification/shared/logentry.h"
#include "notification/shared/textlists.h"
#include "notification/shared/xmlpositions.h"

#include "com/activation.h"
#include "com/error.h"
#include "vb/errobject.h"
#include "win/interruption.h"

#include <csignal>
#include <cstdio>

namespace refresh::processor {

namespace {

const QString kProcName = QStringLiteral("modMain.processDVDB");

struct Names {
    QString connection;
    QString database;
};

// Split at the first blank, both halves trimmed; one word is a database name.
Names splitCommandLine(const QString& commandLine) {
    // Trimming comes first, or a leading blank would be taken as the split point and leave the
    // connection empty. "TestSet My Database" gives "TestSet" and "My Database"; "  testset   cq "
    // gives "testset" and "cq".
    const QString text = commandLine.trimmed();
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    // Without a blank the connection stays empty, so the lookup in run matches just an entry whose
    // connection name is empty too.
    if (blank < 0)
        return {QString(), text};
    return {text.left(blank).trimmed(), text.mid(blank + 1).trimmed()};
}

// Whether every record of this process reached its log.
bool& allLogged() {
    // Nothing sets this back to true: one missed record marks the rest of the process, across all
    // Processor objects in it.
    static bool logged = true;
    return logged;
}

// The processor's own records are in the short form.
void writeLog(const QString& text, const QString& logFile) {
    if (!notification::writeLog(text, logFile, notification::LogForm::Short))
        allLogged() = false;
}

// The shared end for a connector that can't be created and for a null integration or tool, so that
// the log gives the same reason for the three.
[[noreturn]] void raiseNoIntegration() {
    Error error;
    error.assemble(ProcessorModule::resource(), QStringLiteral("modMain.processDVDB"), 1, kErrNoIntegration, QString(),
                   QString(), QString(), true);
    throw com::Error(error.number(), error.source(), error.description());
}

// The refresh of one database; a failure is logged (10027) and raised again. False when an
// interruption ended it between two projects (logged, 10029).
bool processDVDB(reader::DVDatabase& database, const QString& log, int interruptAfter) {
    int refreshed = 0;
    const QStringList names{database.connectionName(), database.dbName()};
    writeLog(text(kMsgRunStarts, names), log);
    try {
        com::Ptr<com::Dispatchable> connector;
        try {
            connector = com::createObject(u"PlexorIntegration.Connector");
        } catch (const com::Error& error) {
            // Just this error means that the engine is absent and gets the integration message
            // below; another error keeps its own number and text.
            if (error.number() != com::kErrCantCreateObject)
                throw;
        }
        if (!connector)
            raiseNoIntegration();
        const com::Ptr<com::Dispatchable> integration = com::callMethod(*connector, "GetUniqueInstance").toObject();
        if (!integration)
            raiseNoIntegration();
        const com::Ptr<com::Dispatchable> tool = com::callMethod(*integration, "GetRefreshTool").toObject();
        if (!tool)
            raiseNoIntegration();
        QString db = database.dbName(), connection = database.connectionName(), user = database.userName(),
                password = database.password();
        // A logon the tracker refused is a failed run, not an empty one.
        if (!database.logonToDB(db, connection, user, password, true))
            throw com::Error(com::kObjectErrorBase, kProcName, database.logonRefusal());
        database.getYLProjects();
        std::vector<com::Ptr<reader::YLProject>> invalid;
        for (const com::Ptr<reader::YLProject>& project : database.projects()) {
            // A project without a user name is passed over silently: it is neither refreshed nor
            // listed among the invalid ones.
            if (project->userName().isEmpty())
                continue;
            // The request is looked at between projects, so a call to the tool that has begun is
            // not cut short by this loop.
            if (win::interruptRequested()) {
                writeLog(text(kMsgRunInterrupted, {names[0], names[1], QString::number(win::interruptionSignal()), project->name(),
                                                   project->vlsFilePath()}),
                         log);
                // Leaving here also skips the record of invalid projects collected so far.
                return false;
            }
            // Invalid projects don't stop the run. They are gathered and reported in one record
            // after the loop, behind the records of the refreshed ones.
            if (!project->isVlsFilePathValid()) {
                invalid.push_back(project);
                continue;
            }
            com::Variant session(database.getOleSession());
            // The stored password goes as stored: the tool deciphers it.
            const com::Variant answer =
                com::callMethod(*tool, "RefreshAllYLRequirements", com::Variant::byRef(session), project->vlsFilePath(),
                                project->userName(), project->storedPassword(), log);
            // Just a Boolean false counts as a refusal; an answer of another type, or none, is
            // logged as refreshed. A refusal changes the record but not the result, and the loop
            // goes on.
            const bool refused = answer.type() == com::VarType::Boolean && !answer.toBool();
            writeLog(text(refused ? kMsgProjectNotRefreshed : kMsgProjectRefreshed,
                                        {project->name(), project->vlsFilePath()}),
                                   log);
            // The count is raised before it is compared, so 0 never matches and 1 raises the
            // signal after the first call to the tool. Refused projects count as well; skipped and
            // invalid ones don't.
            if (++refreshed == interruptAfter)
                std::raise(SIGINT);
        }
        writeLog(reader::DVDatabase::recordInvalidProjects(invalid), log);
        return true;
    } catch (const com::Error& error) {
        vb::err().setFrom(error);
        Error stored;
        stored.store(true);
        // The reason goes beside the failure.
        writeLog(text(kMsgRunFailed, names) + u' ' + error.description(), log);
        // The bare throw behind this call makes sure that no path leaves the handler without an
        // exception.
        stored.raise(kProcName);
        throw;
    }
}

}  // namespace

bool Processor::logWritten() const {
    return allLogged();
}

QString Processor::defaultLogFile() const {
    return notification::addPathSeparator(m_logFolder) + QStringLiteral("_refreshprocessor.log");
}

RunResult Processor::run(const QString& commandLine) {
    // Set before the first return, so that main can name a log for bad input too.
    m_lastLog = defaultLogFile();
    // The usage text does not end the run. It goes on with two empty names, and the exit code
    // comes from the settings check or the lookup below.
    if (commandLine.trimmed().isEmpty()) {
        const QString usage = QStringLiteral("Usage: VlReqRefreshProcessor <schema_repository_name> <db_name>");
        writeLog(usage, defaultLogFile());
        std::fprintf(stderr, "%s\n", qPrintable(usage));
    }
    const Names names = splitCommandLine(commandLine);
    // The processor reads the settings and never creates them.
    const QString settings = notification::addPathSeparator(m_folder) + reader::DVDatabases::kFileName;
    // Tested ahead of the reading, so that a missing file gets its own message and not the one for
    // an unreadable file.
    if (!notification::fileExists(settings)) {
        writeLog(text(kMsgNoSettingsFile, {settings}), defaultLogFile());
        return kBadInput;
    }
    reader::Application application(m_folder);
    const com::Ptr<reader::DVDatabases> databases = application.getDVDatabases();
    try {
        databases->buildDVDatabases();
    } catch (const com::Error& error) {
        writeLog(text(kMsgSettingsUnreadable, {settings, error.description()}), defaultLogFile());
        return kBadInput;
    }
    for (const com::Variant& item : *databases->collection()) {
        const auto database = item.toObject().query<reader::DVDatabase>();
        // Both names must match, in whatever letter case, and the first matching entry decides the
        // result because the loop returns from it.
        if (!database || database->connectionName().compare(names.connection, Qt::CaseInsensitive) != 0 ||
            database->dbName().compare(names.database, Qt::CaseInsensitive) != 0)
            continue;
        try {
            // A log name that is empty or just blanks leaves the default log in place.
            if (!database->schedule().logFile().trimmed().isEmpty())
                m_lastLog = database->schedule().logFile();
            // An interrupted run returns false and so counts as failed.
            return processDVDB(*database, m_lastLog, m_interruptAfter) ? kDone : kFailed;
        } catch (const com::Error&) {
            // processDVDB has already logged the reason; what remains is to empty the shared error
            // object it filled.
            vb::err().clear();
            return kFailed;
        }
    }
    // No entry matched, so there is no log of its own to write to.
    writeLog(text(kMsgUnknownDatabase, {names.connection, names.database}), defaultLogFile());
    return kBadInput;
}

}  // namespace refresh::processor
