#pragma once

#include "com/dispatch.h"

#include <QStringList>

#include <optional>

namespace dovrel::admin {

// An administration project: ties one Veltra project file to one tracker database of a
// database set and lists model names. Read from a profile file of our own:
//   [Project] Name, VeltraProjectPath, DVDatabaseName, DVDatabaseSetName
//   [Items]   one key per model, in order (the values are the model names)
class AdminProject final : public com::AutomationObject<AdminProject> {
public:
    struct Data {
        QString name;
        QString veltraProjectPath;
        QString databaseName;
        QString databaseSetName;
        QStringList items;
    };

    explicit AdminProject(Data data) : m_data(std::move(data)) {}
    // The project of the file, or nothing when it is missing or has no [Project] Name.
    static std::optional<Data> read(const QString& path);
    static void write(const QString& path, const Data& data);

    QString name() const { return m_data.name; }
    QString veltraProjectPath() const { return m_data.veltraProjectPath; }
    QString databaseName() const { return m_data.databaseName; }
    QString databaseSetName() const { return m_data.databaseSetName; }
    com::Ptr<com::Dispatchable> items() const;

    static const com::DispatchTable& dispatchTable();

private:
    Data m_data;
};

}  // namespace dovrel::admin
