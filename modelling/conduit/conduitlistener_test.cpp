// The listener's tables from what a user does in the environment, in both delivery modes of
// the model services.
#include "conduitlistener.h"
#include "modproxy.h"
#include "morvaneapplication.h"
#include "testing/conduitfixture.h"

#include "morvane/metamodel.h"
#include "morvane/modelfile.h"
#include "morvane/testing/modelbuilder.h"

#include "com/dispatch.h"

#include <QFileInfo>

namespace vlmorvaneconduit::testing {
namespace {

using morvane::DeliveryMode;
using morvane::testing::child;
using Calls = QStringList;

// Runs each test twice, once for each delivery mode, on a freshly opened sample model. The tests
// let the user or the session act, then compare the strings RecordingController collected. That
// list is static, so what one step leaves in it shows up in the next comparison unless take()
// empties it.
class ConduitListenerEvents : public ConduitFixture, public ::testing::WithParamInterface<DeliveryMode> {
protected:
    void SetUp() override {
        ConduitFixture::SetUp();
        installController();
        shell = startShell();
        session().setDeliveryMode(GetParam());
        model = &openSample();
        requirements = &child(model->root(), QStringLiteral("Requirements"));
        logOn = &child(*requirements, QStringLiteral("Log on"));
        // Opening the sample is itself passed on to the controller as OnOpenModel. The list is
        // emptied here so that a test's first take() holds only the calls of its own steps.
        RecordingController::calls.clear();
    }
    bool perInterval() const { return GetParam() == DeliveryMode::PerUndoInterval; }
    // The interval a forwarded change runs in: the user's own while it is open, else the
    // listener's.
    QString within(const char* users, const char* listeners) const {
        // For a rename this gives " | Rename" in AfterEachWrite, where the user's interval is
        // still open, and " | Element Name Modified Event" in PerUndoInterval, where it has
        // already ended.
        return QStringLiteral(" | ") + QLatin1String(perInterval() ? listeners : users);
    }
    // The calls since the last look.
    Calls take() { return std::exchange(RecordingController::calls, {}); }

    // These three point into the sample opened by SetUp and own nothing, so a test must not use
    // them once it has closed the model.
    morvane::Model* model = nullptr;
    morvane::Element* requirements = nullptr;
    morvane::Element* logOn = nullptr;
};

TEST_P(ConduitListenerEvents, NameDocumentationAndTaggedValueChangesWithUndoAndRedo) {
    user->rename(*model, *logOn, QStringLiteral("Sign on"));
    // The number after the member name is a ModfiedItemReason: 1 is ITEM_NAME. The name printed is
    // the one after the change.
    EXPECT_EQ(take(), Calls{QStringLiteral("OnModifiedModelElement 1 Sign on") + within("Rename", "Element Name Modified Event")});
    user->undo();
    user->redo();
    // Undo and redo calls carry no interval text in either mode. They show the name the step has
    // put back: 4 with "Log on" for the undo, 5 with "Sign on" for the redo.
    EXPECT_EQ(take(), (Calls{QStringLiteral("OnModifiedModelElement 4 Log on"), QStringLiteral("OnModifiedModelElement 5 Sign on")}));

    user->editDocumentation(*model, *logOn, QStringLiteral("New text"));
    user->undo();
    user->redo();
    EXPECT_EQ(take(), (Calls{QStringLiteral("OnModifiedModelElement 2 Sign on") +
                                 within("Documentation", "Element Description Modified Event"),
                             QStringLiteral("OnModifiedModelElement 6 Sign on"), QStringLiteral("OnModifiedModelElement 7 Sign on")}));

    // First set (kind 15) and changed (kind 14) alike; undo and redo.
    const QString profile = QString::fromLatin1(morvane::testing::kProfileName);
    // Two edits give two equal calls, but only the second edit is undone and redone, so one 8 and
    // one 9 follow.
    user->editTaggedValue(*model, *logOn, profile, QStringLiteral("VeltraReqType"), QStringLiteral("UC"));
    user->editTaggedValue(*model, *logOn, profile, QStringLiteral("VeltraReqType"), QStringLiteral("FEAT"));
    user->undo();
    user->redo();
    // Tagged values share the listener's interval text with documentation. In PerUndoInterval the
    // two differ only in the reason, 3 against 2.
    const QString properties = QStringLiteral("OnModifiedModelElement 3 Sign on") + within("Properties", "Element Description Modified Event");
    EXPECT_EQ(take(), (Calls{properties, properties, QStringLiteral("OnModifiedModelElement 8 Sign on"),
                             QStringLiteral("OnModifiedModelElement 9 Sign on")}));
}

TEST_P(ConduitListenerEvents, PastedDeletedAndRestoredElements) {
    morvane::Element& pasted = user->paste(*model, *requirements, morvane::metaclass::kUseCase, QStringLiteral("Pay"));
    // Copied now because the undo below removes the element, and its id is all that is left to
    // compare.
    const QString pastedId = pasted.uniqueId();
    // Told after each write, the paste comes before the pasted element has its name.
    EXPECT_EQ(take(), (Calls{QStringLiteral("OnPasteElement ") + (perInterval() ? QStringLiteral("Pay") : QString()) +
                                 within("Paste", "Element Paste Event"),
                             QStringLiteral("OnModifiedModelElement 1 Pay") + within("Paste", "Element Name Modified Event")}));
    // Undone, the element is gone: the name's undo finds no element, the paste's undo reads
    // the reference alone.
    user->undo();
    // Undo goes backwards through the paste: first the name write (reason 4), then the element
    // itself. The 14 equals ItemKind::UML_USECASE, the kind pasted above.
    EXPECT_EQ(take(), (Calls{QStringLiteral("OnModifiedModelElement 4 empty"), QStringLiteral("OnUndoPasteElement 14 ") + pastedId}));
    user->redo();
    // value(0) gives an empty string on an empty list, so a missing call fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(take().value(0), QStringLiteral("OnPasteElement Pay redo"));

    morvane::Element& actor = child(*requirements, QStringLiteral("User"));
    // A deletion gets no interval from the listener. Its call shows the user's "Delete" while that
    // is open and no interval at all in PerUndoInterval.
    user->remove(*model, actor);
    // The element is still readable while its deletion is told.
    EXPECT_EQ(take(), Calls{QStringLiteral("OnDeletedModelElement User") + (perInterval() ? QString() : QStringLiteral(" | Delete"))});
    user->undo();
    EXPECT_EQ(take(), Calls{QStringLiteral("OnUndoDeletedModelElement User")});
}

TEST_P(ConduitListenerEvents, ExternalDocumentsPastedRemovedAndRestored) {
    morvane::Element& document = *logOn->ownedElements().front();
    user->remove(*model, document);
    // The owner's slot event comes first and ends the batch; the removed link is still readable.
    EXPECT_EQ(take(), Calls{QStringLiteral("OnModifiedExternalDoc C:\\Docs\\Log on.docx 2 Log on") +
                            within("Delete", "URL Delete Event")});
    user->undo();
    // The reason is 1 (EXTDOC_UNDELETE), against 2 (EXTDOC_DELETE) for the removal. A "-" stands
    // where the removal named the owner.
    EXPECT_EQ(take(), Calls{QStringLiteral("OnModifiedExternalDoc C:\\Docs\\Log on.docx 1 -")});
}

TEST_P(ConduitListenerEvents, ModelOpenedSavedSavedAsAndClosed) {
    user->save(*model);
    // The interval text does not depend on the delivery mode here, so within() is not used for the
    // model and unit events.
    EXPECT_EQ(take(), Calls{QStringLiteral("OnSaveModel | Model Save Event")});
    EXPECT_EQ(ModProxy::GetApplication()->CurrentModel()->Name(), QStringLiteral("Sample"));

    morvane::ControllableUnit& unit = *model->units().front();
    user->rename(*model, *logOn, QStringLiteral("Sign on"));
    // Drops the rename's own call, so that the next comparison sees the unit's save alone.
    take();
    session().saveUnit(*model, unit);
    EXPECT_EQ(take(), Calls{QStringLiteral("OnSaveSubUnit Requirements | Storage Unit Saved Event")});

    user->saveAs(*model, folder + QStringLiteral("/copy.mdx"));
    EXPECT_EQ(take(), Calls{QStringLiteral("OnModelSaveAs | Model Saved As Event")});

    user->close(*model);
    EXPECT_EQ(take(), Calls{QStringLiteral("OnCloseModel | Model Closed Event")});
    // Closing also clears the current model; the reopening below has to set it again.
    EXPECT_FALSE(ModProxy::GetApplication()->CurrentModel());

    // The extension is compared without case.
    openSample(QStringLiteral("UPPER.MDX"));
    EXPECT_EQ(take(), Calls{QStringLiteral("OnOpenModel | Model Open Event")});
    EXPECT_TRUE(ModProxy::GetApplication()->CurrentModel());
}

TEST_P(ConduitListenerEvents, AModelTheApplicationOpensIsNotPassedOnButBecomesCurrent) {
    const QString path = folder + QStringLiteral("/other.mdx");
    // Written straight to disk, so the model is not opened in the session before the application
    // opens it.
    morvane::writeModelFile(*morvane::testing::sampleModel(), path);
    const Ptr<IMorvaneApplication> application = ModProxy::GetApplication();
    // The interval is open before OpenModel so that the test can see what becomes of it:
    // afterwards one is open again, under the description checked below.
    ASSERT_TRUE(application->OpenUndoInterval(QStringLiteral("command")));
    const Ptr<IMorvaneModel> opened = application->OpenModel(com::Variant(path));
    EXPECT_TRUE(take().isEmpty());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->getFileName(), QFileInfo(path).absoluteFilePath());
    // Forwarding has to be on again after the open, or later user changes would no longer reach
    // the controller.
    EXPECT_TRUE(ModProxy::IsForwardingEvents());
    EXPECT_EQ(session().openIntervalDescription(), QStringLiteral("Re-open undo interval after Open Model"));
    // Ends the re-opened interval, so the caller's one open and one close still match.
    application->CloseUndoInterval();
}

// Needs no fixture: neither a shell nor a controller takes part in the answer.
TEST(ConduitListenerMember, EmitElementEventAnswersFalseForWhatIsNoElementEvent) {
    const Ptr<ConduitListener> listener = com::makeObject<ConduitListener>();
    // An object variant that holds no object, next to a variant of another type. Both are named
    // variables because they are passed by reference.
    com::Variant nothing{Ptr<com::Dispatchable>()};
    com::Variant text(QStringLiteral("no event"));
    EXPECT_FALSE(com::callMethod(*listener, "EmitElementEvent", com::Variant::byRef(nothing), com::Variant::byRef(text)).toBool());
}

INSTANTIATE_TEST_SUITE_P(BothDeliveryModes, ConduitListenerEvents,
                         ::testing::Values(DeliveryMode::AfterEachWrite, DeliveryMode::PerUndoInterval),
                         [](const auto& info) {
                             // The suffix becomes part of the test name, where GoogleTest accepts
                             // only letters, digits and underscores.
                             return info.param == DeliveryMode::AfterEachWrite ? std::string("AfterEachWrite")
                                                                               : std::string("PerUndoInterval");
                         });

}  // namespace
}  // namespace vlmorvaneconduit::testing
