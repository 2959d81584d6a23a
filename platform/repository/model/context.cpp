/*
 * Answers for the project, user and group by asking the project on each call, so no copies are
 * kept that could go stale. The context holds a counted reference, which keeps the project object
 * alive as long as a caller keeps the context.
 */
#include "repository/model/context.h"

#include "repository/model/application.h"
#include "repository/model/project.h"

namespace repository {

// The project is used without a null test in the members below, so it must not be null.
Context::Context(com::Ptr<Project> project) : m_project(std::move(project)) {}

com::Variant Context::projectIdentifier() const { return com::Variant(m_project->guid()); }
int32_t Context::key() const { return m_project->key(); }
int32_t Context::userKey() const { return m_project->userKey(); }
int32_t Context::groupKey() const { return m_project->userGroupKey(); }
com::Ptr<Application> Context::application() const { return m_project->application(); }

// In the order of the bridged interface's slots.
const com::DispatchTable& Context::dispatchTable() {
    using C = Context;
    // This table lists the class members itself, in between the others, because their place in the
    // slot order matters.
    static const auto table = com::DispatchTable::of<C>(QStringLiteral("Context"))
        .get("ProjectIdentifier", &C::projectIdentifier)
        .get("Key", &C::key)
        .get("UserKey", &C::userKey)
        .get("GroupKey", &C::groupKey)
        .get("ClassName", &C::className)
        .get("ClassVersion", &C::classVersion)
        .get("ClassDescription", &C::classDescription)
        .get("ClassID", &C::classId)
        .get("State", &C::state)
        .get("Application", &C::application);
    return table;
}

}  // namespace repository
