#pragma once

// MorvaneDiagram: a diagram of the open model: opening it, scrolling to an element's view,
// whether it shows an element and whether its window is open.

#include "elementholder.h"

#include "vlmorvaneconduit/interfaces.h"

#include "com/dispatch.h"

namespace vlmorvaneconduit {

class MorvaneDiagram final : public com::AutomationObject<MorvaneDiagram, IMorvaneDiagram>,
                             public ElementHolder<tessik::TessikDiagram> {
public:
    QString GetUniqueID() override;
    QString Name() override;
    bool Activate() override;
    bool ScrollToItem(Ptr<IMorvaneItem>& item) override;
    bool Exists(Ptr<IMorvaneItem>& item) override;
    bool IsActive() override;
    bool IsVisible() override { return false; }

    static const com::DispatchTable& dispatchTable();

private:
    // The first view showing the item's element, or Nothing.
    Ptr<tessik::TessikElement> viewOf(const Ptr<IMorvaneItem>& item);
};

}  // namespace vlmorvaneconduit
