#pragma once

#include "basecomp/interfaces.h"
#include "basecomp/wrappedobject.h"

namespace basecomp {

// VlBaseComp.CatalogItem: an entry of the user's personal catalogue, read-only. It wraps only
// a repository CatalogItem.
class CatalogItem final : public com::AutomationObject<CatalogItem, ICatalogItem>, public WrappedObject {
public:
    CatalogItem() : WrappedObject(QStringLiteral("CatalogItem")) {}

    QString name() const { return readText(u"Name"); }
    QString fileDirectory() const { return readText(u"FileDirectory"); }
    QString filename() const { return readText(u"Filename"); }
    QString fullPath() const { return readText(u"FullPath"); }
    QString projectKey() const { return readText(u"ProjectKey"); }
    int32_t key() const { return readLong(u"Key"); }

    static const com::DispatchTable& dispatchTable();
};

}  // namespace basecomp
