#pragma once

#include "vlmorvaneconduit/interfaces.h"

#include "com/latebound.h"

#include <QString>

namespace morvaneaddin {

// AddinEventController: the model and element events' processing. Its members come with the controller side; the repository side
// holds it through the shared references only.
class AddinEventController {
public:
    virtual ~AddinEventController() = default;
    // Lets the user settle a use case whose name or documentation differs from its requirement.
    virtual void ProcessUseCaseNameConflict(const com::LateBound& requirement,
                                            const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& useCase,
                                            const QString& projectPath, bool silent, const QString& name,
                                            const QString& text) = 0;
};

}  // namespace morvaneaddin
