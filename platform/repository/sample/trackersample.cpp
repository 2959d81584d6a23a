/*
 * Creates the tracker database and its users, registers it, writes the administration project and
 * points the main project at it, then logs on to the new tracker and enters the records through
 * that session. The order matters: the logon names only the set and database, so the registration
 * and the super user have to exist by then, and the links need the IDs of records committed
 * earlier. The paths derive from the main project file's folder, and adminName ties the
 * administration project, the VIZU and the tracker records together.
 */
#include "repository/sample/trackersample.h"

#include "repository/database/database.h"
#include "repository/project/projectstore.h"
#include "repository/sample/samplebuilder.h"
#include "repository/sample/sampleproject.h"

#include "dovrel/admin/adminproject.h"
#include "dovrel/admin/heskrepository.h"
#include "dovrel/databasesets.h"
#include "dovrel/dovrelapplication.h"
#include "dovrel/dovrelentity.h"
#include "dovrel/dovrelsession.h"
#include "dovrel/dovrelstore.h"
#include "dovrel/logonwindow.h"
#include "dovrel/trackerschema.h"

#include "com/error.h"
#include "repository/database/errors.h"

#include <QDir>
#include <QFileInfo>

#include <utility>
#include <vector>

namespace repository::sample {
namespace {

namespace trackerschema = dovrel::trackerschema;
using Fields = std::vector<std::pair<QString, QString>>;

// The administration server's class, which opens the administration project of a VIZU.
const QString kAdminServerClass = QStringLiteral("clsid:{6B2C1A55-0000-4000-8000-00000000AD01}:");
// Has to stay at least 1, because the old records are linked back to the first defect.
constexpr int kDefects = 3;

// Sets the fields in the order given and commits only when none was refused. The tracker reports a
// refusal as a non-empty text, which becomes a DbError naming the field and record type. The
// committed record is returned so that callers can read the values the tracker assigned.
com::Ptr<dovrel::DovrelEntity> commit(dovrel::DovrelSession& session, const QString& type, const Fields& fields) {
    const com::Ptr<dovrel::DovrelEntity> record = session.buildEntity(type);
    for (const auto& [field, value] : fields) {
        const QString refusal = record->setFieldValue(field, com::Variant(value));
        if (!refusal.isEmpty())
            throw DbError(0, QStringLiteral("the tracker refused %1 of a %2 record: %3").arg(field, type, refusal));
    }
    record->commit();
    return record;
}

// The session's field value is itself an object, so its content is fetched with a GetValue call by
// name.
QString fieldOf(const dovrel::DovrelEntity& record, const QString& field) {
    return com::callMethod(*record.getFieldValue(field), "GetValue").toString();
}

}  // namespace

TrackerSample buildTrackerSample(const SampleFiles& files) {
    const QDir folder = QFileInfo(files.mainProjectFile).absoluteDir();
    const QString set = QString::fromLatin1(kTrackerSet);
    const QString database = QString::fromLatin1(kTrackerDatabase);
    const QString adminName = QString::fromLatin1(kAdminProjectName);
    TrackerSample out;
    out.adminProjectFile = folder.filePath(QString::fromLatin1(kAdminProjectFile));
    out.trackerFile = folder.filePath(QStringLiteral("tracker/") + database + QStringLiteral(".vldb"));
    QDir().mkpath(QFileInfo(out.trackerFile).path());
    // A tracker left by an earlier build is deleted so that the store is created anew; on a first
    // build there is no file and the ignored result does no harm.
    QFile::remove(out.trackerFile);

    try {
        repository::ConnectionSettings settings;
        settings.databasePath = out.trackerFile;
        const auto store = dovrel::DovrelStore::create(settings, database, set, dovrel::DovrelStore::kDefaultCodePage);
        trackerschema::write(*store);
        trackerschema::addUser(*store, QString::fromLatin1(kTrackerUser), QString::fromLatin1(kTrackerPassword), true);
        trackerschema::addUser(*store, QStringLiteral("admin"), QString(), false);
        dovrel::databasesets::registerDatabase(set, database, settings);

        dovrel::admin::AdminProject::write(out.adminProjectFile, {adminName, files.mainProjectFile, database, set, {}});
        dovrel::admin::HeskProject::writeRepositoryProjects(out.adminProjectFile, {{adminName, files.mainProjectFile}});
        const OpenedProject opened = openProject(files.mainProjectFile);
        addTextAttribute(*opened.database, files.set.main, QString::fromLatin1(kProxyAttributeLabel), {QStringLiteral("FEAT")});
        // VIZU holds three parts joined by '|': the server class, the administration file and the
        // project name, for example "clsid:{...}:|<folder>/Sample.adm|Sample Administration". The
        // name has to equal the one written into the administration project above.
        opened.database->run(QStringLiteral("UPDATE VLPROJECTS SET VIZU = ? WHERE ID = ?"),
                             {kAdminServerClass + u'|' + out.adminProjectFile + u'|' + adminName,
                              files.set.main.project.projectKey});

        auto logon = dovrel::DovrelApplication::tryLogon(
            set, {QString::fromLatin1(kTrackerUser), QString::fromLatin1(kTrackerPassword), database});
        // The logon answers either a refusal text or a session, so the text is ruled out before
        // the session is taken.
        if (const auto* refusal = std::get_if<QString>(&logon))
            throw DbError(0, QStringLiteral("the sample's tracker refused its super user: ") + *refusal);
        // This reference borrows from the pointer held in logon, which therefore has to live as
        // long as the session is used.
        dovrel::DovrelSession& session = *std::get<com::Ptr<dovrel::DovrelSession>>(logon);
        commit(session, trackerschema::kRepositoryProject,
               {{QStringLiteral("Name"), adminName},
                {QStringLiteral("KA_Project_Path"), out.adminProjectFile},
                {QStringLiteral("YLProjectPath"), files.mainProjectFile},
                {QStringLiteral("is_active"), QStringLiteral("1")}});
        commit(session, QStringLiteral("repoproject"), {{QStringLiteral("Name"), adminName}, {QStringLiteral("QK_Repo"), QStringLiteral("SAMPLE")}});
        // The requirement keys come from the sample set by tag. The dbid the tracker gives each
        // record is kept, since both the first defect's list and the later lookup need it.
        for (const char* tag : {"FEAT1", "FEAT2"})
            out.oldRecords.append(fieldOf(*commit(session, trackerschema::kRequirement,
                                                  {{QStringLiteral("Req_ID"),
                                                    QString::number(files.set.main.requirements.value(QString::fromLatin1(tag)))}}),
                                          QStringLiteral("dbid")));
        for (int i = 0; i < kDefects; ++i) {
            Fields fields{{QStringLiteral("Headline"), QStringLiteral("Sample defect %1").arg(i + 1)},
                          {QStringLiteral("RepoProject"), adminName},
                          {QStringLiteral("KAProject"), adminName}};
            // Only the first defect lists the old records, one dbid per line; "Sample defect 2"
            // and "Sample defect 3" stay without links.
            if (i == 0)
                fields.emplace_back(QStringLiteral("Requirements_List"), out.oldRecords.join(u'\n'));
            // Defects are remembered by their "id" field, unlike the old records, which are
            // remembered by "dbid".
            out.defects.append(fieldOf(*commit(session, trackerschema::kDefect, fields), QStringLiteral("id")));
        }
        // The tracker keeps both sides of a link: the old records list the defect that lists them.
        for (const QString& dbid : out.oldRecords) {
            // The record is fetched again by its dbid and put into the "Modify" action before the
            // field is set; the commit then stores the back reference.
            const com::Ptr<dovrel::DovrelEntity> record = session.getEntityByNumber(trackerschema::kRequirement, dbid.toInt());
            session.editEntity(record, QStringLiteral("Modify"));
            const QString refusal = record->setFieldValue(QStringLiteral("Defects_List"), com::Variant(out.defects.front()));
            if (!refusal.isEmpty())
                throw DbError(0, QStringLiteral("the tracker refused the back reference of an old record: ") + refusal);
            record->commit();
        }
    } catch (const com::Error& e) {
        // Callers get a com::Error from the tracker as a DbError that keeps its description.
        throw DbError(0, QStringLiteral("the sample's tracker could not be built: ") + e.description());
    }
    return out;
}

}  // namespace repository::sample
