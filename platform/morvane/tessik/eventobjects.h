#pragma once

// Events as TessikLib objects, and the adapter that hands a session's batches to an
// ITessikListener.

#include "morvane/event.h"
#include "morvane/listener.h"
#include "morvane/tessik/sessionobjects.h"
#include "morvane/tessik/tessiklib.h"

namespace tessik {

// The event as an object: model events offer TessikModelEvent, element events TessikElementEvent.
Ptr<TessikEvent> wrapEvent(const Ptr<SessionObject>& session, const morvane::Event& event);

class ListenerAdapter final : public morvane::Listener {
public:
    ListenerAdapter(SessionObject& session, Ptr<ITessikListener> listener)
        : m_session(session), m_listener(std::move(listener)) {}

    void onEvent(const morvane::EventBatch& events, const morvane::Event& first) override;

private:
    SessionObject& m_session;
    Ptr<ITessikListener> m_listener;
};

}  // namespace tessik
