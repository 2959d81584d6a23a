#pragma once

#include "com/dispatch.h"

#include <QString>

#include <cstdint>

namespace repository {

class ProjectFile;

// A project's datastore as VlDatastoreServices.Application opens it: its type number (7, the
// kind of every project database here) and its database link file.
class Datastore final : public com::AutomationObject<Datastore> {
public:
    static constexpr int32_t kDatastoreType = 7;

    explicit Datastore(QString projectFilePath) : m_projectFilePath(std::move(projectFilePath)) {}

    int32_t type() const { return kDatastoreType; }
    // The project's link file (the one its "Database Link" names, else "<project base>.vll").
    // When it is missing and the project file itself holds the connection ([ODBC] and
    // [Database Account], the older layout), it is written from those sections (a PWD value
    // left out) and the project file is made to name it; Nothing when there is no connection
    // to write or a file cannot be written. With `create` False nothing is written.
    com::Ptr<ProjectFile> createDBLinkFile(bool create) const;

    static const com::DispatchTable& dispatchTable();

private:
    QString m_projectFilePath;
};

// VlDatastoreServices.Application: OpenDatastore(project file) → the project's Datastore;
// Nothing when the file is not a project file.
class DatastoreServices final : public com::AutomationObject<DatastoreServices> {
public:
    com::Ptr<Datastore> openDatastore(const QString& projectFilePath) const;

    static const com::DispatchTable& dispatchTable();
};

}  // namespace repository
