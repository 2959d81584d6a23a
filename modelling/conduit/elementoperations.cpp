/*
 * Does the work the element wrappers have in common by querying the model services' interfaces on
 * the element passed in. Two functions fill an object the caller supplies and hand the same one
 * back; the parent search makes its own item. Failures go to the caller, except in a lenient
 * parent search.
 */
#include "elementoperations.h"

#include "collections.h"
#include "modproxy.h"
#include "morvanemodel.h"

namespace vlmorvaneconduit {

using namespace tessik;

Ptr<MorvaneExternalDocumentCol> externalDocumentsOf(const Ptr<com::Unknown>& element,
                                                    const Ptr<MorvaneExternalDocumentCol>& documents) {
    const Ptr<TessikElementCollection> links = as<TessikElement>(element)->externalDocuments();
    const int32_t count = links->count();
    // The collections count from 1, so the last index is count itself.
    for (int32_t i = 1; i <= count; ++i) {
        documents->add(as<TessikDocumentLink>(links->item(i)));
    }
    return documents;
}

bool deleteExternalDocumentOf(const Ptr<com::Unknown>& element, const Ptr<IMorvaneExternalDocument>& document) {
    const auto* wrapper = dynamic_cast<const MorvaneExternalDocument*>(document.get());
    if (wrapper == nullptr) {
        // Null and foreign implementations of the interface both end here, since only the
        // conduit's own class has a reference to read.
        throw com::Error(com::kErrObjectNotSet);
    }
    const QString id = as<TessikElementReference>(wrapper->elementRef())->uniqueID();
    const Ptr<TessikNamespace> owned = as<TessikElement>(element)->ownedElements();
    const int32_t count = owned->count();
    for (int32_t i = 1; i <= count; ++i) {
        if (as<TessikElementReference>(owned->item(i))->uniqueID() == id) {
            // A removal shifts the later indices and makes count stale, so the loop has to stop at
            // once.
            owned->removeAt(i);
            break;
        }
    }
    return true;
}

Ptr<IMorvaneModel> modelOf(const Ptr<com::Unknown>& element, const Ptr<IMorvaneModel>& model) {
    const Ptr<TessikModel> found = as<TessikNavigator>(element)->model();
    const Ptr<TessikUmlModel> root = as<TessikUmlModel>(as<TessikModel>(found)->rootElement());
    // The cast is unchecked: the caller must pass a MorvaneModel.
    static_cast<MorvaneModel*>(model.get())->setRefs(found, root);
    return model;
}

Ptr<IMorvaneItem> parentItemOf(const Ptr<com::Unknown>& element, bool lenient) {
    const Ptr<MorvaneItem> item = com::makeObject<MorvaneItem>();
    const Ptr<TessikNavigator> navigator = as<TessikNavigator>(element);
    try {
        Ptr<TessikElement> candidate = navigator->owner();
        while (candidate) {
            // Set before the check because IdentifyClass works on the item's reference. The last
            // ancestor therefore stays in the item when none is of a known kind.
            item->setElementRef(as<TessikElement>(candidate));
            if (item->IdentifyClass() != ItemKind::UNKNOWN) {
                break;
            }
            candidate = as<TessikNavigator>(candidate)->owner();
        }
    } catch (...) {
        if (!lenient) {
            throw;
        }
        // If the very first step fails, this is an item with an empty reference, not the null
        // given for an element without an owner.
        return item;
    }
    return item->elementRef() ? Ptr<IMorvaneItem>(item) : Ptr<IMorvaneItem>();
}

}  // namespace vlmorvaneconduit
