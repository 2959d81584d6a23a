/*
 * Creates objects through cached class factories, so repeated creations skip the lookup; a ProgID
 * is first resolved to its class identifier.
 */
#include "basecomp/classobjects.h"

#include "com/activation.h"

namespace basecomp {

com::Ptr<com::Dispatchable> ClassObjects::create(const com::Guid& clsid) {
    return factory(clsid)->createInstance();
}

com::Ptr<com::Dispatchable> ClassObjects::create(const QString& progId) {
    const QString key = progId.toLower();
    auto found = m_clsids.constFind(key);
    if (found == m_clsids.cend()) {
        const std::optional<com::Guid> clsid = com::clsidFromProgId(progId);
        if (!clsid)
            return com::createObject(progId);  // raises what the activation raises for it
        // Only resolved ProgIDs are stored, so an unknown one is looked up again next time.
        found = m_clsids.insert(key, *clsid);
    }
    return create(*found);
}

com::Ptr<com::ClassFactory> ClassObjects::factory(const com::Guid& clsid) {
    for (const auto& [id, factory] : m_factories)
        if (id == clsid)
            return factory;
    // A raising getClassObject leaves the cache unchanged, and a later call tries again.
    m_factories.emplace_back(clsid, com::getClassObject(clsid));
    return m_factories.back().second;
}

}  // namespace basecomp
