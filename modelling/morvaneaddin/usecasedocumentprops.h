#pragma once

#include "vlmorvaneconduit/interfaces.h"

#include "com/latebound.h"

namespace morvaneaddin {

class MorvaneMediator;

// The use case's document properties (file name, GUID, type GUID, type name, name) written from
// the document, and the document attached as its external document (UNC form).
void writeDocumentProperties(MorvaneMediator& mediator, const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& useCase,
                             const com::LateBound& document);

}  // namespace morvaneaddin
