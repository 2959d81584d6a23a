/*
 * Exposes the requirement side of the link storage to late-bound callers and passes their calls to
 * the implementation object it holds. The dispatch table maps the published names to the methods
 * here, and these drop the arguments the implementation has no use for, such as the requirement
 * type GUID. Links created or removed through it stay pending in that implementation until Commit
 * or Rollback is called on the same object.
 */
#include "yllinkstorage.h"

#include "linkstoragemodule.h"
#include "main.h"

namespace plexorlinkstorage {

namespace {

constexpr const char* kUnit = "YLLinkStorage";

}  // namespace

// The identity properties get the class identity and the module's folder before initializeClass
// runs under this unit's name.
YLLinkStorage::YLLinkStorage() : IdentityProperties(kIdentity, LinkStorageModule::folder()) {
    initializeClass(kUnit);
}

bool YLLinkStorage::updateLink(const com::Ptr<com::Dispatchable>& record, const QString& requirementGuid, const QString&,
                               const QString& attrGuid, QString& proxyKeys) {
    return m_impl.updateLink(record, requirementGuid, attrGuid, proxyKeys);
}

// Works on the change-request record alone, so it adds nothing for Commit to save on the
// requirement side.
void YLLinkStorage::removeLinkAtSource(com::Ptr<com::Dispatchable> record, const com::Ptr<com::Dispatchable>& setup,
                                       QString idsToRemove, const QString& projectGuid) {
    m_impl.removeLinkAtSource(record, setup, idsToRemove, projectGuid);
}

// Guarded here under this class's own name, unlike the plain forwards around it.
void YLLinkStorage::unload() {
    guarded(kUnit, "Unload", [&] { m_impl.unload(); });
}

bool YLLinkStorage::createLink(com::Ptr<com::Dispatchable>& record, const QString& requirementGuid, const QString&,
                               const QString& attrGuid, QString& proxyKeys) {
    return m_impl.createLink(record, requirementGuid, attrGuid, proxyKeys);
}

// The project GUID is not used: the requirement is looked up in the project given through
// VeltraProject.
bool YLLinkStorage::removeLink(com::Ptr<com::Dispatchable>& record, const QString& requirementGuid, const QString&,
                               const QString& attrGuid, const QString&) {
    return m_impl.removeLink(record, requirementGuid, attrGuid);
}

// `table` holds the ids that are still linked; requirements that refer to the record and are not
// in it lose the link.
bool YLLinkStorage::removeBadReferences(com::Ptr<com::Dispatchable>& record, const com::Variant& table,
                                        const com::Ptr<com::Dispatchable>& setup) {
    return m_impl.removeBadReferences(record, table, setup);
}

bool YLLinkStorage::testLink(com::Ptr<com::Dispatchable>& record, const QString& requirementGuid, const QString&,
                             const QString& attrGuid) {
    return m_impl.testLink(record, requirementGuid, attrGuid);
}

bool YLLinkStorage::recordExist(com::Ptr<com::Dispatchable>& value, const QString& attrGuid, QString requirementGuid) {
    return m_impl.recordExist(value, attrGuid, requirementGuid);
}

// Built once, on the first call, and shared by all objects of the class. The names are what
// late-bound callers ask for, so renaming one breaks them even though this code still compiles.
// VeltraProject is registered as a property that can only be set.
const com::DispatchTable& YLLinkStorage::dispatchTable() {
    static auto table = [] {
        auto builder = com::DispatchTable::of<YLLinkStorage>(QStringLiteral("YLLinkStorage"))
                           .method("UpdateLink", &YLLinkStorage::updateLink)
                           .method("RemoveLinkAtSource", &YLLinkStorage::removeLinkAtSource)
                           .method("Unload", &YLLinkStorage::unload)
                           .set("VeltraProject", &YLLinkStorage::setVeltraProject)
                           .method("CreateLink", &YLLinkStorage::createLink)
                           .method("RemoveLink", &YLLinkStorage::removeLink)
                           .method("RemoveBadReferences", &YLLinkStorage::removeBadReferences)
                           .method("TestLink", &YLLinkStorage::testLink)
                           .method("RecordExist", &YLLinkStorage::recordExist)
                           .method("Commit", &YLLinkStorage::commit)
                           .method("Rollback", &YLLinkStorage::rollback);
        common::addIdentityProperties(builder);
        return builder;
    }();
    return table;
}

}  // namespace plexorlinkstorage
