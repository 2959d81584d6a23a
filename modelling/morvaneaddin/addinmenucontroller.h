#pragma once

#include "vlmorvaneconduit/interfaces.h"

namespace morvaneaddin {

// AddinMenuController: the menu commands. Its members come with the controller side; the repository side
// holds it through the shared references only.
class AddinMenuController {
public:
    virtual ~AddinMenuController() = default;
    // Unties the element (Nothing: the selected one) from its requirement; messages unless `silent`.
    virtual bool DisassociateReq(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& element, bool silent) = 0;
};

}  // namespace morvaneaddin
