#pragma once

namespace morvaneaddin {

// AddinController: the add-in's controller: the conduit creates it and calls it by member name. Its members come with the controller side; the repository side
// holds it through the shared references only.
class AddinController {
public:
    virtual ~AddinController() = default;
};

}  // namespace morvaneaddin
