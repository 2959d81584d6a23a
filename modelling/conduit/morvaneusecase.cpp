/*
 * Reads and changes one use case: its name, documentation, tagged values and external documents,
 * and leads from it to its package and model. Model access happens in lambdas run by reporting or
 * quiet, under Tx::Write for changes and a read kind otherwise. The work itself is done on the
 * element or by ModProxy and the shared helpers, which get the element as an argument, so an edit
 * goes to the model and no copy is kept here.
 */
#include "morvaneusecase.h"

#include "collections.h"
#include "elementoperations.h"
#include "modproxy.h"
#include "morvanemodel.h"
#include "transaction.h"

namespace vlmorvaneconduit {

using namespace tessik;

namespace {

QString source(const char* member) { return sourceOf("MorvaneUseCase", member); }

}  // namespace

QString MorvaneUseCase::GetUniqueID() {
    return reporting(Tx::ReadJoining, source("GetUniqueID"), 455, [&] { return ModProxy::GetUniqueID(elementRef()); });
}

QString MorvaneUseCase::Name() {
    return reporting(Tx::Read, source("Name"), 460, [&] { return as<TessikElement>(elementRef())->name(); });
}

void MorvaneUseCase::setName(const QString& name) {
    // Uses the getter's source name, since callers see a single property "Name"; only the number,
    // 465 against 460, tells a failed write from a failed read.
    reporting(Tx::Write, source("Name"), 465, [&] { as<TessikElement>(elementRef())->setName(name); });
}

bool MorvaneUseCase::CreateProperty(PropertyName property, const QString& value) {
    const QString tag = ModProxy::PropertyNameText(property);
    // The message contains the tag, so a lambda builds it where most members pass a plain number.
    // The tag set is the use case's own; MorvanePkg passes kPackageTagSet here.
    return reporting(Tx::Write, source("CreateProperty"), [&] { return resourceStringS(230, tag); }, [&] {
        return ModProxy::createPropertyByExtElement(QString::fromLatin1(kProfileName), tag, value, elementRef(),
                                                    QString::fromLatin1(kUseCaseTagSet));
    });
}

QString MorvaneUseCase::GetPropertyValue(PropertyName property) {
    // Reading needs only the profile and the tag, not the tag set that CreateProperty has to give.
    return quiet(Tx::Read, source("GetPropertyValue"), QString(), [&] {
        return ModProxy::GetPropValueByExtElement(QString::fromLatin1(kProfileName), ModProxy::PropertyNameText(property),
                                                  elementRef());
    });
}

Ptr<IMorvaneExternalDocumentCol> MorvaneUseCase::ExternalDocuments() {
    // A new collection is made for each call, before the lambda runs, and externalDocumentsOf
    // receives it with the element.
    const Ptr<MorvaneExternalDocumentCol> documents = com::makeObject<MorvaneExternalDocumentCol>();
    return reporting(Tx::Read, source("ExternalDocuments"), 470,
                     [&]() -> Ptr<IMorvaneExternalDocumentCol> { return externalDocumentsOf(elementRef(), documents); });
}

// The variant argument is accepted but has no effect: the document is made from the path name and
// this element alone.
Ptr<IMorvaneExternalDocument> MorvaneUseCase::AddExternalDocument(const QString& pathName, const com::Variant&) {
    return reporting(Tx::Write, source("AddExternalDocument"), 475,
                     [&]() -> Ptr<IMorvaneExternalDocument> { return ModProxy::NewExternalDocument(pathName, elementRef()); });
}

bool MorvaneUseCase::DeleteExternalDocument(const Ptr<IMorvaneExternalDocument>& document) {
    // The result comes from the helper and is not fixed at true as in MorvanePkg::AddUseCase, so
    // callers have to look at it.
    return reporting(Tx::Write, source("DeleteExternalDocument"), 480,
                     [&] { return deleteExternalDocumentOf(elementRef(), document); });
}

QString MorvaneUseCase::Documentation() {
    return reporting(Tx::Read, source("Documentation"), 485, [&] { return ModProxy::getDocumentation(elementRef()); });
}

void MorvaneUseCase::setDocumentation(const QString& text) {
    reporting(Tx::Write, source("Documentation"), 490, [&] { ModProxy::setDocumentation(text, elementRef()); });
}

Ptr<IMorvanePkg> MorvaneUseCase::ParentPackage() {
    return reporting(Tx::Read, source("ParentPackage"), 495,
                     [&]() -> Ptr<IMorvanePkg> { return ModProxy::getParentPackage(elementRef()); });
}

Ptr<IMorvaneModel> MorvaneUseCase::model() {
    // Each call makes a new MorvaneModel and gives it to modelOf with the element, so the search
    // starts from this use case and not from the conduit's current model.
    const Ptr<IMorvaneModel> result = com::makeObject<MorvaneModel>();
    return reporting(Tx::Read, source("Model"), 500, [&] { return modelOf(elementRef(), result); });
}

const com::DispatchTable& MorvaneUseCase::dispatchTable() {
    // Name and Documentation each have a get and a let entry under one string, which makes them
    // readable and writable by name; the two entries must keep the same spelling.
    static const auto table = com::DispatchTable::of<MorvaneUseCase>(QStringLiteral("MorvaneUseCase"))
                                  .method("GetUniqueID", &MorvaneUseCase::GetUniqueID)
                                  .get("Name", &MorvaneUseCase::Name)
                                  .let("Name", &MorvaneUseCase::setName)
                                  .method("CreateProperty", &MorvaneUseCase::CreateProperty)
                                  .method("GetPropertyValue", &MorvaneUseCase::GetPropertyValue)
                                  .method("ExternalDocuments", &MorvaneUseCase::ExternalDocuments)
                                  .method("AddExternalDocument", &MorvaneUseCase::AddExternalDocument)
                                  .method("DeleteExternalDocument", &MorvaneUseCase::DeleteExternalDocument)
                                  .get("Documentation", &MorvaneUseCase::Documentation)
                                  .let("Documentation", &MorvaneUseCase::setDocumentation)
                                  .method("ParentPackage", &MorvaneUseCase::ParentPackage)
                                  .method("model", &MorvaneUseCase::model);
    return table;
}

}  // namespace vlmorvaneconduit
