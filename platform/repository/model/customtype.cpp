/*
 * Describes one custom attribute type and forwards questions about its behaviour to the project's
 * plug-in list, found by m_progId. The plug-in is not kept here, so all objects with the same
 * identifier reach the same one.
 */
#include "repository/model/customtype.h"

#include "repository/model/application.h"
#include "repository/model/project.h"

namespace repository {

com::Ptr<Application> CustomType::application() const { return m_project->application(); }

// The first call may create the plug-in, so even this query can raise a creation error.
bool CustomType::isValidationRequired() const { return m_project->customTypePlugins().plugin(m_progId).isValidationRequired(); }

com::Ptr<com::Dispatchable> CustomType::getCustomObj() const { return m_project->customTypePlugins().plugin(m_progId).object(); }

// In the order of the bridged interface's slots.
const com::DispatchTable& CustomType::dispatchTable() {
    using C = CustomType;
    static const auto table = modelTable<C>()
        .get("Application", &C::application)
        .method("DropObjects", &C::dropObjects)
        .get("ProgID", &C::progId)
        .get("DataType", &C::dataType)
        .get("Name", &C::name, com::kDispIdValue)
        .method("IsValidationRequired", &C::isValidationRequired)
        .method("GetCustomObj", &C::getCustomObj);
    return table;
}

}  // namespace repository
