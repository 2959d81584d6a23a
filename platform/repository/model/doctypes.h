#pragma once

#include "repository/model/modelobject.h"
#include "repository/model/project.h"

namespace repository {

class DocType;
class Project;

// Veltra40.DocTypes: the document types of a project.
class DocTypes final : public ModelObject<DocTypes> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.DocTypes";
    static constexpr int32_t kClassId = 16;

    explicit DocTypes(com::Ptr<Project> project);

    int32_t count() const;
    // Item(x, k): k 1 key, 2 name, 3 position from 1, 5 GUID; Nothing when absent.
    com::Ptr<DocType> item(const com::Variant& value, int32_t kind);
    com::SafeArray newEnum();

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<Project> m_project;
};

}  // namespace repository
