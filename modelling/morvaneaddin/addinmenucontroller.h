#pragma once

namespace morvaneaddin {

// AddinMenuController: the menu commands. Its members come with the controller side; the repository side
// holds it through the shared references only.
class AddinMenuController {
public:
    virtual ~AddinMenuController() = default;
};

}  // namespace morvaneaddin
