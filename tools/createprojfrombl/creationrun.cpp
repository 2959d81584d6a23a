/*
 * Runs the creation of a project from a baseline, from the first file to the final report.
 * execute() starts a journal and a results log, makes a one-time login secret and calls
 * CreateProject(), which makes the project file and copies the baseline into it part by part. The
 * parts share the open project, its data services and the maps in the settings object, and the
 * project is closed and reopened between some of them. A part that fails ends the run, and
 * execute() then has the journal undo what was made.
 */
#include "creationrun.h"

#include "baselinefiles.h"
#include "blprojinfo.h"
#include "guidmapfile.h"
#include "importdata.h"
#include "insdiscinfo.h"
#include "insextprojinfo.h"
#include "insgroupinfo.h"
#include "insgroupsecinfo.h"
#include "inspkginfo.h"
#include "inspkgreqtraceinfo.h"
#include "insprojinfo.h"
#include "insprojstruinfo.h"
#include "insviewinfo.h"
#include "modwizard.h"
#include "programservices.h"
#include "projectcalls.h"
#include "regutil.h"

#include "repository/generalservices/projectfile.h"
#include "repository/project/projectfile.h"
#include "repository/project/newprojectsettings.h"
#include "win/codepage.h"
#include "win/safefile.h"
#include "xml/document.h"
#include "xml/nodelist.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace createprojfrombl {
namespace {

constexpr int32_t kReopenAfterGroups = 5010;
constexpr int32_t kReopenAfterUsers = 5011;
constexpr int32_t kReopenAfterStructure = 5012;
constexpr int32_t kCreated = 5013;
constexpr int32_t kCreating = 5014;
constexpr int32_t kResultsHead = 6002;
constexpr int32_t kResultsRule = 6003;
constexpr int32_t kUndone = 20114;
constexpr int32_t kRemoved = 20115;
constexpr int32_t kRestored = 20116;
constexpr int32_t kRemovedRows = 20118;
constexpr int32_t kStopped = 20123;
constexpr int32_t kOpenMode = 1;
constexpr int32_t kConnectMarked = 3;
constexpr qsizetype kSecretLength = 32;

// A secret for one run: it reaches the new project only as a verifier and is forgotten at the end.
QString oneTimeSecret() {
    // The alphabet has 57 characters and leaves out I, O, l, 0 and 1, which are easily mistaken
    // for one another. Each of the 32 places is drawn on its own from the system's generator.
    static const QString alphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    QString secret;
    for (qsizetype i = 0; i < kSecretLength; ++i)
        secret += alphabet[QRandomGenerator::system()->bounded(int(alphabet.size()))];
    return secret;
}

}  // namespace

CreationRun::CreationRun(BLProjInfo& info, repository::NewProjectSettings& newProject, com::Ptr<repository::Application> application)
    : m_info(info), m_newProject(newProject), m_application(std::move(application)), m_creationLogin(RegUtil::CreationLogin()) {}

// After a normal run this finds nothing left to close, as CreateProject() has already done it.
CreationRun::~CreationRun() { closeProject(); }

void CreationRun::writeResultsLine(const QString& text) {
    // The file takes lines only between the opening and closing of the log in execute(); the box
    // gets them whenever it is set.
    if (m_writingResults)
        m_results.appendEntry(win::toAnsi(text + QStringLiteral("\r\n")), text);
    if (boxLine)
        boxLine(text);
}

bool CreationRun::execute(const RunLogin& login) {
    // The start time must be set first, because the name of the results file is built from it.
    m_info.SetStartTime();
    m_info.prepareImport();
    m_resultsPath = m_info.GetReportFileName(true, m_info.StartDateTime());
    // The report name ends in ".html", five characters, so
    // "X.BLProjCreateResults.yymmdd.hhmmss.html" becomes
    // "X.BLProjCreateResults.yymmdd.hhmmss.txt".
    m_resultsPath.replace(m_resultsPath.size() - 5, 5, QStringLiteral(".txt"));
    QStringList externals;
    // Only external projects the user has located take part; the journal is told their places
    // before anything is written.
    for (const clsExtProjInfo& record : m_info.colExtProjs)
        if (!record.Loc.isEmpty())
            externals << record.Loc;
    QDir().mkpath(m_info.VLSFolder);
    try {
        // The journal has to begin before the project file or the log is made, since undo() relies
        // on it. If it cannot begin, the run ends here with no project created.
        m_journal.begin(m_newProject.ProjectFilePath(), m_resultsPath, externals);
    } catch (const com::Error& error) {
        m_info.showError(QStringLiteral("frmWizard.CreateProject"), error, error.description());
        return false;
    }
    m_info.externalRowWriting = [this](const QString& folder, const QString& guid) { m_journal.noteExternalRow(folder, guid); };
    QString unusedReason;  // an entry the file does not take goes to standard error with it
    m_results.open(m_resultsPath, unusedReason);
    m_writingResults = true;
    // This function and externalRowWriting capture the run itself, so both are reset below; the
    // settings object must not keep them once the run is gone.
    m_info.resultsSink = [this](const QString& line) { writeResultsLine(line); };
    m_info.addTextResultsLine(m_info.resourceText(kResultsHead));
    m_info.addTextResultsLine(m_resultsPath);
    m_info.addTextResultsLine(m_info.resourceText(kResultsRule));
    m_creationSecret = oneTimeSecret();
    // The import parts read the login from the settings. The password is cleared there and here as
    // soon as CreateProject() returns, whether it succeeded or not.
    m_info.settings.creationUser = m_creationLogin;
    m_info.settings.creationPassword = m_creationSecret;
    const bool created = CreateProject(login);
    m_creationSecret.clear();
    m_info.settings.creationPassword.clear();
    m_info.externalRowWriting = nullptr;
    if (created) {
        m_journal.complete();
        m_info.addTextResultsLine(m_info.resourceText(kCreated));
    } else {
        // CreateProject() has closed the project and the external projects by now, so the undo
        // does not work against connections of this run. The log is still open, so the lines on
        // what was removed and restored reach it too.
        const RunJournal::Undone undone = m_journal.undo();
        m_info.addTextResultsLine(m_info.resourceText(kUndone));
        for (const QString& path : undone.removedRows)
            m_info.addTextResultsLine(m_info.resourceText(kRemovedRows, {QDir::toNativeSeparators(path)}));
        for (const QString& path : undone.removed)
            m_info.addTextResultsLine(m_info.resourceText(kRemoved, {QDir::toNativeSeparators(path)}));
        for (const QString& path : undone.restored)
            m_info.addTextResultsLine(m_info.resourceText(kRestored, {QDir::toNativeSeparators(path)}));
    }
    m_info.resultsSink = nullptr;
    m_writingResults = false;
    m_results.close();
    return created;
}

bool CreationRun::CreateProject(const RunLogin& login) {
    bool ok = false;
    try {
        // The steps sit in a lambda so that any of them can give up with a plain return and still
        // pass through closeProject() below.
        ok = [&] {
            part("create");
            if (!CreateAndOpenVLSFile())
                return false;
            // With an unsecured login the creation login is used each time. With a secured one,
            // reopen(true, ...) still uses the creation login, as the users are not copied yet,
            // and the later calls use the person's own login.
            const auto reopen = [&](bool withCreationLogin, int32_t failure) {
                if (ReopenProject(withCreationLogin || !login.secured, login))
                    return true;
                m_info.showError(QStringLiteral("frmWizard.CreateProject"), m_info.resourceText(failure));
                return false;
            };
            InsGroupInfo groups(m_info);
            part("groups");
            // Reopening replaces both m_data and m_project, so each step is given them afresh; an
            // object that lives across a reopen, like groups, must not keep the old ones.
            if (!groups.CopyXMLGroupInfo(*m_data, *m_project) || !reopen(true, kReopenAfterGroups))
                return false;
            part("users");
            if (!groups.CopyXMLUserInfo(*m_data, *m_project) || !reopen(false, kReopenAfterUsers))
                return false;
            part("project");
            if (!InsProjInfo(m_info).CopyXMLProjInfo(*m_data, *m_project))
                return false;
            InsProjStruInfo structure(m_info);
            part("structure");
            // The order matters: attributes and requirement types must both exist before they can
            // be connected. The first step to fail skips the rest of the chain.
            if (!structure.CopyXMLAttrInfo(*m_data, *m_project) || !structure.CopyXMLReqTypeInfo(*m_data, *m_project) ||
                !structure.ConnectXMLReqTypeAttrs(*m_data, *m_project) || !structure.CopyXMLDocTypeInfo(*m_data, *m_project) ||
                !reopen(false, kReopenAfterStructure))
                return false;
            part("external projects and rights");
            if (!InsExtProjInfo(m_info).CopyXMLExtProjInfo(*m_data, *m_project, login.user, login.password) ||
                !InsGroupSecInfo(m_info).CopyXMLGroupSecInfo(*m_data, *m_project))
                return false;
            part("packages");
            if (!InsPkgInfo(m_info).CopyXMLPkgInfo(*m_data, *m_project))
                return false;
            InsViewInfo views(m_info);
            part("query definitions");
            if (!views.CopyXMLQueryDefs(*m_data, *m_project))
                return false;
            part("traces");
            if (!InsPkgReqTraceInfo(m_info).CopyXMLPkgTraceInfo(*m_data, *m_project))
                return false;
            part("discussions");
            if (m_info.CreateDisc() && !InsDiscInfo(m_info).CopyXMLDiscInfo(*m_data, *m_project))
                return false;
            part("maps");
            // This comes after the last import step and the last reopening, when the creation
            // login is no longer needed. The maps are saved at the very end, once the parts have
            // filled them; an error in either still fails the run and has it undone.
            leaveCreationLoginInactive(login);
            SaveGUIDMaps();
            return true;
        }();
    } catch (const Stopped&) {
        // A stopped run gets a line in the results instead of an error message, but counts as
        // failed and is undone like one.
        m_info.addTextResultsLine(m_info.resourceText(kStopped));
        ok = false;
    } catch (const com::Error& error) {
        m_info.showError(QStringLiteral("frmWizard.CreateProject"), error, error.description());
        ok = false;
    } catch (const std::exception& error) {
        m_info.showError(QStringLiteral("frmWizard.CreateProject"), QString::fromUtf8(error.what()));
        ok = false;
    }
    closeProject();
    return ok;
}

bool CreationRun::CreateAndOpenVLSFile() {
    if (boxLine)
        boxLine(u'\t' + m_info.resourceText(kCreating));
    try {
        // The login must be set before Create(), because the new project is opened with it a few
        // lines further on.
        m_newProject.setCreationLogin(m_creationLogin, m_creationSecret);
        m_newProject.Create();
        const QString path = m_newProject.ProjectFilePath();
        // The directory-service setting goes into the new project's link file.
        const QStringList directory = ReadLDAPSetting();
        // The link file's path is read from the project file, so this can only follow Create().
        // When no link file can be opened, the setting is passed over and the run goes on.
        if (const com::Ptr<repository::ProjectFile> file = repository::ProjectFile::open(repository::readProjectFile(path).linkFilePath))
            m_newProject.ApplyProjectFileSettings(*file, directory);
        m_project = m_application->tqLogin(com::Variant(QString::fromLatin1(kCaller)), path, com::Variant(m_info.VLSName),
                                           m_creationLogin, m_creationSecret, true, true, com::Variant(QString()));
        // A login that yields no project without raising is turned into an error, so that the
        // handler below reports both cases alike.
        if (!m_project)
            throw com::Error(int32_t(0x80040000), QStringLiteral("Veltra40.Application.TqLogin"),
                             QStringLiteral("The new project could not be opened."));
        m_data = projectcalls::dataServicesOf(*m_project);
        return true;
    } catch (const com::Error& error) {
        m_info.showError(QStringLiteral("frmWizard.CreateAndOpenVLSFile"), error);
    } catch (const std::exception& error) {
        m_info.showError(QStringLiteral("frmWizard.CreateAndOpenVLSFile"),
                         com::Error(int32_t(0x80040000), QStringLiteral("NewProjectSettings.Create"), QString::fromUtf8(error.what())));
    }
    return false;
}

QStringList CreationRun::ReadLDAPSetting() {
    const com::Ptr<xml::Node> project = baselinefiles::rootElement(m_info, QStringLiteral("Project.xml"), QStringLiteral("Project"));
    // Without a root element the list is empty; with one that lacks the attribute, it has a single
    // empty entry.
    if (!project)
        return {};
    const com::Variant setting = project->getAttribute(QStringLiteral("IniFile0"));
    return {setting.isNull() ? QString() : setting.toString()};
}

bool CreationRun::ReopenProject(bool withCreationLogin, const RunLogin& login) {
    if (!m_project)
        return false;
    // The path is taken from the project while it is still open, as it is needed to open it again.
    const QString path = m_project->vlsFilePath();
    m_project->closeProject();
    m_project = nullptr;
    m_data = nullptr;
    try {
        m_project = m_application->openProject(com::Variant(path), kOpenMode, withCreationLogin ? m_creationLogin : login.user,
                                               withCreationLogin ? m_creationSecret : login.password, 0, kConnectMarked);
        if (m_project)
            m_data = projectcalls::dataServicesOf(*m_project);
    } catch (const com::Error&) {
        // The cause is dropped here; the caller sees false and shows the text for the part it had
        // reached. Leaving the project null also means closeProject() has nothing to close.
        m_project = nullptr;
    }
    return m_project && m_data;
}

void CreationRun::leaveCreationLoginInactive(const RunLogin& login) {
    // An unsecured run has worked under the creation login up to the end, so it stays active.
    if (!login.secured)
        return;
    const com::Ptr<xml::Document> users = baselinefiles::load(m_info.BLXMLLoc(), QStringLiteral("ProjectUserGroups.XML"));
    const com::Ptr<xml::NodeList> listed = users->getElementsByTagName(QStringLiteral("User"));
    for (int32_t i = 0; i < listed->length(); ++i) {
        const com::Variant name = listed->item(i)->getAttribute(QStringLiteral("LoginName"));
        // A user of the baseline with exactly this login name, case included, is a user in their
        // own right and keeps the account as imported.
        if (!name.isNull() && name.toString() == m_creationLogin)
            return;
    }
    // The row is kept and only marked inactive.
    importdata::execute(*m_data, QStringLiteral("UPDATE ") + modWizard::Table(QStringLiteral("vlUsers")) + QStringLiteral(" SET Active = ") +
                                     modWizard::FormatSQLValue(com::Variant(false)) + QStringLiteral(" WHERE LoginName = ") +
                                     modWizard::FormatSQLValue(com::Variant(m_creationLogin)));
}

void CreationRun::SaveGUIDMaps() {
    const QString folder = QFileInfo(m_project->vlsFilePath()).absolutePath();
    // Both files go into the project file's folder and carry the baseline's GUID and the new
    // project's, which ties each map to its pair.
    guidmapfile::write(QDir(folder).filePath(guidmapfile::kRequirements), m_info.reqGuidMap, m_info.BLXMLGUID(), m_project->guid());
    guidmapfile::write(QDir(folder).filePath(guidmapfile::kStructure), m_info.guidMap, m_info.BLXMLGUID(), m_project->guid());
}

void CreationRun::closeProject() {
    m_data = nullptr;
    // External projects are closed last opened first. An error from one is passed over so that the
    // others and the new project are still closed.
    for (auto it = m_info.openExtProjects.rbegin(); it != m_info.openExtProjects.rend(); ++it) {
        try {
            com::callMethod(*it->project, com::MemberName("CloseProject"));
        } catch (const com::Error&) {
        }
    }
    // Emptying the list here and nulling the project below make a second call harmless, which the
    // destructor counts on.
    m_info.openExtProjects.clear();
    if (m_project) {
        try {
            m_project->closeProject();
        } catch (const com::Error&) {
        }
        m_project = nullptr;
    }
}

}  // namespace createprojfrombl
