/*
 * Turns the core's events into objects that a listener can query. ListenerAdapter::onEvent wraps
 * each event of a batch with wrapEvent and hands the listener a 1-based collection of them. The
 * wrappers keep their own copy of the event and look up its model, unit or element by id only when
 * asked. An element that can't be found by then is answered by a substitute that still knows its
 * id and metaclass, so a handler can tell what is missing.
 */
#include "morvane/tessik/eventobjects.h"

#include "morvane/morvaneerrors.h"
#include "morvane/tessik/elementobjects.h"

#include <vector>

namespace tessik {

namespace {

// An element reference that answers its id and metaclass also when the element is gone.
class GoneElementObject final : public com::Object, public TessikElementReference {
public:
    GoneElementObject(Ptr<SessionObject> session, QString modelId, QString id, int32_t metaclassId)
        : m_session(std::move(session)), m_modelId(std::move(modelId)), m_id(std::move(id)), m_metaclassId(metaclassId) {}

    QString uniqueID() override { return m_id; }
    int32_t metaclassId() override { return m_metaclassId; }
    // Looked up by id on each call, so this throws once the model itself is closed; only the id
    // and metaclass need no lookup.
    Ptr<TessikModel> model() override { return m_session->wrap(m_session->model(m_modelId)); }
    bool isUnitRoot() override { throw gone(); }
    Ptr<TessikControllableUnit> controllableUnit() override { throw gone(); }
    bool isModified() override { throw gone(); }
    QString name() override { throw gone(); }

private:
    com::Error gone() const;

    Ptr<SessionObject> m_session;
    QString m_modelId;
    QString m_id;
    int32_t m_metaclassId;
};

Ptr<TessikElementReference> referenceTo(const Ptr<SessionObject>& session, const QString& modelId, const QString& id,
                                        int32_t metaclassId) {
    // Searches the open models directly and not through SessionObject::model, which throws for a
    // model that is not open. Here a closed model and an element that findReadable does not return
    // both end in the GoneElementObject below.
    for (const std::unique_ptr<morvane::Model>& model : session->session().openModels()) {
        if (model->uniqueId() == modelId) {
            if (const morvane::Element* element = model->findReadable(id)) {
                return wrapElement(session, *model, *element).query<TessikElementReference>();
            }
        }
    }
    return com::makeObject<GoneElementObject>(session, modelId, id, metaclassId);
}

class ReferenceToObject final : public com::Object, public TessikReference {
public:
    explicit ReferenceToObject(Ptr<TessikElementReference> target) : m_target(std::move(target)) {}
    Ptr<TessikElementReference> target() override { return m_target; }

private:
    Ptr<TessikElementReference> m_target;
};

class ModelEventObject final : public com::Object, public TessikEvent, public TessikModelEvent {
public:
    ModelEventObject(Ptr<SessionObject> session, morvane::Event event) : m_session(std::move(session)), m_event(std::move(event)) {}

    int32_t kind() override { return static_cast<int32_t>(m_event.kind); }
    Ptr<TessikModel> model() override { return m_session->wrap(m_session->model(m_event.modelId)); }
    Ptr<TessikControllableUnit> unit() override {
        // Without a unit id the answer is null before any model lookup, even if the model has been
        // closed. With one, a closed model throws, while a unit no longer in the model gives null.
        if (m_event.unitRootId.isEmpty()) {
            return {};
        }
        const morvane::Model& model = m_session->model(m_event.modelId);
        for (const std::unique_ptr<morvane::ControllableUnit>& unit : model.units()) {
            if (unit->rootId() == m_event.unitRootId) {
                return wrapUnit(m_session, model, unit.get());
            }
        }
        return {};
    }

private:
    Ptr<SessionObject> m_session;
    morvane::Event m_event;
};

class ElementEventObject final : public com::Object, public TessikEvent, public TessikElementEvent {
public:
    ElementEventObject(Ptr<SessionObject> session, morvane::Event event) : m_session(std::move(session)), m_event(std::move(event)) {}

    int32_t kind() override { return static_cast<int32_t>(m_event.kind); }
    // Resolved anew on each call, so the same event can give a live element first and a
    // GoneElementObject later.
    Ptr<TessikReference> reference() override {
        return com::makeObject<ReferenceToObject>(
            referenceTo(m_session, m_event.modelId, m_event.referenceId, m_event.referenceMetaclass));
    }
    int32_t slotId() override { return m_event.slotId; }
    Ptr<TessikElementReference> element() override {
        // Without a value id there is no element to report, so the answer is null and not a gone
        // element with an empty id.
        if (m_event.valueId.isEmpty()) {
            return {};
        }
        return referenceTo(m_session, m_event.modelId, m_event.valueId, m_event.valueMetaclass);
    }

private:
    Ptr<SessionObject> m_session;
    morvane::Event m_event;
};

class EventBatchObject final : public com::Object, public TessikEventBatch {
public:
    explicit EventBatchObject(std::vector<Ptr<TessikEvent>> events) : m_events(std::move(events)) {}

    int32_t count() override { return static_cast<int32_t>(m_events.size()); }
    Ptr<TessikEvent> item(int32_t index) override {
        // With three events, 1 reads m_events[0], 3 reads m_events[2], and 0 or 4 throws.
        if (index < 1 || index > count()) {
            throw morvane::indexOutOfRange(index);
        }
        return m_events[static_cast<size_t>(index - 1)];
    }

private:
    std::vector<Ptr<TessikEvent>> m_events;
};

com::Error GoneElementObject::gone() const { return morvane::elementGone(m_id); }

}  // namespace

Ptr<TessikEvent> wrapEvent(const Ptr<SessionObject>& session, const morvane::Event& event) {
    if (event.isModelEvent()) {
        return com::makeObject<ModelEventObject>(session, event);
    }
    return com::makeObject<ElementEventObject>(session, event);
}

void ListenerAdapter::onEvent(const morvane::EventBatch& events, const morvane::Event& first) {
    const Ptr<SessionObject> session(&m_session);
    std::vector<Ptr<TessikEvent>> wrapped;
    wrapped.reserve(events.size());
    for (const morvane::Event& event : events) {
        wrapped.push_back(wrapEvent(session, event));
    }
    const auto batch = com::makeObject<EventBatchObject>(std::move(wrapped));
    // The first event gets a wrapper of its own, a different object from the one in the batch, so
    // listeners can't match the two by object identity.
    m_listener->onEvent(batch, batch->count(), wrapEvent(session, first), QString());
}

}  // namespace tessik
