// Transactions, undo intervals and the event batches user actions give, in both delivery modes.
#include "morvane/metamodel.h"
#include "morvane/modelfile.h"
#include "morvane/morvaneerrors.h"
#include "morvane/session.h"
#include "morvane/testing/modelbuilder.h"

#include "testing/testenvironment.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace morvane {
namespace {

using testing::child;

// What a listener got: per batch, the first event's kind and "kind/slot" of each event.
struct RecordingListener final : Listener {
    // One entry stands for one call of onEvent, so the size of batches counts deliveries, not
    // events.
    struct Batch {
        EventKind first;
        std::vector<std::pair<EventKind, int32_t>> events;
        // A copy with the fields that the pairs leave out, such as unitRootId and referenceId. The
        // tests read it after onEvent has returned, so it cannot be a reference to the caller's
        // batch.
        EventBatch raw;
    };
    std::vector<Batch> batches;

    // The kind in first is taken from its own argument and not from events.front(), so a test can
    // check the two separately.
    void onEvent(const EventBatch& events, const Event& first) override {
        Batch batch{first.kind, {}, events};
        for (const Event& event : events) {
            batch.events.emplace_back(event.kind, event.slotId);
        }
        batches.push_back(std::move(batch));
    }
};

// External documents and the model itself are not in this list, because subscribeAll asks for
// other kinds of event for them.
constexpr int32_t kElementMetaclasses[] = {metaclass::kActor,     metaclass::kArtifact,    metaclass::kAttribute,
                                           metaclass::kClass,     metaclass::kComponent,   metaclass::kDataType,
                                           metaclass::kDiagram,   metaclass::kEnumeration, metaclass::kInterface,
                                           metaclass::kNode,      metaclass::kOperation,   metaclass::kPackage,
                                           metaclass::kSignal,    metaclass::kSubsystem,   metaclass::kUseCase};

// Subscribes as the conduit does: the model's kinds, each element metaclass's kinds and slots,
// the external documents' deletions.
void subscribeAll(Session& session, int32_t registration) {
    // A slotId of 0 stands for no slot and becomes the null id. For any other slot the metaclass
    // is needed too, because slotIdText takes both. The kind must be one that eventTypeIdText
    // knows, since its result is dereferenced directly.
    const auto subscribe = [&](EventKind kind, int32_t metaclassId, int32_t slotId) {
        session.subscribe(registration, *eventTypeIdText(kind), nullIdText(), metaclassIdText(metaclassId),
                          slotId == 0 ? nullIdText() : slotIdText(metaclassId, slotId));
    };
    // WholeModel is asked for beside Saved; the test of saving expects both in one batch.
    for (EventKind kind : {EventKind::ModelOpened, EventKind::ModelClosed, EventKind::WholeModel, EventKind::Saved,
                           EventKind::SavedAs, EventKind::Undo, EventKind::Redo}) {
        subscribe(kind, metaclass::kModel, 0);
    }
    for (int32_t id : kElementMetaclasses) {
        for (EventKind kind : {EventKind::ElementDeleted, EventKind::ElementRestored, EventKind::ElementAdded}) {
            subscribe(kind, id, 0);
        }
        // SlotChanged is the one kind asked for with a slot, yet the tests below also expect
        // SlotValueAdded and SlotValueRemoved, so this subscription has to bring those as well.
        for (int32_t slotId : {slot::kExternalDocuments, slot::kName, slot::kDocumentation, slot::kTaggedValues}) {
            subscribe(EventKind::SlotChanged, id, slotId);
        }
    }
    // Deleting an external document raises SlotValueRemoved for its owner and ElementDeleted for
    // the document. The second event depends on this subscription.
    subscribe(EventKind::ElementDeleted, metaclass::kExternalDocument, 0);
    subscribe(EventKind::ElementRestored, metaclass::kExternalDocument, 0);
}

class MorvaneStandInSession : public ::testing::Test {
protected:
    // The sample is written to a file and opened from there, so each test has a model with a path
    // that it can save. The listener is subscribed before the opening, which raises events of its
    // own; clearing the batches afterwards lets each test count from zero.
    void SetUp() override {
        const QString folder = testing_env::freshFolder(QStringLiteral("session"));
        path = folder + QStringLiteral("/sample.mdx");
        const std::unique_ptr<Model> built = testing::sampleModel();
        writeModelFile(*built, path);
        registration = session.addListener(listener, QStringLiteral("test"));
        subscribeAll(session, registration);
        model = &session.openModel(path);
        listener.batches.clear();
        logOn = &child(child(model->root(), QStringLiteral("Requirements")), QStringLiteral("Log on"));
    }

    // Runs change inside a write transaction of the user's client, in an undo interval.
    void asUser(const std::function<void()>& change) {
        // The transaction lies inside the interval, so it ends first. Closing the interval then
        // makes the change one step for undo, and with delivery per interval that is also when the
        // batch comes.
        user.openUndoInterval(QStringLiteral("user"));
        user.beginTransaction(TransactionMode::Write, QStringLiteral("user"));
        change();
        user.endTransaction();
        user.closeUndoInterval();
    }

    Session session;
    // Comes from session, so it has to be declared after it.
    Client& user = session.registerClient(QStringLiteral("user"));
    RecordingListener listener;
    int32_t registration = 0;
    QString path;
    Model* model = nullptr;
    Element* logOn = nullptr;
};

// Takes one client through every state in turn: no transaction, a read, a write nested in the
// read, and one end too many.
TEST_F(MorvaneStandInSession, AChangeOutsideAWriteTransactionRaisesAndChangesNothing) {
    EXPECT_THROW(model->setText(*logOn, TextField::Name, QStringLiteral("Sign on")), com::Error);
    user.beginTransaction(TransactionMode::Read, QStringLiteral("read"));
    // The error's number is checked as well as its type, hence the try block in place of
    // EXPECT_THROW.
    try {
        model->setText(*logOn, TextField::Name, QStringLiteral("Sign on"));
        ADD_FAILURE() << "a read transaction allowed a write";
    } catch (const com::Error& error) {
        EXPECT_EQ(error.number(), kErrNotInWriteTransaction);
    }
    // Neither refused write may have left a trace in the name.
    EXPECT_EQ(logOn->name(), QStringLiteral("Log on"));

    // Nested: the write inside the read is allowed; each end closes the innermost.
    user.beginTransaction(TransactionMode::Write, QStringLiteral("write"));
    EXPECT_TRUE(user.isInTransaction(TransactionMode::Read));
    EXPECT_TRUE(user.isInTransaction(TransactionMode::Write));
    model->setText(*logOn, TextField::Name, QStringLiteral("Sign on"));
    user.endTransaction();
    EXPECT_FALSE(user.isInTransaction(TransactionMode::Write));
    EXPECT_TRUE(user.isInTransaction(TransactionMode::Read));
    user.endTransaction();
    // Both transactions are closed by now, so a third end finds nothing to close and raises.
    EXPECT_THROW(user.endTransaction(), com::Error);
    EXPECT_EQ(logOn->name(), QStringLiteral("Sign on"));
    // Entries are numbered in the order in which the transactions began: 1 for the outer read, 2
    // for the write inside it. The refused writes add no entry.
    EXPECT_EQ(user.transactionLog(), (QStringList{QStringLiteral("1 read"), QStringLiteral("2 write")}));
    // One write marks both the model and its first unit as modified.
    EXPECT_TRUE(model->isModified());
    EXPECT_TRUE(model->units()[0]->isModified());
}

// Eight actions run in two modes, so sixteen runs share one model. Each run undoes its change
// before the next begins, so no case sees what another did.
TEST_F(MorvaneStandInSession, UserActionsGiveTheirBatchesInBothDeliveryModes) {
    using Events = std::vector<std::pair<EventKind, int32_t>>;
    const QString veltra = QStringLiteral("Veltra");
    // The member first is compared with the event passed on its own to onEvent, and events with
    // the whole batch, in order.
    const struct {
        const char* action;
        std::function<void(Session&, Model&, Element&)> run;
        EventKind first;
        Events events;
    } cases[] = {
        {"rename", [](Session&, Model& m, Element& e) { m.setText(e, TextField::Name, QStringLiteral("Sign on")); },
         EventKind::SlotChanged, {{EventKind::SlotChanged, slot::kName}}},
        {"documentation", [](Session&, Model& m, Element& e) { m.setText(e, TextField::Documentation, QString()); },
         EventKind::SlotChanged, {{EventKind::SlotChanged, slot::kDocumentation}}},
        {"new tagged value",
         [veltra](Session&, Model& m, Element& e) { m.setTaggedValue(e, veltra, QStringLiteral("NEW"), QStringLiteral("1")); },
         EventKind::SlotValueAdded, {{EventKind::SlotValueAdded, slot::kTaggedValues}}},
        {"changed tagged value",
         [veltra](Session&, Model& m, Element& e) {
             // The sample already has a value under this name, so setting it gives SlotChanged.
             // NEW, in the case above, has none yet and gives SlotValueAdded.
             m.setTaggedValue(e, veltra, QStringLiteral("VeltraRequirementId"), QStringLiteral("2"));
         },
         EventKind::SlotChanged, {{EventKind::SlotChanged, slot::kTaggedValues}}},
        {"cleared tagged value",
         [veltra](Session&, Model& m, Element& e) { m.clearTaggedValue(e, veltra, QStringLiteral("VeltraRequirementId")); },
         EventKind::SlotChanged, {{EventKind::SlotChanged, slot::kTaggedValues}}},
        {"new use case", [](Session&, Model& m, Element& e) { m.createElement(*e.owner(), metaclass::kUseCase); },
         EventKind::ElementAdded, {{EventKind::ElementAdded, 0}}},
        {"deleted use case", [](Session&, Model& m, Element& e) { m.removeElement(*e.owner(), *e.owner()->indexOf(e)); },
         EventKind::ElementDeleted, {{EventKind::ElementDeleted, 0}}},
        {"deleted external document", [](Session&, Model& m, Element& e) { m.removeElement(e, 0); },
         EventKind::SlotValueRemoved, {{EventKind::SlotValueRemoved, slot::kExternalDocuments}, {EventKind::ElementDeleted, 0}}},
    };
    // Each action makes a single write call, which is why one batch is expected in either mode and
    // one table serves both.
    for (const DeliveryMode mode : {DeliveryMode::AfterEachWrite, DeliveryMode::PerUndoInterval}) {
        session.setDeliveryMode(mode);
        for (const auto& test : cases) {
            SCOPED_TRACE(std::string(test.action) + (mode == DeliveryMode::AfterEachWrite ? " after each write" : " per interval"));
            listener.batches.clear();
            asUser([&] { test.run(session, *model, *logOn); });
            // An ASSERT, because the lines after it index batches[0].
            ASSERT_EQ(listener.batches.size(), 1u);
            EXPECT_EQ(listener.batches[0].first, test.first);
            EXPECT_EQ(listener.batches[0].events, test.events);

            // The user's undo gives one batch whose first event is the undo.
            listener.batches.clear();
            session.undo();
            ASSERT_EQ(listener.batches.size(), 1u);
            EXPECT_EQ(listener.batches[0].first, EventKind::Undo);
            EXPECT_EQ(listener.batches[0].events.front().first, EventKind::Undo);
            // Undoing the deletion may bring the use case back as another object, so the old
            // pointer is not used again. The search by name also relies on the undo of the rename
            // having put Log on back.
            logOn = &child(child(model->root(), QStringLiteral("Requirements")), QStringLiteral("Log on"));
        }
    }
    // After all sixteen runs the sample's content must be back: the text with its tab and line
    // break, the tagged value, and the one external document, with no NEW left behind.
    EXPECT_EQ(logOn->documentation(), QStringLiteral("\tThe user logs on.\r\nTwo lines."));
    EXPECT_EQ(logOn->taggedValue(veltra, QStringLiteral("VeltraRequirementId")),
              QStringLiteral("{1B2C3D4E-0000-0000-0000-000000000001}"));
    EXPECT_FALSE(logOn->taggedValue(veltra, QStringLiteral("NEW")));
    EXPECT_EQ(logOn->ownedElements().size(), 1u);
}

TEST_F(MorvaneStandInSession, PerIntervalDeliveryWaitsForTheIntervalAndGivesItsChangesInOneBatch) {
    session.setDeliveryMode(DeliveryMode::PerUndoInterval);
    user.openUndoInterval(QStringLiteral("menu event"));
    EXPECT_TRUE(user.isUndoIntervalOpen());
    user.beginTransaction(TransactionMode::Write, QStringLiteral("edit"));
    model->setText(*logOn, TextField::Name, QStringLiteral("Sign on"));
    model->setText(*logOn, TextField::Documentation, QStringLiteral("New"));
    user.endTransaction();
    // The transaction has ended, but the interval is still open and holds both changes back.
    EXPECT_TRUE(listener.batches.empty());
    user.closeUndoInterval();
    EXPECT_FALSE(user.isUndoIntervalOpen());
    ASSERT_EQ(listener.batches.size(), 1u);
    // Two writes give two events in one batch, in the order in which they were made.
    EXPECT_EQ(listener.batches[0].events,
              (std::vector<std::pair<EventKind, int32_t>>{{EventKind::SlotChanged, slot::kName},
                                                          {EventKind::SlotChanged, slot::kDocumentation}}));

    // Without an interval the batch comes when the outermost write transaction ends.
    listener.batches.clear();
    user.beginTransaction(TransactionMode::Write, QStringLiteral("outer"));
    user.beginTransaction(TransactionMode::Write, QStringLiteral("inner"));
    model->setText(*logOn, TextField::Name, QStringLiteral("Log in"));
    user.endTransaction();
    // The inner end leaves the outer write open, so nothing is delivered yet.
    EXPECT_TRUE(listener.batches.empty());
    user.endTransaction();
    EXPECT_EQ(listener.batches.size(), 1u);
}

TEST_F(MorvaneStandInSession, UndoThroughAnIntervalUndoesItAndEveryLaterOneAndRedoRestores) {
    // Opened by hand and not through asUser, because the number that closeUndoInterval returns is
    // needed below.
    user.openUndoInterval(QStringLiteral("first"));
    user.beginTransaction(TransactionMode::Write, QStringLiteral("w"));
    model->setText(*logOn, TextField::Name, QStringLiteral("One"));
    user.endTransaction();
    const int32_t first = user.closeUndoInterval();
    // With this interval and the next there are three to undo: the name set to One, the name set
    // to Two, and the external document removed.
    asUser([&] { model->setText(*logOn, TextField::Name, QStringLiteral("Two")); });
    asUser([&] { model->removeElement(*logOn, 0); });

    listener.batches.clear();
    user.undoThroughInterval(first);
    EXPECT_EQ(logOn->name(), QStringLiteral("Log on"));
    EXPECT_EQ(logOn->ownedElements().size(), 1u);
    // One batch comes for each interval, the latest first. Batch 0 therefore undoes the removal
    // and ends with ElementRestored.
    ASSERT_EQ(listener.batches.size(), 3u);
    EXPECT_EQ(listener.batches[0].events.back().first, EventKind::ElementRestored);
    EXPECT_FALSE(session.canUndo());
    // The interval has already been undone, so naming it a second time raises.
    EXPECT_THROW(user.undoThroughInterval(first), com::Error);

    listener.batches.clear();
    // One redo brings back one interval, the earliest of the three, so the name becomes One and
    // not Two.
    session.redo();
    EXPECT_EQ(logOn->name(), QStringLiteral("One"));
    ASSERT_EQ(listener.batches.size(), 1u);
    EXPECT_EQ(listener.batches[0].first, EventKind::Redo);

    // A new change drops what could be redone.
    asUser([&] { model->setText(*logOn, TextField::Documentation, QStringLiteral("d")); });
    EXPECT_FALSE(session.canRedo());
}

TEST_F(MorvaneStandInSession, SavesOpensAndClosesComeAsModelEvents) {
    // Saving the whole model starts its batch with WholeModel, while saving a single unit, further
    // down, starts with Saved.
    session.saveModel(*model);
    ASSERT_EQ(listener.batches.size(), 1u);
    EXPECT_EQ(listener.batches[0].first, EventKind::WholeModel);
    EXPECT_EQ(listener.batches[0].events,
              (std::vector<std::pair<EventKind, int32_t>>{{EventKind::WholeModel, 0}, {EventKind::Saved, 0}}));

    listener.batches.clear();
    // Makes the first unit modified, so that the check after saveUnit can show the flag being
    // reset. The batch of the edit itself is then dropped.
    asUser([&] { model->setText(*logOn, TextField::Name, QStringLiteral("Sign on")); });
    listener.batches.clear();
    session.saveUnit(*model, *model->units()[0]);
    ASSERT_EQ(listener.batches.size(), 1u);
    EXPECT_EQ(listener.batches[0].first, EventKind::Saved);
    // The event names the saved unit by the id of its root.
    EXPECT_EQ(listener.batches[0].raw[0].unitRootId, model->units()[0]->rootId());
    EXPECT_FALSE(model->units()[0]->isModified());

    listener.batches.clear();
    const QString copy = QFileInfo(path).absolutePath() + QStringLiteral("/copy.mdx");
    session.saveModel(*model, copy);
    EXPECT_EQ(listener.batches[0].events.back().first, EventKind::SavedAs);
    // Saving under another path moves the open model to that path.
    EXPECT_EQ(model->fileName(), copy);

    listener.batches.clear();
    session.closeModel(*model);
    EXPECT_TRUE(session.openModels().empty());
    ASSERT_EQ(listener.batches.size(), 1u);
    EXPECT_EQ(listener.batches[0].first, EventKind::ModelClosed);
    // The rename was never undone, yet closing the model leaves nothing to undo.
    EXPECT_FALSE(session.canUndo());

    Model& reopened = session.openModel(copy);
    EXPECT_EQ(listener.batches.back().first, EventKind::ModelOpened);
    // Opening a path that is already open gives the same object and not a second model.
    EXPECT_EQ(&session.openModel(copy), &reopened);
    // The rename made before the save was written to the copy.
    EXPECT_EQ(child(child(reopened.root(), QStringLiteral("Requirements")), QStringLiteral("Sign on")).name(),
              QStringLiteral("Sign on"));
}

TEST_F(MorvaneStandInSession, AListenerGetsOnlyWhatItSubscribed) {
    RecordingListener names;
    const int32_t number = session.addListener(names, QStringLiteral("names"));
    session.subscribe(number, *eventTypeIdText(EventKind::SlotChanged), nullIdText(), metaclassIdText(metaclass::kUseCase),
                      slotIdText(metaclass::kUseCase, slot::kName));
    // Of these three edits one matches the subscription. The first concerns another slot, and the
    // third changes the name of an element other than the use case.
    asUser([&] {
        model->setText(*logOn, TextField::Documentation, QStringLiteral("d"));
        model->setText(*logOn, TextField::Name, QStringLiteral("n"));
        model->setText(child(model->root(), QStringLiteral("Billing")), TextField::Name, QStringLiteral("b"));
    });
    ASSERT_EQ(names.batches.size(), 1u);
    EXPECT_EQ(names.batches[0].raw[0].referenceId, logOn->uniqueId());
    // Subscribing under this event type raises, while the call above, with the text from
    // eventTypeIdText, is accepted.
    EXPECT_THROW(session.subscribe(number, QStringLiteral("{6E1BF399-6090-11D3-B05B-000086315500}"), nullIdText(),
                                   metaclassIdText(metaclass::kUseCase), nullIdText()),
                 com::Error);
}

}  // namespace
}  // namespace morvane
