#pragma once

namespace morvaneaddin {

// AddinEventController: the model and element events' processing. Its members come with the controller side; the repository side
// holds it through the shared references only.
class AddinEventController {
public:
    virtual ~AddinEventController() = default;
};

}  // namespace morvaneaddin
