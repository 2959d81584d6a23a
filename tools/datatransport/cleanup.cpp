#include "modprojectmove.h"

#include "data/command.h"
#include "data/constants.h"
#include "data/parameters.h"
#include "data/recordset.h"

#include "repository/dataservices/dataconnection.h"

#include <QFile>
#include <QFileInfo>

namespace datatransport::modProjectMove {
namespace {

constexpr int32_t kKindMSAccess = 1;
constexpr int32_t kKeyParameterSize = 3;
constexpr int32_t kExecuteDefault = -1;

QString projectBase(MoveContext& move, const com::Ptr<repository::ProjectFile>& file) {
    return file->folder() + RemoveFileExtension(move, com::Variant(file->fileName()));
}

// Whether a link file of the move names `path` in its connection (a database that still lives there).
bool namedByALinkFile(MoveContext& move, const QString& path) {
    const QString canonical = QFileInfo(path).absoluteFilePath();
    for (const com::Ptr<repository::ProjectFile>* link : {&move.sourceLinkFile, &move.destLinkFile}) {
        if (!*link)
            continue;
        const QString connection = BuildConnectString(move, *link);
        if (connection.contains(canonical, Qt::CaseInsensitive) || connection.contains(QFileInfo(path).fileName(), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void removeUnlessNamed(MoveContext& move, const QString& path) {
    if (QFileInfo::exists(path) && !namedByALinkFile(move, path))
        QFile::remove(path);
}

}  // namespace

void ReleaseSourceLock(MoveContext& move) {
    try {
        move.sourceLock = nullptr;
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("ReleaseSourceLock"), e);
    }
}

void DeleteTempFiles(MoveContext& move) {
    try {
        if (move.destKind == kKindMSAccess && move.destProjectFile)
            removeUnlessNamed(move, projectBase(move, move.destProjectFile) + QStringLiteral(".mdb"));
    } catch (const com::Error&) {
    }
}

void DeleteProjectFromDatasource(MoveContext& move, const com::Ptr<repository::DataServices>& data, int32_t projectKey) {
    try {
        const com::Ptr<data::Command> command = com::makeObject<data::Command>();
        command->setActiveConnection(com::Variant(data->connection()));
        command->setCommandText(QStringLiteral("VLDELETE_PROJECT"));
        command->setCommandType(data::adCmdStoredProc);
        command->parameters()->append(command->createParameter(com::Variant(QString()), com::Variant(int32_t(data::adInteger)),
                                                               com::Variant(int32_t(data::adParamInput)),
                                                               com::Variant(kKeyParameterSize), com::Variant(projectKey)));
        com::Variant affected;
        command->execute(affected, com::Variant::missing(), com::Variant(kExecuteDefault));
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("DeleteProjectFromDatasource"), e);
    }
}

void CloseDatasources(MoveContext& move, const com::Ptr<repository::DataServices>& data) {
    try {
        if (data)
            data->closeDatabase();
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("CloseDatasources"), e);
    }
}

void PerformAccessFileModifications(MoveContext& move) {
    QString database;
    try {
        database = projectBase(move, move.sourceProjectFile) + QStringLiteral(".mdb");
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("PerformAccessFileModifications"), e);
        return;
    }
    // The old database is kept beside itself, owner-only, before the project lives elsewhere.
    const QString copy = database + QStringLiteral(".moved");
    QFile::remove(copy);
    if (QFile::copy(database, copy))
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void DeleteDestinationMDBFiles(MoveContext& move) {
    try {
        if (move.destProjectFile)
            removeUnlessNamed(move, projectBase(move, move.destProjectFile) + QStringLiteral(".mdb"));
    } catch (const com::Error&) {
    }
}

void DeleteNTDFile(MoveContext& move) {
    try {
        if (!move.destProjectFile)
            return;
        const QString path = move.destProjectFile->folder() + QFileInfo(move.destProjectFile->fileName()).completeBaseName() +
                             QStringLiteral(".NTD");
        if (!QFileInfo::exists(path))
            return;
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
        QFile::remove(path);
    } catch (const com::Error&) {
    }
}

}  // namespace datatransport::modProjectMove
