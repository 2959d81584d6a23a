#include "repository/exportengine/projectsource.h"

#include "repository/dataservices/dataservices.h"
#include "repository/exportengine/exportfiles.h"
#include "repository/project/projectstore.h"

#include "com/error.h"

namespace repository {

com::Ptr<com::Dispatchable> ProjectSource::data() const {
    if (!database())
        return {};  // none opened yet, or its database was closed
    return m_data;
}

void ProjectSource::open(const com::Variant& source, const com::Variant& kind, const com::Variant&, const com::Variant&) {
    if (!kind.isMissing() && kind.toLong() != 1)
        throw com::Error(com::kErrInvalidProcedureCall, QStringLiteral("VlExportEngine.ProjectSource"),
                         QStringLiteral("Open takes the kind 1 (a project file path); %1 was given.").arg(kind.toLong()));
    OpenedProject opened = openProject(localPath(source.toString()));
    m_data = com::makeObject<DataServices>(opened.database);
    m_projectKey = opened.file.key;
}

void ProjectSource::openSource(const com::Variant& source, const com::Variant&, const com::Variant&) {
    auto* data = source.isObject() ? dynamic_cast<DataServices*>(source.toObject().get()) : nullptr;
    if (!data || !data->database())
        throw com::Error(com::kErrInvalidProcedureCall, QStringLiteral("VlExportEngine.ProjectSource"),
                         QStringLiteral("OpenSource takes an open VlDataServices.Data object."));
    m_data = com::Ptr<DataServices>(data);
    m_projectKey = 0;
}

std::shared_ptr<Database> ProjectSource::database() const {
    if (!m_data)
        return {};
    std::shared_ptr<Database> db = m_data->database();
    return db && db->isOpen() ? db : nullptr;
}

const com::DispatchTable& ProjectSource::dispatchTable() {
    static const auto table = com::DispatchTable::of<ProjectSource>(QStringLiteral("ProjectSource"))
        .get("Data", &ProjectSource::data)
        .method("Open", &ProjectSource::open)
        .method("OpenSource", &ProjectSource::openSource)
        .get("SourceObject", &ProjectSource::sourceObject);
    return table;
}

}  // namespace repository
