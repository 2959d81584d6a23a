#include "repository/productdialogs/databasesetupdialog.h"

#include "repository/database/database.h"
#include "repository/database/errors.h"
#include "repository/database/schemamanager.h"
#include "repository/generalservices/projectfile.h"
#include "repository/productdialogs/databasedialogform_p.h"
#include "repository/project/projectfile.h"

#include "ui/windowhandles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace repository {
namespace {

const QString kSqliteNote = QStringLiteral(
    "Choose an existing project database, or a new or empty file: it is given the project tables when you press OK.");

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// A missing or empty SQLite file gets the schema and its seed; nothing of a failed creation stays.
QString createSqliteDatabase(const ConnectionSettings& settings) {
    const QString& path = settings.databasePath;
    const bool existed = QFileInfo::exists(path);
    try {
        const std::shared_ptr<Database> database = Database::open(settings, Database::OpenMode::Create);
        schema::ensure(*database);
        database->close();
        return {};
    } catch (const com::Error& e) {
        if (existed)
            QFile::resize(path, 0);
        else
            QFile::remove(path);
        return QStringLiteral("The database file %1 cannot be created: %2").arg(native(path), e.description());
    }
}

// An existing database must hold a current project schema; nothing is written to it.
QString checkExistingDatabase(const ConnectionSettings& settings) {
    const QString where = settings.engine == Engine::SQLite
                              ? QStringLiteral("The file %1").arg(native(settings.databasePath))
                              : QStringLiteral("The schema \"%1\" of the database \"%2\"").arg(settings.schema, settings.database);
    try {
        const std::shared_ptr<Database> database = Database::open(settings);
        const schema::DatabaseState state = schema::state(*database);
        const int version = state == schema::DatabaseState::Ready ? schema::installedVersion(*database) : 0;
        database->close();
        if (state == schema::DatabaseState::Ready && version == schema::currentVersion)
            return {};
        if (state == schema::DatabaseState::CannotOpen)
            return QStringLiteral("%1 cannot be read as a project database.").arg(where);
        return QStringLiteral("%1 does not hold the tables of a current project database.").arg(where);
    } catch (const com::Error& e) {
        return QStringLiteral("%1 cannot be opened: %2").arg(where, e.description());
    }
}

QString prepareDatabase(const ConnectionSettings& settings) {
    if (settings.engine == Engine::SQLite && (!QFileInfo::exists(settings.databasePath) || QFileInfo(settings.databasePath).size() == 0))
        return createSqliteDatabase(settings);
    return checkExistingDatabase(settings);
}

}  // namespace

ScriptedResults& DatabaseSetupDialog::scriptedResults() {
    static ScriptedResults results;
    return results;
}

com::Ptr<ProjectFile> DatabaseSetupDialog::ChooseDatabase(qint32 ownerHandle, const QString& projectFileLocation, int32_t& kind,
                                                          int32_t /*flags*/) const {
    int32_t scripted = 0;
    if (scriptedResults().takeNext(scripted))
        throw com::Error(scripted, QStringLiteral("VlProductDialogs"), QStringLiteral("The database set-up could not run."));
    const QString linkPath = linkFilePathOf(projectFileLocation);

    DatabaseDialogForm form(QStringLiteral("frmDatabaseSetup"), QStringLiteral("Database Set-up"), kSqliteNote, false, prepareDatabase,
                            ui::WindowHandles::widget(ownerHandle));
    form.pages().selectType(QString());
    form.showModal();
    if (!form.accepted())
        return {};

    win::ProfileFile linkFile = win::ProfileFile::load(linkPath);
    setLinkFileValues(linkFile, *form.accepted());
    kind = kProjectDatabaseKind;
    return com::makeObject<ProjectFile>(std::move(linkFile));
}

}  // namespace repository
