/*
 * Declares the objects through which callers reach the session: a services root leads to the
 * session, the session to clients and open models, and a model to its controllable units.
 * SessionObject holds the model services' session, the fault plan and the listeners as direct
 * members, while the other classes are thin wrappers that hold a pointer to it. Models and units
 * are remembered by id and clients by reference, which decides what happens when the underlying
 * thing goes away first.
 */
#pragma once

// The TessikLib objects of the session: the services root and metamodel registry, the session,
// its clients, open models and their units.

#include "morvane/faultplan.h"
#include "morvane/session.h"
#include "morvane/tessik/tessiklib.h"

#include <QString>

#include <memory>
#include <vector>

namespace tessik {

// Declared only by name here, so code that creates or destroys the adapters needs the full type.
class ListenerAdapter;

// Owns the model services' session; every other object keeps it alive.
class SessionObject final : public com::Object, public TessikSession {
public:
    SessionObject();
    // Defined out of line because destroying m_listeners needs the complete ListenerAdapter, which
    // this header does not give.
    ~SessionObject() override;

    morvane::Session& session() { return m_session; }
    // Hands out the plan itself, so a fault set through this reference affects later calls of
    // every object that asks the same plan.
    morvane::FaultPlan& faults() { return m_faults; }
    // The open model with this id; raises when it was closed.
    morvane::Model& model(const QString& modelId);
    Ptr<TessikModel> wrap(const morvane::Model& model);

    Ptr<TessikClient> registerClient(const QString& name, const QString& displayName, const QString& text,
                                     int32_t flags) override;
    Ptr<TessikModel> openModel(const QString& path) override;
    Ptr<TessikModelCollection> openModels() override;
    int32_t addListener(const Ptr<ITessikListener>& listener, const QString& name) override;
    void subscribe(int32_t registration, const QString& eventTypeIdText, const QString& sourceIdText,
                   const QString& metaclassIdText, const QString& slotIdText,
                   const Ptr<ITessikListener>& listener) override;

private:
    // Members are destroyed in reverse order, so the listeners go first, then the fault plan, and
    // this session last.
    morvane::Session m_session;
    morvane::FaultPlan m_faults;
    std::vector<std::unique_ptr<ListenerAdapter>> m_listeners;
};

// The root the environment hands out, and the registry it gives (also creatable alone).
class ServicesRootObject final : public com::Object, public TessikServicesRoot, public TessikMetamodelRegistry {
public:
    // The default argument allows creation with no session passed, as when the registry is created
    // alone.
    explicit ServicesRootObject(Ptr<SessionObject> session = {});

    Ptr<TessikMetamodelRegistry> metamodelRegistry() override;
    Ptr<TessikSession> session() override;
    Ptr<TessikMetamodel> metamodel(const QString& name) override;

private:
    Ptr<SessionObject> m_session;
};

class ClientObject final : public com::Object, public TessikClient {
public:
    ClientObject(Ptr<SessionObject> session, morvane::Client& client) : m_session(std::move(session)), m_client(client) {}

    void beginTransaction(int32_t mode, const QString& name, bool flag) override;
    void endTransaction() override;
    bool isInTransaction(int32_t mode) override;
    void openUndoInterval(const QString& clientName, const QString& description, bool flag) override;
    int32_t closeUndoInterval() override;
    void undoThroughInterval(int32_t id) override;
    bool isUndoIntervalOpen() override;

private:
    Ptr<SessionObject> m_session;
    // The reference owns nothing, so the client must outlive this wrapper; m_session is held
    // beside it to keep the session object alive.
    morvane::Client& m_client;
};

class ModelObject final : public com::Object, public TessikModel {
public:
    ModelObject(Ptr<SessionObject> session, QString modelId) : m_session(std::move(session)), m_modelId(std::move(modelId)) {}

    QString fileName() override;
    QString uniqueID() override;
    bool isModified() override;
    bool canSave() override;
    void save(bool flag) override;
    Ptr<TessikUnitCollection> controllableUnits(bool flag) override;
    Ptr<TessikUmlModel> rootElement() override;
    bool isForeign() override;
    QString foreignPath() override;
    Ptr<TessikElementCollection> newElementCollection() override;

private:
    // Looks the model up by id on each call, so a wrapper that outlives its open model gets a
    // raised error and not a dangling reference.
    morvane::Model& model() { return m_session->model(m_modelId); }

    Ptr<SessionObject> m_session;
    QString m_modelId;
};

class UnitObject final : public com::Object, public TessikControllableUnit {
public:
    UnitObject(Ptr<SessionObject> session, QString modelId, QString rootId)
        : m_session(std::move(session)), m_modelId(std::move(modelId)), m_rootId(std::move(rootId)) {}

    Ptr<TessikElement> rootElement() override;
    bool isLoaded() override;
    void load() override;
    bool canSave() override;
    bool isModified() override;
    int32_t state() override;
    int32_t writeFlag() override;

private:
    // A unit is identified by two ids, its model's and its root element's, in place of a stored
    // pointer.
    morvane::ControllableUnit& unit();

    Ptr<SessionObject> m_session;
    QString m_modelId;
    QString m_rootId;
};

Ptr<TessikControllableUnit> wrapUnit(const Ptr<SessionObject>& session, const morvane::Model& model,
                                     const morvane::ControllableUnit* unit);

}  // namespace tessik
