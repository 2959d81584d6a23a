/*
 * Stands between the conduit and the event controller: the relay is installed as the add-in
 * controller object, receives events by name through its dispatch table, turns the variant
 * arguments into typed pointers, calls the event controller and records the outcome. The relay
 * holds no state of its own; the context and the call list are static, so the fixture can set them
 * before installing it and tests can read the list afterwards. The fixture's other methods write
 * the two-sided associations that the events act on, and read the project's side back for
 * comparison.
 */
#pragma once

// The event controller's tests: the sample model and project of one engine, the menu controller
// and the project manager made, and the conduit's model and element events handed to the event
// controller as the add-in controller hands them on (`EventRelay`, which records each call and
// its result).
#include "morvanemediatorfixture.h"

#include "addinmenucontroller.h"
#include "addinprojectmanager.h"

#include "modelling/shared/backlinkattrs.h"

#include "com/dispatch.h"
#include "morvane/modelfile.h"

namespace morvaneaddin::testing {

// The add-in controller's dispatch of the conduit's events to the event controller.
class EventRelay final : public com::AutomationObject<EventRelay> {
public:
    // Must be set for as long as the relay is installed, because every handler that reaches the
    // event controller dereferences it. The relay is made without arguments, so this is how it
    // gets the context.
    static inline AddinContext* context = nullptr;
    // One entry per recorded event, in the order the handlers finished.
    static inline QStringList calls;

    bool onOpenModel() { return note("OnOpenModel", events().ProcessOnOpenModel(application())); }
    bool onCloseModel() { return note("OnCloseModel", events().ProcessOnCloseModel(application())); }
    int16_t onSaveModel() { return note("OnSaveModel", events().ProcessOnSaveModel(application())); }
    int16_t onSaveSubUnit(com::Variant& unit) {
        return note("OnSaveSubUnit", events().ProcessOnPackSave(application(), itemOf(unit)));
    }
    int16_t onModelSaveAs() { return note("OnModelSaveAs", events().ProcessOnModelSaveAs(application())); }
    // The event carries only a reason, so the element is taken from the model's current selection;
    // a test must select the element it means to report. With no current model or no selection the
    // controller still gets the event, with a null element.
    bool onModifiedModelElement(const com::Variant& reason) {
        const mc::Ptr<mc::IMorvaneModel> model = application()->CurrentModel();
        const mc::Ptr<mc::IMorvaneItem> element = model ? model->GetSelectedItem() : nullptr;
        mc::ItemKind kind = mc::ItemKind::UNKNOWN;
        // A failing class look-up leaves the kind UNKNOWN, so the event is passed on instead of
        // being dropped.
        try {
            kind = element ? element->IdentifyClass() : kind;
        } catch (const com::Error&) {
        }
        // Packages and the model itself are answered here: the controller is not called and
        // nothing is recorded, so a missing entry in the list is the expected result for them.
        if (kind == mc::ItemKind::UML_PACKAGE || kind == mc::ItemKind::UML_MODEL)
            return true;
        return note(QStringLiteral("OnModifiedModelElement %1").arg(reason.toLong()),
                    events().ProcessOnModifiedModElem(application(), element, reason.toLong()));
    }
    int16_t onModifiedExternalDoc(com::Variant& document, const com::Variant& reason, com::Variant& parent) {
        const mc::Ptr<mc::IMorvaneExternalDocument> held =
            document.value().toObject().query<mc::IMorvaneExternalDocument>();
        // A parent left out by the caller reaches the controller as null, the same as a parent
        // that holds no object.
        return note(QStringLiteral("OnModifiedExternalDoc %1").arg(reason.toLong()),
                    events().ProcessOnModifiedExternalDoc(application(), held, reason.toLong(),
                                                          parent.isMissing() ? nullptr : itemOf(parent)));
    }
    bool onPasteElement(com::Variant& item, const com::Variant& redo) {
        // An omitted redo flag counts as false; it is tested first so that a missing argument is
        // never converted.
        return note("OnPasteElement", events().ProcessOnPasteElement(application(), itemOf(item),
                                                                    !redo.isMissing() && redo.toBool()));
    }
    // Recorded with a fixed result of 0; the event controller takes no part in it.
    int16_t onUndoPasteElement(com::Variant&, com::Variant&) { return note("OnUndoPasteElement", 0); }
    bool onDeletedModelElement(com::Variant& item) {
        return note("OnDeletedModelElement", events().ProcessOnDeletedModelElement(application(), itemOf(item)));
    }
    bool onUndoDeletedModelElement(com::Variant& item) {
        return note("OnUndoDeletedModelElement",
                    events().ProcessOnUndoDeletedModelElement(application(), itemOf(item)));
    }

    // Built once, on first use. Events are found by these names, so a new handler also needs its
    // entry here.
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<EventRelay>(QStringLiteral("AddinController"))
                                      .method("OnOpenModel", &EventRelay::onOpenModel)
                                      .method("OnCloseModel", &EventRelay::onCloseModel)
                                      .method("OnSaveModel", &EventRelay::onSaveModel)
                                      .method("OnSaveSubUnit", &EventRelay::onSaveSubUnit)
                                      .method("OnModelSaveAs", &EventRelay::onModelSaveAs)
                                      .method("OnModifiedModelElement", &EventRelay::onModifiedModelElement)
                                      .method("OnModifiedExternalDoc", &EventRelay::onModifiedExternalDoc)
                                      .method("OnPasteElement", &EventRelay::onPasteElement)
                                      .method("OnUndoPasteElement", &EventRelay::onUndoPasteElement)
                                      .method("OnDeletedModelElement", &EventRelay::onDeletedModelElement)
                                      .method("OnUndoDeletedModelElement", &EventRelay::onUndoDeletedModelElement);
        return table;
    }

private:
    static AddinEventController& events() { return *context->g_oAddinEventController; }
    static mc::Ptr<mc::IMorvaneApplication> application() { return mc::ModProxy::GetApplication(); }
    // Anything but an object gives a null pointer, which the handlers pass on unchecked.
    static mc::Ptr<mc::IMorvaneItem> itemOf(const com::Variant& value) {
        const com::Variant& held = value.value();
        return held.type() == com::VarType::Object ? held.toObject().query<mc::IMorvaneItem>() : nullptr;
    }
    template <class R>
    static R note(const QString& call, R result) {
        // The controller's call is evaluated as an argument, before this line runs: an event
        // raised inside another is listed first, and one that throws leaves no entry. A bool
        // becomes 1 or 0, so a successful open reads "OnOpenModel 1", and a modified element with
        // reason 3 answered false reads "OnModifiedModelElement 3 0".
        calls.append(call + u' ' + QString::number(static_cast<int>(result)));
        return result;
    }
    template <class R>
    static R note(const char* call, R result) {
        return note(QString::fromLatin1(call), result);
    }
};

class EventControllerTest : public MorvaneAddinModelRepository {
protected:
    // The context and an empty list come before the relay is installed, so its first event finds
    // both ready. The list is static and would otherwise still hold the previous test's calls.
    void SetUp() override {
        MorvaneAddinModelRepository::SetUp();
        context.g_oAddinMenuController = std::make_shared<AddinMenuController>(context);
        EventRelay::context = &context;
        EventRelay::calls.clear();
        mc::ModProxy::SetAddinController(com::makeObject<EventRelay>());
        files = com::LateBound(com::createObject(u"VlGeneralServices.Files"));
    }
    void TearDown() override {
        // The relay goes first: an event raised while the base fixture tears down then cannot
        // reach it after its context is null.
        mc::ModProxy::SetAddinController({});
        EventRelay::context = nullptr;
        MorvaneAddinModelRepository::TearDown();
    }

    mc::Ptr<mc::IMorvaneItem> item(const morvane::Element& element) { return itemOf(*model, element); }
    QString modelFileUnc() { return files.call("TranslatePathToUNC", model->fileName()).toString(); }
    const Actions& journal() { return context.g_oAddinProjectManager->GetModelActions(model->uniqueId()); }
    // The element associated with the project, the requirement and (when given) the document,
    // written as the add-in writes them, and both back links.
    void link(const morvane::Element& element, const com::LateBound& requirement, const com::LateBound& document) {
        const mc::Ptr<mc::IMorvaneItem> linked = item(element);
        // Without a requirement or document an empty string is written for it, which replaces a
        // value left by an earlier link.
        const std::pair<mc::PropertyName, QString> values[] = {
            {mc::VeltraProjectPath, path},
            {mc::VELTRAPROJECTGUID, project.get("GUID").toString()},
            {mc::VELTRAREQUIREMENTID, requirement ? requirement.get("GUID").toString() : QString()},
            {mc::VELTRADOCUMENTGUID, document ? document.get("GUID").toString() : QString()},
        };
        // A failed assertion leaves only this method, not the calling test, and the back links
        // below are then not written.
        for (const auto& [code, value] : values)
            ASSERT_EQ(mediator().setElementPropValue(linked, QString::number(code), value), 0);
        if (requirement)
            ASSERT_TRUE(modelling::backlink::write(requirement, element.uniqueId(), modelFileUnc(),
                                                   VeltraMediator::ItemTypeToString(int32_t(linked->IdentifyClass()))));
        if (document)
            ASSERT_TRUE(context.g_oVeltraMediator->CreateDocBackLink(document, element.uniqueId()));
    }
    QString backLinkOf(const com::LateBound& requirement) {
        return context.g_oVeltraMediator->ElementIDFromReq(requirement);
    }
    // The element ids of the document's Calder items.
    QStringList documentLinks(const com::LateBound& document) {
        // Fetched again by GUID instead of using the object passed in, so that the items are read
        // from the project's document and not from the caller's copy.
        const com::LateBound fresh = project.object("Documents").object("Item", document.get("GUID"), 7);
        const com::LateBound items = fresh.object("CalderItems");
        QStringList ids;
        // Positions start at 1, so the count itself is the last valid one.
        for (int32_t i = 1; i <= items.get("Count").toLong(); ++i)
            ids.append(items.object("Item", i, 2).get("ItemKey").toString());
        return ids;
    }
    com::LateBound firstDocument() { return project.object("Documents").object("Item", 1, 2); }
    // The requirements of the "UC" type, in key order.
    QList<com::LateBound> useCaseRequirements() {
        QList<com::LateBound> found;
        // Takes "UC1" or "UC12" but not "UCX1"; the length test keeps the third character in range
        // for a bare "UC".
        for (auto it = sample.main().requirements.cbegin(); it != sample.main().requirements.cend(); ++it)
            if (it.key().startsWith(QStringLiteral("UC")) && it.key().size() > 2 && it.key().at(2).isDigit())
                found.append(project.object("GetRequirement", it.value(), 1, 2, 0));
        return found;
    }

    com::LateBound files;
};

}  // namespace morvaneaddin::testing
