#pragma once

namespace morvaneaddin {

// AddinController: the add-in's controller: the conduit creates it and calls it by member name. Its members come with the controller side; the repository side
// holds it through the shared references only.
class AddinController {
public:
    virtual ~AddinController() = default;

    // True while the add-in opens a model itself: that opening is processed even when busy.
    bool mInternalEvent = false;
    // Processes the opening of the current model; True when that succeeded.
    virtual bool OnOpenModel() = 0;
};

}  // namespace morvaneaddin
