#pragma once

// The model services' session: the open models, the clients and their transactions, undo
// intervals, and the listeners that get the events of every change.

#include "morvane/changesink.h"
#include "morvane/listener.h"
#include "morvane/model.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace morvane {

class Session;

enum class TransactionMode : int32_t { Read = 1, Write = 2 };

// When listeners get the events of changes: right after each change (one batch a change), or
// when the undo interval they were made in closes (one batch an interval; changes made with
// no interval open come when the outermost write transaction ends).
enum class DeliveryMode { AfterEachWrite, PerUndoInterval };

class Client {
public:
    Client(Session& session, QString name) : m_session(session), m_name(std::move(name)) {}

    const QString& name() const { return m_name; }
    // Transactions nest; the name is recorded in transactionLog().
    void beginTransaction(TransactionMode mode, const QString& name);
    // Ends the innermost transaction; raises when none is open.
    void endTransaction();
    bool isInTransaction(TransactionMode mode) const;
    // Every begin as "<mode> <name>", in order.
    const QStringList& transactionLog() const { return m_log; }

    void openUndoInterval(const QString& description);
    // Closes the open interval and gives its id.
    int32_t closeUndoInterval();
    // Undoes the intervals from the latest down to and including id.
    void undoThroughInterval(int32_t id);
    bool isUndoIntervalOpen() const;

private:
    Session& m_session;
    QString m_name;
    std::vector<TransactionMode> m_open;
    QStringList m_log;
};

class Session final : public ChangeSink {
public:
    Session();
    ~Session() override;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Client& registerClient(const QString& name);
    // The first client registered under the name, or nullptr.
    const Client* client(const QString& name) const;

    // Opens a model file (the same model again when it is open); listeners get kind 4.
    Model& openModel(const QString& path);
    // A model made in memory (a builder's), open as if from a file.
    Model& adoptModel(std::unique_ptr<Model> model);
    const std::vector<std::unique_ptr<Model>>& openModels() const { return m_models; }
    // Listeners get kind 6; the model's changes leave the undo history.
    void closeModel(Model& model);
    // Saves the whole model (kinds 5 and 48) or saves it under another path (5 and 49).
    void saveModel(Model& model, const QString& asPath = {});
    // Saves one unit (kind 48 naming the unit).
    void saveUnit(Model& model, ControllableUnit& unit);
    // Reads a unit that was not loaded.
    void loadUnit(Model& model, ControllableUnit& unit);

    int32_t addListener(Listener& listener, const QString& name);
    // The listener gets nothing more; its number is not given again.
    void removeListener(int32_t registration);
    void subscribe(int32_t registration, const QString& eventTypeIdText, const QString& sourceIdText,
                   const QString& metaclassIdText, const QString& slotIdText);
    void setDeliveryMode(DeliveryMode mode) { m_delivery = mode; }
    DeliveryMode deliveryMode() const { return m_delivery; }

    // The user's undo and redo of the latest interval.
    bool canUndo() const { return !m_undo.empty(); }
    void undo();
    bool canRedo() const { return !m_redo.empty(); }
    void redo();
    // The open interval's description ("" when none is open), and those of the undo history,
    // the latest last.
    QString openIntervalDescription() const;
    QStringList undoDescriptions() const;

    // ChangeSink
    void checkWritable(const Model& model) override;
    void recorded(Model& model, Change change, EventBatch events) override;

private:
    friend class Client;
    struct Interval;
    struct OpenModel;
    struct Registration;

    bool writeOpen() const;
    void transactionEnded();
    void openInterval(const QString& description);
    int32_t closeInterval();
    void undoThrough(int32_t id);
    void runUndo(Interval& interval, bool forward);
    void deliver(const EventBatch& batch);
    Event modelEvent(EventKind kind, const Model& model) const;
    void lock(OpenModel& open);

    std::vector<std::unique_ptr<Client>> m_clients;
    std::vector<std::unique_ptr<Model>> m_models;
    std::vector<std::unique_ptr<OpenModel>> m_open;
    std::vector<std::unique_ptr<Registration>> m_listeners;
    std::vector<std::unique_ptr<Interval>> m_undo;
    std::vector<std::unique_ptr<Interval>> m_redo;
    std::unique_ptr<Interval> m_interval;
    bool m_intervalImplicit = false;
    int32_t m_nextIntervalId = 1;
    EventBatch m_pending;
    DeliveryMode m_delivery = DeliveryMode::AfterEachWrite;
};

}  // namespace morvane
