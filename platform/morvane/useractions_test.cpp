// The window's actions: one batch and one undo step each.
#include "morvane/metamodel.h"
#include "morvane/modelfile.h"
#include "morvane/morvaneerrors.h"
#include "morvane/useractions.h"
#include "morvane/testing/modelbuilder.h"

#include "testing/testenvironment.h"

#include <QDir>

#include <gtest/gtest.h>

namespace morvane {
namespace {

// Keeps one entry per batch, the kind of its first event, so the length of the list is the number
// of batches delivered.
struct CountingListener final : Listener {
    std::vector<EventKind> firsts;
    void onEvent(const EventBatch&, const Event& first) override { firsts.push_back(first.kind); }
};

TEST(MorvaneStandInUserActions, EachActionIsOneBatchAndOneUndoStep) {
    const QString folder = testing_env::freshFolder(QStringLiteral("actions"));
    writeModelFile(*testing::sampleModel(), folder + QStringLiteral("/sample.mdx"));

    Session session;
    CountingListener listener;
    const int32_t registration = session.addListener(listener, QStringLiteral("test"));
    for (EventKind kind : {EventKind::SlotChanged, EventKind::ElementAdded, EventKind::ElementDeleted}) {
        session.subscribe(registration, *eventTypeIdText(kind), nullIdText(), metaclassIdText(metaclass::kUseCase), nullIdText());
    }
    // Makes a batch span a whole undo interval. A paste creates an element and then sets its name,
    // yet must arrive as one batch that begins with ElementAdded.
    session.setDeliveryMode(DeliveryMode::PerUndoInterval);
    UserActions user(session);
    Model& model = user.open(folder + QStringLiteral("/sample.mdx"));
    Element& requirements = testing::child(model.root(), QStringLiteral("Requirements"));
    Element& logOn = testing::child(requirements, QStringLiteral("Log on"));

    user.rename(model, logOn, QStringLiteral("Sign on"));
    Element& pasted = user.paste(model, requirements, metaclass::kUseCase, QStringLiteral("Pay"));
    EXPECT_EQ(pasted.name(), QStringLiteral("Pay"));
    user.remove(model, pasted);
    // Three actions, three entries: a second batch from any one of them would lengthen the list.
    EXPECT_EQ(listener.firsts, (std::vector<EventKind>{EventKind::SlotChanged, EventKind::ElementAdded, EventKind::ElementDeleted}));

    // The first undo brings the removed "Pay" back and the second takes back its paste, which
    // leaves "Log on" and "User". The third then reaches the rename.
    user.undo();
    user.undo();
    EXPECT_EQ(requirements.ownedElements().size(), 2u);
    user.undo();
    EXPECT_EQ(logOn.name(), QStringLiteral("Log on"));
    user.redo();
    EXPECT_EQ(logOn.name(), QStringLiteral("Sign on"));

    // A refused action leaves no transaction or interval open.
    EXPECT_THROW(user.paste(model, requirements, metaclass::kTagSet, QStringLiteral("Bad")), com::Error);
    // A text change outside a transaction is refused. Had the failed paste left its transaction
    // open, this call would go through and the expectation would fail.
    EXPECT_THROW(model.setText(logOn, TextField::Name, QStringLiteral("Outside")), com::Error);
}

}  // namespace
}  // namespace morvane
