/*
 * Copies a document's identifying values onto a use case through the mediator, one property per
 * code, then attaches the document's file.
 */
#include "usecasedocumentprops.h"

#include "formparts.h"
#include "morvanemediator.h"

#include <utility>

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;

void writeDocumentProperties(MorvaneMediator& mediator, const mc::Ptr<mc::IMorvaneItem>& useCase,
                             const com::LateBound& document) {
    const com::LateBound docType = document.object("DocType");
    // The whole table is read before anything is written, so a read that fails here leaves the use
    // case's properties as they were.
    const std::pair<int, QString> values[] = {
        {mc::VELTRADOCUMENTNAME, document.get("Filename").toString()},
        {mc::VELTRADOCUMENTGUID, document.get("GUID").toString()},
        {mc::VELTRADOCTYPE, docType.get("GUID").toString()},
        {mc::DOCUMENTYPE, docType.get("Name").toString()},
        {mc::DOCUMENT_, document.get("Name").toString()},
    };
    for (const auto& [code, value] : values)
        mediator.setElementPropValue(useCase, QString::number(code), value);
    mediator.AddExternalDocument(formparts::uncOf(document.get("FullPath").toString()), useCase);
}

}  // namespace morvaneaddin
