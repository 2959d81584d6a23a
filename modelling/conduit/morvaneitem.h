#pragma once

// MorvaneItem: an element of any kind of an open model, read and changed live through the
// model services in a transaction of its own per member.

#include "elementholder.h"

#include "vlmorvaneconduit/interfaces.h"

#include "com/dispatch.h"

namespace vlmorvaneconduit {

class MorvaneItem final : public com::AutomationObject<MorvaneItem, IMorvaneItem>, public ElementHolder<tessik::TessikElement> {
public:
    QString GetUniqueID() override;
    QString Name() override;
    void setName(const QString& name) override;
    ItemKind IdentifyClass() override;
    bool CreateProperty(PropertyName property, const QString& value) override;
    QString GetPropertyValue(PropertyName property) override;
    Ptr<IMorvanePkg> ParentPackage() override;
    QString Documentation() override;
    void setDocumentation(const QString& text) override;
    bool IsModfiable() override;
    bool IsModfied() override;
    Ptr<IMorvaneExternalDocument> AddExternalDocument(const QString& pathName, const com::Variant& type) override;
    bool DeleteExternalDocument(const Ptr<IMorvaneExternalDocument>& document) override;
    Ptr<IMorvaneExternalDocumentCol> ExternalDocuments() override;
    Ptr<IMorvaneModel> model() override;
    bool IsControlled() override;
    Ptr<IMorvaneItem> ParentItem() override;

    static const com::DispatchTable& dispatchTable();
};

}  // namespace vlmorvaneconduit
