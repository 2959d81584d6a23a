/*
 * Converts between a profile file and the data of an administration project. A caller passes what
 * `read` returns to a new AdminProject, which from then on serves its own copy through the
 * dispatch table without touching the file again. Later changes to the file therefore show only
 * after another `read`.
 */
#include "dovrel/admin/adminproject.h"

#include "dovrel/itemlist.h"

#include "win/profile.h"

#include <QFileInfo>

namespace dovrel::admin {
namespace {

const QString kProject = QStringLiteral("Project");
const QString kItems = QStringLiteral("Items");

}  // namespace

std::optional<AdminProject::Data> AdminProject::read(const QString& path) {
    // Also turns away a folder that has the path's name.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    const auto value = [&](const char* key) {
        return win::getPrivateProfileString(kProject, QString::fromLatin1(key), QString(), path);
    };
    Data data{value("Name"), value("VeltraProjectPath"), value("DVDatabaseName"), value("DVDatabaseSetName"), {}};
    // A missing key and an empty value look alike here, as both give the empty default.
    if (data.name.isEmpty())
        return std::nullopt;
    // Without a key the call returns the section's key names, separated by null characters.
    const QStringList keys = win::getPrivateProfileString(kItems, std::nullopt, QString(), path).split(QChar(0), Qt::SkipEmptyParts);
    for (const QString& key : keys)
        data.items.append(win::getPrivateProfileString(kItems, key, QString(), path));
    return data;
}

void AdminProject::write(const QString& path, const Data& data) {
    win::writePrivateProfileString(kProject, QStringLiteral("Name"), data.name, path);
    win::writePrivateProfileString(kProject, QStringLiteral("VeltraProjectPath"), data.veltraProjectPath, path);
    win::writePrivateProfileString(kProject, QStringLiteral("DVDatabaseName"), data.databaseName, path);
    win::writePrivateProfileString(kProject, QStringLiteral("DVDatabaseSetName"), data.databaseSetName, path);
    // Without a key this removes the whole section. Otherwise going from three items to two would
    // leave the old Item3 behind.
    win::writePrivateProfileString(kItems, std::nullopt, std::nullopt, path);
    for (qsizetype i = 0; i < data.items.size(); ++i)
        win::writePrivateProfileString(kItems, QStringLiteral("Item%1").arg(i + 1), data.items.at(i), path);
}

com::Ptr<com::Dispatchable> AdminProject::items() const {
    std::vector<com::Variant> items;
    for (const QString& item : m_data.items)
        items.emplace_back(item);
    return com::makeObject<ItemList>(std::move(items));
}

const com::DispatchTable& AdminProject::dispatchTable() {
    static const auto table = com::DispatchTable::of<AdminProject>(QStringLiteral("AdminProject"))
        .get("Name", &AdminProject::name, com::kDispIdValue)
        .get("VeltraProjectPath", &AdminProject::veltraProjectPath, 1)
        .get("DVDatabaseName", &AdminProject::databaseName, 2)
        .get("DVDatabaseSetName", &AdminProject::databaseSetName, 3)
        .get("Items", &AdminProject::items, 4);
    return table;
}

}  // namespace dovrel::admin
