#pragma once

#include "repository/exportengine/classids.h"
#include "repository/exportengine/exportendpoint.h"

#include "repository/dataservices/dataservices.h"

#include "com/dispatch.h"
#include "com/variant.h"

#include <memory>

namespace repository {


// VlExportEngine.ProjectSource: the project an export reads, as an open project database.
// Open(project file, 1, True) opens it from its project file; OpenSource(data services, 2, 0)
// takes a data-services object that is open already. Data is that data-services object (Nothing
// before), SourceObject the object a property converter is handed.
class ProjectSource final : public com::AutomationObject<ProjectSource, ExportEndpoint> {
public:
    static constexpr const char16_t* kProgId = u"VlExportEngine.ProjectSource";

    com::Ptr<com::Dispatchable> data() const;
    // Kind 1: the first argument is the path of a ".vls" project file (the other arguments are
    // accepted as callers pass them). Raises the project store's error when it cannot be opened.
    void open(const com::Variant& source, const com::Variant& kind, const com::Variant& flag, const com::Variant& unused);
    // Kind 2: the first argument is an open VlDataServices.Data object.
    void openSource(const com::Variant& source, const com::Variant& kind, const com::Variant& flag);
    com::Ptr<com::Dispatchable> sourceObject() const { return data(); }

    // For the requests: the open database (null when none) and the key of the project file.
    std::shared_ptr<Database> database() const;
    int32_t projectKey() const { return m_projectKey; }

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<DataServices> m_data;
    int32_t m_projectKey = 0;
};

}  // namespace repository
