#pragma once

// MorvaneControllableUnit: a storage unit of the model, loaded when a member needs it.

#include "elementholder.h"

#include "vlmorvaneconduit/interfaces.h"

#include "com/dispatch.h"

namespace vlmorvaneconduit {

class MorvaneControllableUnit final : public com::AutomationObject<MorvaneControllableUnit, IMorvaneControllableUnit>,
                                      public ElementHolder<tessik::TessikControllableUnit> {
public:
    ControllableUnitKind IdentifyClass() override;
    QString Name() override;
    bool IsModfiable() override;
    bool IsModfied() override;

    static const com::DispatchTable& dispatchTable();

private:
    // Loads the unit when it is not loaded; its root element.
    Ptr<tessik::TessikElementReference> loadedRoot();
};

}  // namespace vlmorvaneconduit
