#include "modprojectmove.h"

#include "repository/generalservices/files.h"

namespace datatransport::modProjectMove {

QString marker() { return QStringLiteral("\x05\x01\x06"); }

QString markedTable(const QString& table) { return marker() + table; }

com::Ptr<repository::DataServices> CreateDataService(MoveContext& move) {
    try {
        return com::makeObject<repository::DataServices>();
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("CreateDataService"), e);
        return {};
    }
}

QString BuildConnectString(MoveContext& move, const com::Ptr<repository::ProjectFile>& linkFile) {
    try {
        const repository::Files files;
        return files.getConnectString(com::Variant(linkFile), com::Variant(marker()), 0, 0, 0, 0);
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("BuildConnectString"), e);
        return {};
    }
}

com::Ptr<repository::DataServices> OpenDataSource(MoveContext& move, const com::Ptr<repository::ProjectFile>& linkFile) {
    try {
        const QString connection = BuildConnectString(move, linkFile);
        if (connection.isEmpty())
            return {};
        com::Ptr<repository::DataServices> data = CreateDataService(move);
        if (data && data->openDatabase(connection))
            return data;
        return {};
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("OpenDataSource"), e);
        return {};
    }
}

void UnloadObjects(MoveContext& move) {
    try {
        for (com::Ptr<repository::DataServices>* data : {&move.sourceData, &move.destData}) {
            if (*data)
                (*data)->closeDatabase();
            *data = nullptr;
        }
        move.sourceProjectFile = nullptr;
        move.destProjectFile = nullptr;
        move.sourceLinkFile = nullptr;
        move.destLinkFile = nullptr;
        move.keyMaps = KeyMaps{};
        move.overflowHistoryWritten.clear();
        move.pendingThreadLinks.clear();
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("UnloadObjects"), e);
    }
}

}  // namespace datatransport::modProjectMove
