#pragma once

#include "importcontext.h"

#include "repository/dataservices/dataservices.h"
#include "xml/node.h"

#include "com/dispatch.h"

namespace createprojfrombl {

// The baseline's external projects: each located one is opened for the run, recorded as an
// external project of the new project and the new project as one of it (and taken out of its
// "UnResExtProjs.xml"); the others are listed in the new project's "UnResExtProjs.xml".
class InsExtProjInfo {
public:
    explicit InsExtProjInfo(ImportContext& context) : m_context(context) {}

    // `user` and `password`: the run's administrator login, empty when none was asked.
    bool CopyXMLExtProjInfo(repository::DataServices& data, com::Dispatchable& project, const QString& user, const QString& password);
    bool openAndProcessExtProjInfo(const QString& location, xml::Node& element, repository::DataServices& data,
                                   com::Dispatchable& project, const QString& user, const QString& password);
    // True when the new project's database holds the external project's row: one shared database.
    bool areProjectsFromSameDB(repository::DataServices& data, repository::DataServices& externalData, com::Dispatchable& external);
    static int32_t getNextExtProjKey(repository::DataServices& data, repository::DataServices& externalData);
    bool addCurrProjectAsExtProj(com::Dispatchable& external, com::Dispatchable& project, int32_t key, bool sameDatabase);

private:
    static bool isExtProjRecorded(repository::DataServices& data, const QString& projectGuid);
    // The row of vlExternalProjects for the other project and its file.
    static void recordExternal(repository::DataServices& data, int32_t key, com::Dispatchable& other, const QString& path);

    ImportContext& m_context;
};

}  // namespace createprojfrombl
