#pragma once

// What the element wrappers share: external documents listed and removed, the model of an
// element, the tag set of an element's kind, the alternative-id check.

#include "vlmorvaneconduit/interfaces.h"

#include "morvane/tessik/tessiklib.h"

#include <QString>

namespace vlmorvaneconduit {

class MorvaneExternalDocumentCol;

// The element's external documents, in the model services' order.
Ptr<MorvaneExternalDocumentCol> externalDocumentsOf(const tessik::Ptr<com::Unknown>& element,
                                                    const Ptr<MorvaneExternalDocumentCol>& documents);
// Removes the first owned element of the element whose unique id is the document's; True also
// when none matches.
bool deleteExternalDocumentOf(const tessik::Ptr<com::Unknown>& element, const Ptr<IMorvaneExternalDocument>& document);
// A new MorvaneModel on the element's model element and model.
Ptr<IMorvaneModel> modelOf(const tessik::Ptr<com::Unknown>& element, const Ptr<IMorvaneModel>& model);
// The nearest ancestor of a known kind, else the topmost one; Nothing without an owner.
// Lenient: a failure ends the walk and gives what was reached.
Ptr<IMorvaneItem> parentItemOf(const tessik::Ptr<com::Unknown>& element, bool lenient);

}  // namespace vlmorvaneconduit
