#include "repository/model/projects.h"

#include "repository/model/application.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"

namespace repository {

Projects::Projects(com::Ptr<Application> application) : m_application(std::move(application)) {}

int32_t Projects::count() const {
    return int32_t(m_application->openProjects().size());
}

com::Ptr<Project> Projects::item(const com::Variant& value, std::optional<int32_t> kind) {
    const auto open = m_application->openProjects();
    switch (kind.value_or(2)) {
    case 2: {
        const int32_t position = value.toLong();
        return position >= 1 && position <= int32_t(open.size()) ? open[size_t(position - 1)] : com::Ptr<Project>();
    }
    case 3:
        return m_application->findOpenProject(value.toString());
    case 5: {
        com::Ptr<Project> p = value.toObject().query<Project>();
        for (const auto& o : open)
            if (o == p)
                return p;
        return {};
    }
    default:
        raiseBadLookupKind("Projects", "Item", *kind);
    }
}

void Projects::closeProject(const com::Variant& reference, int32_t kind) {
    m_application->closeProject(reference, kind);
}

com::SafeArray Projects::newEnum() { return enumerationArray(entries()); }

// In the order of the bridged interface's slots; _NewEnum stays for late-bound For Each.
const com::DispatchTable& Projects::dispatchTable() {
    using C = Projects;
    static const auto table = modelTable<C>()
        .get("Application", &C::application)
        .method("Save", &C::save)
        .method("Refresh", &C::refresh)
        .method("Revert", &C::revert)
        .get("Count", &C::count)
        .method("NewEnum", &C::enumerator)
        .method("IsModified", &C::isModified)
        .get("Item", &C::item, com::kDispIdValue)
        .method("CloseProject", &C::closeProject)
        .method("_NewEnum", &C::newEnum, com::kDispIdNewEnum);
    return table;
}

}  // namespace repository
