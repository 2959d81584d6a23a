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
    // Lets the user settle a use case whose name or documentation differs from its requirement;
    // True with the chosen name and text, False when refused or declined.
    virtual bool ProcessUseCaseNameConflict(const com::LateBound& requirement,
                                            const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& useCase,
                                            const QString& projectPath, bool dontUpdateReq, QString& name,
                                            QString& text) = 0;
};

}  // namespace morvaneaddin
