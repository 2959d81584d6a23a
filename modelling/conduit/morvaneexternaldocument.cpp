/*
 * Reads the path and the owning item of a document link, each in a read transaction whose failure
 * raises an error with its own message number.
 */
#include "morvaneexternaldocument.h"

#include "elementoperations.h"
#include "modproxy.h"
#include "transaction.h"

namespace vlmorvaneconduit {

using namespace tessik;

QString MorvaneExternalDocument::Path() {
    return reporting(Tx::Read, sourceOf("MorvaneExternalDocument", "Path"), 205,
                     [&] { return as<TessikDocumentLink>(elementRef())->path(); });
}

Ptr<IMorvaneItem> MorvaneExternalDocument::ParentItem() {
    // Uses the same helper as MorvaneItem::ParentItem, but passes true where that one passes
    // false, so the two can differ in how they treat a failing walk.
    return reporting(Tx::Read, sourceOf("MorvaneExternalDocument", "ParentItem"), 210,
                     [&] { return parentItemOf(elementRef(), true); });
}

const com::DispatchTable& MorvaneExternalDocument::dispatchTable() {
    static const auto table = com::DispatchTable::of<MorvaneExternalDocument>(QStringLiteral("MorvaneExternalDocument"))
                                  .get("Path", &MorvaneExternalDocument::Path)
                                  .method("ParentItem", &MorvaneExternalDocument::ParentItem);
    return table;
}

}  // namespace vlmorvaneconduit
