/*
 * Declares the automation class through which callers reach the requirement side of the link
 * storage. It holds one implementation object by value, and that object carries all the state: the
 * project, the touched requirements and their pending changes. Callers set VeltraProject first,
 * then create or remove links, and finish with commit or rollback on the same object.
 */
#pragma once

#include "yllinkstorageimpl.h"

#include "identity.h"

#include "com/dispatch.h"
#include "com/guid.h"

#include <QString>

namespace plexorlinkstorage {

// "PlexorLinkStorage.YLLinkStorage": the requirement side of the link storage, forwarded to
// its YLLinkStorageImpl.
class YLLinkStorage final : public com::AutomationObject<YLLinkStorage>, public common::IdentityProperties {
public:
    static constexpr common::ClassIdentity kIdentity{"PlexorLinkStorage", "PlexorLinkStorage.YLLinkStorage.", 601};
    // Clients find the class and its interface by these GUIDs, so they must stay as they are once
    // clients are registered or built against them.
    static constexpr com::Guid kClsid = com::Guid::literal("{651C13F5-66EA-420F-8AA9-B7E0B4F11311}");
    static constexpr com::Guid kIid = com::Guid::literal("{5BC3D8D0-5D9E-4E2F-81D6-D02E18406C36}");

    YLLinkStorage();

    bool updateLink(const com::Ptr<com::Dispatchable>& record, const QString& requirementGuid, const QString& reqTypeGuid,
                    const QString& attrGuid, QString& proxyKeys);
    void removeLinkAtSource(com::Ptr<com::Dispatchable> record, const com::Ptr<com::Dispatchable>& setup,
                            QString idsToRemove, const QString& projectGuid);
    void unload();
    void setVeltraProject(const com::Ptr<com::Dispatchable>& project) { m_impl.setVeltraProject(project); }
    bool createLink(com::Ptr<com::Dispatchable>& record, const QString& requirementGuid, const QString& reqTypeGuid,
                    const QString& attrGuid, QString& proxyKeys);
    bool removeLink(com::Ptr<com::Dispatchable>& record, const QString& requirementGuid, const QString& reqTypeGuid,
                    const QString& attrGuid, const QString& projectGuid);
    bool removeBadReferences(com::Ptr<com::Dispatchable>& record, const com::Variant& table,
                             const com::Ptr<com::Dispatchable>& setup);
    bool testLink(com::Ptr<com::Dispatchable>& record, const QString& requirementGuid, const QString& reqTypeGuid,
                  const QString& attrGuid);
    bool recordExist(com::Ptr<com::Dispatchable>& value, const QString& attrGuid, QString requirementGuid);
    // Saves all touched requirements, not just one that belongs to `record`.
    bool commit(const com::Ptr<com::Dispatchable>& record) { return m_impl.commit(record); }
    bool rollback(const com::Ptr<com::Dispatchable>& record) { return m_impl.rollback(record); }

    // The reference is valid only as long as this object lives.
    YLLinkStorageImpl& implementation() { return m_impl; }

    static const com::DispatchTable& dispatchTable();

private:
    // Lives and dies with this object; its own bookkeeping points back at it, so it must stay at
    // one address.
    YLLinkStorageImpl m_impl;
};

}  // namespace plexorlinkstorage
