/*
 * Reads and changes one model element through ModProxy and the shared element helpers. Nearly
 * every member wraps its work in reporting, which receives the transaction kind, the member's name
 * and the message for a failure. GetPropertyValue and IdentifyClass instead give an empty or
 * UNKNOWN result. Nothing is cached, so each call goes back to the element held by ElementHolder,
 * and CreateProperty asks IdentifyClass which tag set applies.
 */
#include "morvaneitem.h"

#include "collections.h"
#include "elementoperations.h"
#include "modproxy.h"
#include "morvanemodel.h"
#include "transaction.h"

namespace vlmorvaneconduit {

using namespace tessik;

namespace {

QString source(const char* member) { return sourceOf("MorvaneItem", member); }

}  // namespace

QString MorvaneItem::GetUniqueID() {
    return reporting(Tx::ReadJoining, source("GetUniqueID"), 215, [&] { return ModProxy::GetUniqueID(elementRef()); });
}

QString MorvaneItem::Name() {
    return reporting(Tx::Read, source("Name"), 220, [&] { return as<TessikElement>(elementRef())->name(); });
}

// Shares the source name "Name" with the getter; the message number, 225 against 220, tells the
// two apart.
void MorvaneItem::setName(const QString& name) {
    reporting(Tx::Write, source("Name"), 225, [&] {
        const Ptr<TessikElement> element = as<TessikElement>(elementRef());
        // An equal name causes no write to the element. The comparison is exact, so a change of
        // letter case alone is still written.
        if (element->name() != name) {
            element->setName(name);
        }
    });
}

// Does not raise: UNKNOWN stands for a failure as well as for whatever the metaclass lookup itself
// maps to it.
ItemKind MorvaneItem::IdentifyClass() {
    try {
        // CreateProperty calls this method while its own write transaction is open, which is why
        // the kind used here is ReadJoining and not Read.
        const Transaction transaction(Tx::ReadJoining, source("IdentifyClass"));
        return ModProxy::ItemKindOfMetaclass(as<TessikElementReference>(elementRef())->metaclassId());
    } catch (...) {
        return ItemKind::UNKNOWN;
    }
}

bool MorvaneItem::CreateProperty(PropertyName property, const QString& value) {
    // Worked out before reporting because both lambdas need it, one for the error text and one for
    // the property itself.
    const QString tag = ModProxy::PropertyNameText(property);
    return reporting(Tx::Write, source("CreateProperty"), [&] { return resourceStringS(230, tag); }, [&] {
        const ItemKind kind = IdentifyClass();
        // Packages and use cases have tag sets of their own and everything else uses the design
        // set. A class gets kDesignTagSet, and so does an element whose kind came back as UNKNOWN,
        // even when that was due to a failure in IdentifyClass.
        const char* tagSet = kind == ItemKind::UML_PACKAGE   ? kPackageTagSet
                             : kind == ItemKind::UML_USECASE ? kUseCaseTagSet
                                                             : kDesignTagSet;
        return ModProxy::createPropertyByExtElement(QString::fromLatin1(kProfileName), tag, value, elementRef(),
                                                    QString::fromLatin1(tagSet));
    });
}

// Fails quietly with an empty string, so a caller cannot tell a failed read from an empty value.
// CreateProperty, by contrast, raises.
QString MorvaneItem::GetPropertyValue(PropertyName property) {
    return quiet(Tx::Read, source("GetPropertyValue"), QString(), [&] {
        return ModProxy::GetPropValueByExtElement(QString::fromLatin1(kProfileName), ModProxy::PropertyNameText(property),
                                                  elementRef());
    });
}

Ptr<IMorvanePkg> MorvaneItem::ParentPackage() {
    // The lambda states its return type so that reporting yields the interface pointer that this
    // method returns.
    return reporting(Tx::Read, source("ParentPackage"), 235,
                     [&]() -> Ptr<IMorvanePkg> { return ModProxy::getParentPackage(elementRef()); });
}

QString MorvaneItem::Documentation() {
    return reporting(Tx::Read, source("Documentation"), 240, [&] { return ModProxy::getDocumentation(elementRef()); });
}

void MorvaneItem::setDocumentation(const QString& text) {
    reporting(Tx::Write, source("Documentation"), 245, [&] { ModProxy::setDocumentation(text, elementRef()); });
}

bool MorvaneItem::IsModfiable() {
    return reporting(Tx::Read, source("IsModfiable"), 250, [&] { return ModProxy::IsModfiable(elementRef()); });
}

bool MorvaneItem::IsModfied() {
    return reporting(Tx::Read, source("IsModfied"), 255, [&] {
        const Ptr<TessikElementReference> reference = as<TessikElementReference>(elementRef());
        // An element that heads a controllable unit reports the state of the whole unit; another
        // element reports only its own.
        return reference->isUnitRoot() ? reference->controllableUnit()->isModified() : reference->isModified();
    });
}

Ptr<IMorvaneExternalDocument> MorvaneItem::AddExternalDocument(const QString& pathName, const com::Variant&) {
    return reporting(Tx::Write, source("AddExternalDocument"), 260,
                     [&]() -> Ptr<IMorvaneExternalDocument> { return ModProxy::NewExternalDocument(pathName, elementRef()); });
}

bool MorvaneItem::DeleteExternalDocument(const Ptr<IMorvaneExternalDocument>& document) {
    return reporting(Tx::Write, source("DeleteExternalDocument"), 265,
                     [&] { return deleteExternalDocumentOf(elementRef(), document); });
}

// The collection is made before reporting starts, so a failure to create it reaches the caller
// without message 270. The helper then receives it together with the element.
Ptr<IMorvaneExternalDocumentCol> MorvaneItem::ExternalDocuments() {
    const Ptr<MorvaneExternalDocumentCol> documents = com::makeObject<MorvaneExternalDocumentCol>();
    return reporting(Tx::Read, source("ExternalDocuments"), 270,
                     [&]() -> Ptr<IMorvaneExternalDocumentCol> { return externalDocumentsOf(elementRef(), documents); });
}

// As with ExternalDocuments, the result object is created outside the transaction and then handed
// to the helper. Errors name the member "Model", with a capital, although the method and its table
// entry are written in lower case.
Ptr<IMorvaneModel> MorvaneItem::model() {
    const Ptr<IMorvaneModel> result = com::makeObject<MorvaneModel>();
    return reporting(Tx::Read, source("Model"), 275, [&] { return modelOf(elementRef(), result); });
}

// An item counts as controlled when it is itself the root of a unit; lying inside another
// element's unit is not enough.
bool MorvaneItem::IsControlled() {
    return reporting(Tx::Read, source("IsControlled"), 280, [&] { return as<TessikElementReference>(elementRef())->isUnitRoot(); });
}

Ptr<IMorvaneItem> MorvaneItem::ParentItem() {
    // Passes false to the helper, where MorvaneExternalDocument passes true.
    return reporting(Tx::Read, source("ParentItem"), 285, [&] { return parentItemOf(elementRef(), false); });
}

const com::DispatchTable& MorvaneItem::dispatchTable() {
    // Name and Documentation each have a get and a let entry under one name, so a caller sees one
    // property that can be read and written.
    static const auto table = com::DispatchTable::of<MorvaneItem>(QStringLiteral("MorvaneItem"))
                                  .method("GetUniqueID", &MorvaneItem::GetUniqueID)
                                  .get("Name", &MorvaneItem::Name)
                                  .let("Name", &MorvaneItem::setName)
                                  .method("IdentifyClass", &MorvaneItem::IdentifyClass)
                                  .method("CreateProperty", &MorvaneItem::CreateProperty)
                                  .method("GetPropertyValue", &MorvaneItem::GetPropertyValue)
                                  .method("ParentPackage", &MorvaneItem::ParentPackage)
                                  .get("Documentation", &MorvaneItem::Documentation)
                                  .let("Documentation", &MorvaneItem::setDocumentation)
                                  .method("IsModfiable", &MorvaneItem::IsModfiable)
                                  .method("IsModfied", &MorvaneItem::IsModfied)
                                  .method("AddExternalDocument", &MorvaneItem::AddExternalDocument)
                                  .method("DeleteExternalDocument", &MorvaneItem::DeleteExternalDocument)
                                  .method("ExternalDocuments", &MorvaneItem::ExternalDocuments)
                                  .method("model", &MorvaneItem::model)
                                  .method("IsControlled", &MorvaneItem::IsControlled)
                                  .method("ParentItem", &MorvaneItem::ParentItem);
    return table;
}

}  // namespace vlmorvaneconduit
