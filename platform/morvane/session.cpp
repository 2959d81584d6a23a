/*
 * Keeps models open, records their changes for undo and passes events to listeners. Models report
 * to the session as their change sink: recorded() puts the change into the current interval, and
 * its events go to deliver() at once or wait in m_pending until closeInterval(). A closed interval
 * with changes goes on m_undo, and undo() and redo() move it between the two stacks. Intervals
 * hold plain pointers to models, so closeModel() has to purge them before the model is destroyed.
 */
#include "morvane/session.h"

#include "morvane/metamodel.h"
#include "morvane/modelfile.h"
#include "morvane/morvaneerrors.h"

#include "win/filelock.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace morvane {

// One step of the history. Changes stand in the order they were made, each beside its model, so a
// single interval can span several models.
struct Session::Interval {
    int32_t id = 0;
    QString description;
    std::vector<std::pair<Model*, Change>> changes;
};

struct Session::OpenModel {
    Model* model = nullptr;
    std::vector<win::ExclusiveFile> locks;
};

struct Session::Registration {
    struct Subscription {
        EventKind kind;
        QString metaclassIdText;
        QString slotIdText;
    };

    int32_t number = 0;
    Listener* listener = nullptr;
    QString name;
    std::vector<Subscription> subscriptions;

    // The metaclass text has to be equal: base metaclasses are not looked up. A slot text equal to
    // nullIdText() accepts every slot.
    bool wants(const Event& event) const {
        // Values added to or removed from a slot come to whoever follows the slot's changes.
        const EventKind kind = event.kind == EventKind::SlotValueAdded || event.kind == EventKind::SlotValueRemoved
                                   ? EventKind::SlotChanged
                                   : event.kind;
        const int32_t metaclassId = event.isModelEvent() ? metaclass::kModel : event.referenceMetaclass;
        return std::any_of(subscriptions.begin(), subscriptions.end(), [&](const Subscription& subscription) {
            return subscription.kind == kind && subscription.metaclassIdText == metaclassIdText(metaclassId) &&
                   (subscription.slotIdText == nullIdText() ||
                    subscription.slotIdText == slotIdText(metaclassId, event.slotId));
        });
    }
};

// Client

void Client::beginTransaction(TransactionMode mode, const QString& name) {
    m_open.push_back(mode);
    m_log.append(QStringLiteral("%1 %2").arg(static_cast<int>(mode)).arg(name));
}

void Client::endTransaction() {
    if (m_open.empty()) {
        throw noTransaction();
    }
    // Popped before the session is told, because transactionEnded() asks the clients for open
    // writes and would still count this one.
    m_open.pop_back();
    m_session.transactionEnded();
}

bool Client::isInTransaction(TransactionMode mode) const {
    // Looks at every depth: with Write, then Read open, the client still counts as writing.
    return std::find(m_open.begin(), m_open.end(), mode) != m_open.end();
}

void Client::openUndoInterval(const QString& description) { m_session.openInterval(description); }

int32_t Client::closeUndoInterval() { return m_session.closeInterval(); }

void Client::undoThroughInterval(int32_t id) { m_session.undoThrough(id); }

bool Client::isUndoIntervalOpen() const { return m_session.m_interval && !m_session.m_intervalImplicit; }

// Session

Session::Session() = default;

Session::~Session() {
    for (const std::unique_ptr<Model>& model : m_models) {
        model->setChangeSink(nullptr);
    }
}

Client& Session::registerClient(const QString& name) {
    m_clients.push_back(std::make_unique<Client>(*this, name));
    return *m_clients.back();
}

const Client* Session::client(const QString& name) const {
    for (const std::unique_ptr<Client>& each : m_clients) {
        if (each->name() == name) {
            return each.get();
        }
    }
    return nullptr;
}

QString Session::openIntervalDescription() const {
    return m_interval && !m_intervalImplicit ? m_interval->description : QString();
}

QStringList Session::undoDescriptions() const {
    QStringList descriptions;
    for (const std::unique_ptr<Interval>& interval : m_undo) {
        descriptions.append(interval->description);
    }
    return descriptions;
}

Model& Session::openModel(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (const std::unique_ptr<Model>& model : m_models) {
        if (QFileInfo(model->fileName()).absoluteFilePath() == absolute) {
            return *model;
        }
    }
    return adoptModel(readModelFile(absolute));
}

Model& Session::adoptModel(std::unique_ptr<Model> model) {
    model->setChangeSink(this);
    m_models.push_back(std::move(model));
    Model& adopted = *m_models.back();
    auto open = std::make_unique<OpenModel>();
    open->model = &adopted;
    lock(*open);
    m_open.push_back(std::move(open));
    deliver({modelEvent(EventKind::ModelOpened, adopted)});
    return adopted;
}

// Holds the model's writable files for writing while it is open, so that another
// process sees its units held (State 2).
void Session::lock(OpenModel& open) {
    // Old holds go first: the assignment alone would take the new ones while the old still stand,
    // and the session would compete with itself.
    open.locks.clear();
    open.locks = holdWritableFiles(*open.model);
}

void Session::closeModel(Model& model) {
    const Event closed = modelEvent(EventKind::ModelClosed, model);
    // An interval with changes in models A and B keeps those of B when A closes; one that had only
    // changes of A vanishes from the stack.
    const auto forget = [&model](std::vector<std::unique_ptr<Interval>>& stack) {
        for (const std::unique_ptr<Interval>& interval : stack) {
            std::erase_if(interval->changes, [&model](const auto& entry) { return entry.first == &model; });
        }
        std::erase_if(stack, [](const std::unique_ptr<Interval>& interval) { return interval->changes.empty(); });
    };
    forget(m_undo);
    forget(m_redo);
    if (m_interval) {
        std::erase_if(m_interval->changes, [&model](const auto& entry) { return entry.first == &model; });
    }
    std::erase_if(m_pending, [&model](const Event& event) { return event.modelId == model.uniqueId(); });
    std::erase_if(m_open, [&model](const std::unique_ptr<OpenModel>& open) { return open->model == &model; });
    model.setChangeSink(nullptr);
    // Listeners hear of the close while the model can still be reached.
    deliver({closed});
    // Ownership moves here so that the model is destroyed on return, after m_models has stopped
    // listing it. The caller's reference is dead from then on.
    std::unique_ptr<Model> owned;
    for (std::unique_ptr<Model>& candidate : m_models) {
        if (candidate.get() == &model) {
            owned = std::move(candidate);
        }
    }
    std::erase_if(m_models, [](const std::unique_ptr<Model>& candidate) { return !candidate; });
}

void Session::saveModel(Model& model, const QString& asPath) {
    writeModelFile(model, asPath);
    for (const std::unique_ptr<OpenModel>& open : m_open) {
        if (open->model == &model) {
            lock(*open);
        }
    }
    const EventKind kind = asPath.isEmpty() ? EventKind::Saved : EventKind::SavedAs;
    deliver({modelEvent(EventKind::WholeModel, model), modelEvent(kind, model)});
}

void Session::saveUnit(Model& model, ControllableUnit& unit) {
    writeUnitFile(model, unit);
    for (const std::unique_ptr<OpenModel>& open : m_open) {
        if (open->model == &model) {
            lock(*open);
        }
    }
    Event saved = modelEvent(EventKind::Saved, model);
    saved.unitRootId = unit.rootId();
    deliver({saved});
}

void Session::loadUnit(Model& model, ControllableUnit& unit) { morvane::loadUnit(model, unit); }

int32_t Session::addListener(Listener& listener, const QString& name) {
    auto registration = std::make_unique<Registration>();
    // Numbers are positions plus one. They stay unique because removeListener() leaves the entry
    // in place.
    registration->number = static_cast<int32_t>(m_listeners.size()) + 1;
    registration->listener = &listener;
    registration->name = name;
    m_listeners.push_back(std::move(registration));
    return m_listeners.back()->number;
}

void Session::removeListener(int32_t registration) {
    if (registration >= 1 && registration <= static_cast<int32_t>(m_listeners.size())) {
        Registration& removed = *m_listeners[static_cast<size_t>(registration - 1)];
        // Emptied but not erased: erasing would shift the positions of later listeners and free an
        // entry that a running deliver() may still point to.
        removed.listener = nullptr;
        removed.subscriptions.clear();
    }
}

void Session::subscribe(int32_t registration, const QString& eventTypeIdText, const QString& sourceIdText,
                        const QString& metaclassIdText, const QString& slotIdText) {
    (void)sourceIdText;
    const std::optional<EventKind> kind = eventKindOfIdText(eventTypeIdText);
    if (registration < 1 || registration > static_cast<int32_t>(m_listeners.size()) || !kind) {
        throw com::Error(com::kErrInvalidProcedureCall, QString::fromLatin1(kErrorSource),
                         QStringLiteral("There is no listener %1 or no event type %2.").arg(registration).arg(eventTypeIdText));
    }
    m_listeners[static_cast<size_t>(registration - 1)]->subscriptions.push_back(
        {*kind, metaclassIdText.toUpper(), slotIdText.toUpper()});
}

bool Session::writeOpen() const {
    return std::any_of(m_clients.begin(), m_clients.end(), [](const std::unique_ptr<Client>& client) {
        return client->isInTransaction(TransactionMode::Write);
    });
}

void Session::checkWritable(const Model&) {
    if (!writeOpen()) {
        throw notInWriteTransaction();
    }
}

void Session::recorded(Model& model, Change change, EventBatch events) {
    // A change made with no interval open starts an implicit one. The flag is set after
    // openInterval(), which clears it.
    if (!m_interval) {
        openInterval(QString());
        m_intervalImplicit = true;
    }
    m_interval->changes.emplace_back(&model, std::move(change));
    // Changes undone earlier were recorded against a state that this change has replaced, so they
    // can't be redone on top of it.
    m_redo.clear();
    if (m_delivery == DeliveryMode::AfterEachWrite) {
        deliver(events);
    } else {
        m_pending.insert(m_pending.end(), events.begin(), events.end());
    }
}

void Session::transactionEnded() {
    // Only an implicit interval ends with the transactions, and not before the last open write
    // among all clients: of two nested writes, the inner end returns here and the outer one
    // closes.
    if (writeOpen() || !m_interval || !m_intervalImplicit) {
        return;
    }
    closeInterval();
}

void Session::openInterval(const QString& description) {
    // An implicit interval is taken over rather than closed: the changes already in it come under
    // the new description, and it no longer ends with the transaction.
    if (m_interval && m_intervalImplicit) {
        m_interval->description = description;
        m_intervalImplicit = false;
        return;
    }
    // Opening again is ignored and not counted, so the first description stays and a single close
    // ends the interval.
    if (m_interval) {
        return;
    }
    m_interval = std::make_unique<Interval>();
    m_interval->id = m_nextIntervalId++;
    m_interval->description = description;
    m_intervalImplicit = false;
}

int32_t Session::closeInterval() {
    // Ids start at 1, so 0 means that none was open.
    if (!m_interval) {
        return 0;
    }
    const int32_t id = m_interval->id;
    // An empty interval leaves no history, though its id is still returned; undoThrough() would
    // not find it.
    if (!m_interval->changes.empty()) {
        m_undo.push_back(std::move(m_interval));
    }
    m_interval.reset();
    m_intervalImplicit = false;
    // Taken out before delivery, because a listener may make changes that add to m_pending; those
    // belong to a new interval.
    EventBatch pending = std::move(m_pending);
    m_pending.clear();
    deliver(pending);
    return id;
}

void Session::undoThrough(int32_t id) {
    // Checked before anything is undone, as the loop below would otherwise empty the history in
    // search of an unknown id.
    const auto found = std::find_if(m_undo.begin(), m_undo.end(),
                                    [id](const std::unique_ptr<Interval>& interval) { return interval->id == id; });
    if (found == m_undo.end()) {
        throw noSuchInterval(id);
    }
    while (!m_undo.empty()) {
        // Read first, since undo() moves the interval away. With 3, 4, 5 in the history and id 4,
        // the loop undoes 5, then 4, and leaves 3.
        const bool last = m_undo.back()->id == id;
        undo();
        if (last) {
            break;
        }
    }
}

void Session::undo() {
    if (m_undo.empty()) {
        return;
    }
    // Off the stack before the events go out, so a listener that calls undo() reaches the interval
    // before it, not the same one again.
    std::unique_ptr<Interval> interval = std::move(m_undo.back());
    m_undo.pop_back();
    runUndo(*interval, false);
    m_redo.push_back(std::move(interval));
}

void Session::redo() {
    if (m_redo.empty()) {
        return;
    }
    std::unique_ptr<Interval> interval = std::move(m_redo.back());
    m_redo.pop_back();
    runUndo(*interval, true);
    m_undo.push_back(std::move(interval));
}

void Session::runUndo(Interval& interval, bool forward) {
    if (interval.changes.empty()) {
        return;
    }
    // The batch opens with an event for the interval as a whole; it names the model of the first
    // change, even if others are involved.
    EventBatch batch{modelEvent(forward ? EventKind::Redo : EventKind::Undo, *interval.changes.front().first)};
    const auto step = [&batch, forward](std::pair<Model*, Change>& entry) {
        EventBatch events = forward ? entry.first->redo(entry.second) : entry.first->undo(entry.second);
        batch.insert(batch.end(), events.begin(), events.end());
    };
    if (forward) {
        std::for_each(interval.changes.begin(), interval.changes.end(), step);
    } else {
        // Backwards, so each change is undone in the state it left behind: 1, 2, 3 are undone as
        // 3, 2, 1.
        std::for_each(interval.changes.rbegin(), interval.changes.rend(), step);
    }
    deliver(batch);
}

Event Session::modelEvent(EventKind kind, const Model& model) const {
    Event event;
    event.kind = kind;
    event.modelId = model.uniqueId();
    event.referenceId = model.root().uniqueId();
    event.referenceMetaclass = metaclass::kModel;
    return event;
}

void Session::deliver(const EventBatch& batch) {
    if (batch.empty()) {
        return;
    }
    // Removed elements stay readable while their deletion is told, and only then.
    struct DeletionsTold {
        Session& session;
        const EventBatch& batch;
        // Runs on every way out, also when a listener throws. Models are looked up by id, since a
        // listener may have closed one meanwhile.
        ~DeletionsTold() {
            for (const Event& event : batch) {
                if (event.kind != EventKind::ElementDeleted) {
                    continue;
                }
                for (const std::unique_ptr<Model>& model : session.m_models) {
                    if (model->uniqueId() == event.modelId) {
                        model->deletionTold(event.referenceId);
                    }
                }
            }
        }
    } const told{*this, batch};
    // A listener may subscribe or close models while it handles a batch: walk a copy.
    std::vector<Registration*> listeners;
    for (const std::unique_ptr<Registration>& registration : m_listeners) {
        listeners.push_back(registration.get());
    }
    for (Registration* registration : listeners) {
        EventBatch wanted;
        std::copy_if(batch.begin(), batch.end(), std::back_inserter(wanted),
                     [registration](const Event& event) { return registration->wants(event); });
        // A listener gets the events it wants, but the batch's first event comes along even if it
        // did not subscribe to that.
        if (!wanted.empty() && registration->listener != nullptr) {
            registration->listener->onEvent(wanted, batch.front());
        }
    }
}

}  // namespace morvane
