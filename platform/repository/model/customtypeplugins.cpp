/*
 * Creates plug-ins on demand and shares them through a list searched by identifier. Later requests
 * return a handle to the same object until unloadAll empties the list.
 */
#include "repository/model/customtypeplugins.h"

#include "com/activation.h"
#include "com/error.h"

namespace repository {

CustomTypePlugin CustomTypePlugins::loaded(const QString& progId) const {
    for (const auto& [id, plugin] : m_plugins)
        if (id.compare(progId, Qt::CaseInsensitive) == 0)
            return plugin;
    return {};
}

CustomTypePlugin CustomTypePlugins::plugin(const QString& progId) {
    if (CustomTypePlugin found = loaded(progId))
        return found;
    // Creation comes before the list entry, so a failure adds nothing and the next request tries
    // again.
    CustomTypePlugin created(com::createObject(progId));
    m_plugins.emplace_back(progId, created);
    return created;
}

void CustomTypePlugins::unloadAll() noexcept {
    // Emptying the member first means a second call, such as the destructor's, finds nothing left
    // to unload.
    std::vector<std::pair<QString, CustomTypePlugin>> plugins = std::exchange(m_plugins, {});
    for (const auto& entry : plugins) {
        try {
            entry.second.unload();
        } catch (...) {
            // The project closes whatever a plug-in answers.
        }
    }
}

}  // namespace repository
