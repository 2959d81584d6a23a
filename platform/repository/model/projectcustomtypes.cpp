#include "repository/model/project.h"

namespace repository {

int32_t Project::permissionsForAttrType(int32_t typeKey, int32_t attrKey) const {
    const int32_t typeRights = rights().reqType(typeKey);
    return rights().attr(attrKey, typeRights) & typeRights;
}

void Project::releaseCustomTypes() noexcept {
    try {
        if (m_setup.database)
            m_traceEntries.flush(*this);
    } catch (...) {
        // The traces are stored; only their entries are lost with a database gone meanwhile.
    }
    m_customTypes.unloadAll();
    m_dovrelTool = {};
}

}  // namespace repository
