#pragma once

// ConduitListener: the conduit's listener of the model services. Each relevant event becomes
// one call of the add-in controller, with the conduit's current model and saved element kept
// in step; some events end their batch.

#include "vlmorvaneconduit/interfaces.h"

#include "morvane/tessik/tessiklib.h"

#include "com/dispatch.h"

namespace vlmorvaneconduit {

class ConduitListener final : public com::AutomationObject<ConduitListener, IConduitListener, tessik::ITessikListener> {
public:
    // ITessikListener
    void onEvent(const Ptr<tessik::TessikEventBatch>& events, int32_t eventCount, const Ptr<tessik::TessikEvent>& firstEvent,
                 const QString& listenerData) override;
    void onHeartbeat(int32_t) override {}

    // _ConduitListener: one element event; true when the batch ends after it.
    bool EmitElementEvent(com::Variant& elementEvent, com::Variant& firstEvent) override;
    static bool emitElementEvent(const Ptr<tessik::TessikElementEvent>& event, const Ptr<tessik::TessikEvent>& first);

    static const com::DispatchTable& dispatchTable();

private:
    static bool emitModelEvent(const Ptr<tessik::TessikEvent>& event, const Ptr<tessik::TessikEvent>& first);
    static Ptr<tessik::TessikElementReference> getTessikElement(const Ptr<tessik::TessikElementEvent>& event);
    static bool isURL(const Ptr<tessik::TessikElementReference>& element);
    static bool emitUndoPasteEvent(const Ptr<tessik::TessikElementEvent>& event);
};

}  // namespace vlmorvaneconduit
