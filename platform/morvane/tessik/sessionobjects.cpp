/*
 * Offers the core session, its clients, models and units as TessikLib objects. ServicesRootObject
 * gives access to the session, and the session hands out clients and models, which lead on to
 * units and elements. Model and unit objects are made from ids and not from pointers into the
 * core, so they can outlive what they name and then fail with an error when used. Calls on the
 * session, client, model and unit objects first report their name to the session's fault object.
 * Where the return type is an object or a bool, a true answer from enter ends the call with null
 * or false.
 */
#include "morvane/tessik/sessionobjects.h"

#include "morvane/metamodel.h"
#include "morvane/morvaneerrors.h"
#include "morvane/tessik/elementobjects.h"
#include "morvane/tessik/eventobjects.h"

#include <algorithm>

namespace tessik {

namespace {

// Carries one text behind TessikListenerRegistration, the interface in which MetamodelObject
// returns its id texts; it registers no listener.
class IdTextObject final : public com::Object, public TessikListenerRegistration {
public:
    explicit IdTextObject(QString text) : m_text(std::move(text)) {}
    QString idText() override { return m_text; }

private:
    QString m_text;
};

// Holds no state and needs no session: the texts are worked out from the numbers passed in, and
// the numbers are not checked here.
class MetamodelObject final : public com::Object, public TessikMetamodel {
public:
    Ptr<TessikListenerRegistration> metaclass(int32_t metaclassId) override {
        return com::makeObject<IdTextObject>(morvane::metaclassIdText(metaclassId));
    }
    Ptr<TessikListenerRegistration> slot(int32_t metaclassId, int32_t slotId) override {
        return com::makeObject<IdTextObject>(morvane::slotIdText(metaclassId, slotId));
    }
};

// A list fixed at the time of the call. A model opened later does not appear, and one closed later
// keeps its position but fails when it has to be looked up.
class ModelCollectionObject final : public com::Object, public TessikModelCollection {
public:
    explicit ModelCollectionObject(std::vector<Ptr<TessikModel>> models) : m_models(std::move(models)) {}

    int32_t count() override { return static_cast<int32_t>(m_models.size()); }
    Ptr<TessikModel> item(int32_t index) override {
        if (index < 1 || index > count()) {
            throw morvane::indexOutOfRange(index);
        }
        return m_models[static_cast<size_t>(index - 1)];
    }

private:
    std::vector<Ptr<TessikModel>> m_models;
};

// Fixed when built, like ModelCollectionObject, and also counted from 1: with two units, 2 reads
// m_units[1] and 3 throws.
class UnitCollectionObject final : public com::Object, public TessikUnitCollection {
public:
    explicit UnitCollectionObject(std::vector<Ptr<TessikControllableUnit>> units) : m_units(std::move(units)) {}

    int32_t count() override { return static_cast<int32_t>(m_units.size()); }
    Ptr<TessikControllableUnit> item(int32_t index) override {
        if (index < 1 || index > count()) {
            throw morvane::indexOutOfRange(index);
        }
        return m_units[static_cast<size_t>(index - 1)];
    }

private:
    std::vector<Ptr<TessikControllableUnit>> m_units;
};

constexpr int32_t kReadMode = 1;
constexpr int32_t kWriteMode = 2;

// Maps 1 to Read and 2 to Write. Any other number, such as 0 or 3, is an invalid procedure call,
// so that a wrong mode is not silently taken as Write by the conditional below.
morvane::TransactionMode modeOf(int32_t mode) {
    if (mode != kReadMode && mode != kWriteMode) {
        throw com::Error(com::kErrInvalidProcedureCall);
    }
    return mode == kReadMode ? morvane::TransactionMode::Read : morvane::TransactionMode::Write;
}

}  // namespace

// SessionObject

SessionObject::SessionObject() = default;

// Defined here because the adapters in m_listeners are destroyed with the session, and
// eventobjects.h, included above, makes ListenerAdapter a complete type.
SessionObject::~SessionObject() = default;

morvane::Model& SessionObject::model(const QString& modelId) {
    // The lookup behind the id-based wrappers. It finds only models that are already open and
    // never opens one; a closed model gives the same error code as a missing element. Don't keep
    // the returned reference beyond the call, as the model may be closed in between.
    for (const std::unique_ptr<morvane::Model>& model : m_session.openModels()) {
        if (model->uniqueId() == modelId) {
            return *model;
        }
    }
    throw com::Error(morvane::kErrElementGone, QString::fromLatin1(morvane::kErrorSource),
                     QStringLiteral("The model %1 is not open.").arg(modelId));
}

// Makes a new object each time, so two wrappers of one model are different objects with the same
// id. Compare models by uniqueID, not by pointer.
Ptr<TessikModel> SessionObject::wrap(const morvane::Model& model) {
    return com::makeObject<ModelObject>(Ptr<SessionObject>(this), model.uniqueId());
}

// Only the name reaches the core; the other three arguments have no effect.
Ptr<TessikClient> SessionObject::registerClient(const QString& name, const QString&, const QString&, int32_t) {
    if (m_faults.enter(QStringLiteral("TessikSession.RegisterClient"))) {
        return {};
    }
    return com::makeObject<ClientObject>(Ptr<SessionObject>(this), m_session.registerClient(name));
}

Ptr<TessikModel> SessionObject::openModel(const QString& path) {
    if (m_faults.enter(QStringLiteral("TessikSession.OpenModel"))) {
        return {};
    }
    return wrap(m_session.openModel(path));
}

Ptr<TessikModelCollection> SessionObject::openModels() {
    if (m_faults.enter(QStringLiteral("TessikSession.OpenModels"))) {
        return {};
    }
    std::vector<Ptr<TessikModel>> models;
    for (const std::unique_ptr<morvane::Model>& model : m_session.openModels()) {
        models.push_back(wrap(*model));
    }
    return com::makeObject<ModelCollectionObject>(std::move(models));
}

int32_t SessionObject::addListener(const Ptr<ITessikListener>& listener, const QString& name) {
    m_faults.enter(QStringLiteral("TessikSession.AddListener"));
    // Checked before anything is stored, so a null listener leaves no adapter behind.
    if (!listener) {
        throw com::Error(com::kErrObjectNotSet);
    }
    // The adapter must be stored before it is registered, because the core session is given a
    // reference to it. Each adapter is a separate heap object, so its address stays the same when
    // m_listeners grows. It refers back to this session by plain reference: a counted pointer
    // would make the session keep itself alive through its own list.
    m_listeners.push_back(std::make_unique<ListenerAdapter>(*this, listener));
    return m_session.addListener(*m_listeners.back(), name);
}

void SessionObject::subscribe(int32_t registration, const QString& eventTypeIdText, const QString& sourceIdText,
                              const QString& metaclassIdText, const QString& slotIdText, const Ptr<ITessikListener>&) {
    m_faults.enter(QStringLiteral("TessikSession.Subscribe"));
    // The registration number alone says who subscribes; the listener argument is ignored. The id
    // texts are passed on as they came, without being checked here.
    m_session.subscribe(registration, eventTypeIdText, sourceIdText, metaclassIdText, slotIdText);
}

// ServicesRootObject

ServicesRootObject::ServicesRootObject(Ptr<SessionObject> session)
    : m_session(session ? std::move(session) : com::makeObject<SessionObject>()) {}

// The root object is its own registry, so the caller gets another interface of the same object.
Ptr<TessikMetamodelRegistry> ServicesRootObject::metamodelRegistry() { return Ptr<TessikMetamodelRegistry>(this); }

Ptr<TessikSession> ServicesRootObject::session() { return m_session; }

Ptr<TessikMetamodel> ServicesRootObject::metamodel(const QString& name) {
    // The comparison is exact and case-sensitive, so a name that differs only in case is refused
    // too.
    if (name != QLatin1String(morvane::kMetamodelName)) {
        throw com::Error(com::kErrInvalidProcedureCall, QString::fromLatin1(morvane::kErrorSource),
                         QStringLiteral("There is no metamodel \"%1\".").arg(name));
    }
    return com::makeObject<MetamodelObject>();
}

// ClientObject

void ClientObject::beginTransaction(int32_t mode, const QString& name, bool) {
    m_session->faults().enter(QStringLiteral("TessikClient.BeginTransaction"));
    m_client.beginTransaction(modeOf(mode), name);
}

void ClientObject::endTransaction() {
    m_session->faults().enter(QStringLiteral("TessikClient.EndTransaction"));
    m_client.endTransaction();
}

bool ClientObject::isInTransaction(int32_t mode) {
    if (m_session->faults().enter(QStringLiteral("TessikClient.IsInTransaction"))) {
        return false;
    }
    // A mode other than 1 or 2 throws here as well; it does not answer false.
    return m_client.isInTransaction(modeOf(mode));
}

void ClientObject::openUndoInterval(const QString&, const QString& description, bool) {
    m_session->faults().enter(QStringLiteral("TessikClient.OpenUndoInterval"));
    // Only the description is used; the first and last arguments are ignored.
    m_client.openUndoInterval(description);
}

int32_t ClientObject::closeUndoInterval() {
    m_session->faults().enter(QStringLiteral("TessikClient.CloseUndoInterval"));
    return m_client.closeUndoInterval();
}

void ClientObject::undoThroughInterval(int32_t id) {
    m_session->faults().enter(QStringLiteral("TessikClient.UndoThroughInterval"));
    m_client.undoThroughInterval(id);
}

bool ClientObject::isUndoIntervalOpen() {
    if (m_session->faults().enter(QStringLiteral("TessikClient.IsUndoIntervalOpen"))) {
        return false;
    }
    return m_client.isUndoIntervalOpen();
}

// ModelObject

QString ModelObject::fileName() {
    m_session->faults().enter(QStringLiteral("TessikModel.FileName"));
    return model().fileName();
}

QString ModelObject::uniqueID() {
    m_session->faults().enter(QStringLiteral("TessikModel.UniqueID"));
    return model().uniqueId();
}

bool ModelObject::isModified() {
    if (m_session->faults().enter(QStringLiteral("TessikModel.IsModified"))) {
        return false;
    }
    return model().isModified();
}

bool ModelObject::canSave() {
    if (m_session->faults().enter(QStringLiteral("TessikModel.CanSave"))) {
        return false;
    }
    const morvane::Model& open = model();
    // Unmodified units don't count, since saving has nothing to write for them. With one modified
    // unit that can be saved and two unmodified ones that can't, the answer is true; if one of
    // those two is then modified, it becomes false. A model without units passes the unit test.
    return !open.isHeldElsewhere() && std::all_of(open.units().begin(), open.units().end(),
                       [](const std::unique_ptr<morvane::ControllableUnit>& unit) {
                           return !unit->isModified() || unit->canSave();
                       });
}

void ModelObject::save(bool) {
    m_session->faults().enter(QStringLiteral("TessikModel.Save"));
    // The save goes through the session and not the model object; the bool argument has no effect.
    m_session->session().saveModel(model());
}

Ptr<TessikUnitCollection> ModelObject::controllableUnits(bool) {
    if (m_session->faults().enter(QStringLiteral("TessikModel.ControllableUnits"))) {
        return {};
    }
    const morvane::Model& open = model();
    std::vector<Ptr<TessikControllableUnit>> units;
    // Lists the model's units in the core's order, whatever the bool argument says.
    for (const std::unique_ptr<morvane::ControllableUnit>& unit : open.units()) {
        units.push_back(wrapUnit(m_session, open, unit.get()));
    }
    return com::makeObject<UnitCollectionObject>(std::move(units));
}

Ptr<TessikUmlModel> ModelObject::rootElement() {
    if (m_session->faults().enter(QStringLiteral("TessikModel.RootElement"))) {
        return {};
    }
    const morvane::Model& open = model();
    // Wrapped like any other element and then asked for the model interface, which wrapElement
    // chooses by metaclass.
    return wrapElement(m_session, open, open.root()).query<TessikUmlModel>();
}

bool ModelObject::isForeign() {
    if (m_session->faults().enter(QStringLiteral("TessikModel.IsForeign"))) {
        return false;
    }
    return model().isForeign();
}

QString ModelObject::foreignPath() {
    m_session->faults().enter(QStringLiteral("TessikModel.ForeignPath"));
    return model().foreignPath();
}

Ptr<TessikElementCollection> ModelObject::newElementCollection() {
    if (m_session->faults().enter(QStringLiteral("TessikModel.NewElementCollection"))) {
        return {};
    }
    // Starts empty and belongs to no model: the caller fills it through add.
    return com::makeObject<ElementCollectionObject>();
}

// UnitObject

morvane::ControllableUnit& UnitObject::unit() {
    // Found by the id of its root element on each call. A closed model throws from
    // SessionObject::model, a unit no longer in the model throws elementGone, so callers never get
    // a null unit.
    for (const std::unique_ptr<morvane::ControllableUnit>& unit : m_session->model(m_modelId).units()) {
        if (unit->rootId() == m_rootId) {
            return *unit;
        }
    }
    throw morvane::elementGone(m_rootId);
}

Ptr<TessikElement> UnitObject::rootElement() {
    if (m_session->faults().enter(QStringLiteral("TessikControllableUnit.RootElement"))) {
        return {};
    }
    const morvane::ControllableUnit& found = unit();
    // A unit may have no root element to offer; the answer is then null and not an error.
    if (found.rootElement() == nullptr) {
        return {};
    }
    return wrapElement(m_session, m_session->model(m_modelId), *found.rootElement());
}

bool UnitObject::isLoaded() {
    if (m_session->faults().enter(QStringLiteral("TessikControllableUnit.IsLoaded"))) {
        return false;
    }
    return unit().isLoaded();
}

void UnitObject::load() {
    m_session->faults().enter(QStringLiteral("TessikControllableUnit.Load"));
    m_session->session().loadUnit(m_session->model(m_modelId), unit());
}

bool UnitObject::canSave() {
    if (m_session->faults().enter(QStringLiteral("TessikControllableUnit.CanSave"))) {
        return false;
    }
    // The fault object's hold is asked first and overrides the unit's own answer. For a held unit
    // the lookup is skipped, so the result is false even if the unit is gone, where otherwise
    // unit() would throw.
    return !m_session->faults().isUnitHeld(m_rootId) && unit().canSave();
}

bool UnitObject::isModified() {
    if (m_session->faults().enter(QStringLiteral("TessikControllableUnit.IsModified"))) {
        return false;
    }
    return unit().isModified();
}

int32_t UnitObject::state() {
    m_session->faults().enter(QStringLiteral("TessikControllableUnit.State"));
    // Follows the same order as canSave, so a unit reported as held elsewhere is also one that
    // can't be saved.
    return m_session->faults().isUnitHeld(m_rootId) ? morvane::ControllableUnit::kHeldElsewhere : unit().state();
}

int32_t UnitObject::writeFlag() {
    m_session->faults().enter(QStringLiteral("TessikControllableUnit.WriteFlag"));
    return unit().writeFlag();
}

Ptr<TessikControllableUnit> wrapUnit(const Ptr<SessionObject>& session, const morvane::Model& model,
                                     const morvane::ControllableUnit* unit) {
    // Null passes through as null, so callers can hand over the result of a search without testing
    // it first.
    if (unit == nullptr) {
        return {};
    }
    return com::makeObject<UnitObject>(session, model.uniqueId(), unit->rootId());
}

}  // namespace tessik
