// The event controller over the stand-in's events and the real repository on both engines: the
// journal of back links reverted on close, committed on save, a saved unit's actions dropped,
// Save As stripping the copy; the add-in's own edits absorbed; deletion, restoration and paste.
#include "addineventcontroller_test.h"
#include "testing/actingwhilemessageshows.h"

#include "morvane/metamodel.h"
#include "morvane/session.h"

namespace morvaneaddin {
namespace {

using namespace testing;

class EventJournal : public EventControllerTest {
protected:
    // The element removed as the user removes it.
    void remove(const morvane::Element& element) {
        user->remove(*model, const_cast<morvane::Element&>(element));
    }
    // A copy of a linked element pasted under the owner, its association values in the same
    // step, as the environment pastes a copy; told once the step is done.
    morvane::Element& pasteCopy(const morvane::Element& owner, const QString& name,
                                const std::vector<std::pair<QString, QString>>& values) {
        session().setDeliveryMode(morvane::DeliveryMode::PerUndoInterval);
        morvane::Client& client = session().registerClient(QStringLiteral("Clipboard"));
        client.openUndoInterval(QStringLiteral("Paste"));
        client.beginTransaction(morvane::TransactionMode::Write, QStringLiteral("Paste"));
        morvane::Element& pasted = model->createElement(const_cast<morvane::Element&>(owner), morvane::metaclass::kUseCase);
        model->setText(pasted, morvane::TextField::Name, name);
        for (const auto& [tag, value] : values)
            model->setTaggedValue(pasted, QStringLiteral("Veltra"), tag, value);
        client.endTransaction();
        client.closeUndoInterval();
        session().setDeliveryMode(morvane::DeliveryMode::AfterEachWrite);
        return pasted;
    }
};

TEST_P(EventJournal, DeletionRevertedOnCloseUnsavedAndKeptOnceUndone) {
    const QList<com::LateBound> requirements = useCaseRequirements();
    ASSERT_GE(requirements.size(), 2);
    const com::LateBound document = firstDocument();
    const QString documentGuid = document.get("GUID").toString();
    link(*logOn, requirements[0], document);
    link(*invoice, requirements[1], {});
    const QString logOnId = logOn->uniqueId();
    const QString invoiceId = invoice->uniqueId();

    remove(*logOn);
    remove(*invoice);
    EXPECT_EQ(backLinkOf(requirements[0]), QString());
    EXPECT_FALSE(documentLinks(documentGuid).contains(logOnId));
    // The invoice's deletion undone by the user: its links come back, its journal is even.
    user->undo();
    EXPECT_EQ(backLinkOf(requirements[1]), invoiceId);
    ASSERT_EQ(journal().Count(), 3);
    for (const Action& action : journal()) {
        if (action.MorvaneElementGuid == invoiceId) {
            EXPECT_EQ(action.CurrentValue, action.OrigValue);
        }
    }

    const QString modelFile = modelFileUnc();
    user->close(*model);
    // The model's projects were released with it.
    EXPECT_EQ(context.g_oAddinProjectManager->projects().Count(), 0);
    reopenProject();
    const QList<com::LateBound> after = useCaseRequirements();
    EXPECT_EQ(backLinkOf(after[0]), logOnId);
    EXPECT_EQ(context.g_oVeltraMediator->ModelNameFromReq(after[0]), modelFile);
    EXPECT_TRUE(documentLinks(documentGuid).contains(logOnId));
    EXPECT_EQ(backLinkOf(after[1]), invoiceId);
    EXPECT_EQ(context.g_oAddinProjectManager->GetModelActions(logOnId).Count(), 0);
}

TEST_P(EventJournal, AnErrorWhileClosingStillReleasesTheModelsProjects) {
    link(*invoice, useCaseRequirements().value(0), {});
    remove(*invoice);
    ASSERT_GT(context.g_oAddinProjectManager->projects().Count(), 0);
    const QString modelGuid = model->uniqueId();
    sessionObject->faults().raise(QStringLiteral("TessikModel.FileName"), 5);
    user->close(*model);
    EXPECT_EQ(context.g_oAddinProjectManager->projects().Count(), 0);
    EXPECT_EQ(context.g_oAddinProjectManager->GetModelActions(modelGuid).Count(), 1);
}

TEST_P(EventJournal, PastedCopyLinkedToItsDocumentLosesTheLinkOnCloseUnsaved) {
    const com::LateBound document = firstDocument();
    const QString documentGuid = document.get("GUID").toString();
    const morvane::Element& pasted =
        pasteCopy(*requirements, QStringLiteral("Pasted"),
                  {{QStringLiteral("VeltraProjectPath"), path},
                   {QStringLiteral("VeltraProjectGuid"), project.get("GUID").toString()},
                   {QStringLiteral("VeltraDocumentGuid"), document.get("GUID").toString()}});
    const QString pastedId = pasted.uniqueId();
    EXPECT_TRUE(documentLinks(documentGuid).contains(pastedId));
    user->close(*model);
    reopenProject();
    EXPECT_FALSE(documentLinks(documentGuid).contains(pastedId));
}

TEST_P(EventJournal, AUnitSaveCommitsItsOwnActionsAndASaveAllOfThem) {
    const com::LateBound document = firstDocument();
    const QString documentGuid = document.get("GUID").toString();
    const std::vector<std::pair<QString, QString>> linked = {
        {QStringLiteral("VeltraProjectPath"), path},
        {QStringLiteral("VeltraProjectGuid"), project.get("GUID").toString()},
        {QStringLiteral("VeltraDocumentGuid"), document.get("GUID").toString()}};
    const QString inUnit = pasteCopy(*requirements, QStringLiteral("In the unit"), linked).uniqueId();
    const QString inFile = pasteCopy(*invoice->owner(), QStringLiteral("In the file"), linked).uniqueId();
    ASSERT_TRUE(documentLinks(documentGuid).contains(inUnit) && documentLinks(documentGuid).contains(inFile));
    // The unit "Requirements" saved: its element's link is kept, the other one's reverted.
    session().saveUnit(*model, *model->units().front());
    for (const Action& action : journal())
        EXPECT_EQ(action.MorvaneElementGuid, inFile);
    user->close(*model);
    reopenProject();
    EXPECT_TRUE(documentLinks(documentGuid).contains(inUnit));
    EXPECT_FALSE(documentLinks(documentGuid).contains(inFile));

    reopen(folder + QStringLiteral("/sample.mdx"));
    const QString saved = pasteCopy(*invoice->owner(), QStringLiteral("Saved"), linked).uniqueId();
    user->save(*model);
    EXPECT_EQ(journal().Count(), 0);
    user->close(*model);
    reopenProject();
    EXPECT_TRUE(documentLinks(documentGuid).contains(saved));
}

TEST_P(EventJournal, SaveAsLeavesTheCopyWithoutTheAssociationsOfTheModelFile) {
    const QList<com::LateBound> requirements = useCaseRequirements();
    ASSERT_GE(requirements.size(), 2);
    link(*logOn, requirements[0], {});
    link(*invoice, requirements[1], {});
    ASSERT_TRUE(mediator().AddExternalDocument(QStringLiteral("/projects/Main.VLS"), item(*invoice)));
    ASSERT_TRUE(mediator().AddExternalDocument(QStringLiteral("/docs/Notes.txt"), item(*invoice)));
    const morvane::Element& billing = *invoice->owner();
    ASSERT_EQ(mediator().setElementPropValue(item(billing), QString::number(mc::VeltraProjectPath), path), 0);

    user->saveAs(*model, folder + QStringLiteral("/copy.mdx"));
    const mc::Ptr<mc::IMorvaneItem> copied = item(*invoice);
    for (const mc::PropertyName code : {mc::VeltraProjectPath, mc::VELTRAPROJECTGUID, mc::VELTRAREQUIREMENTID})
        EXPECT_EQ(copied->GetPropertyValue(code), QString()) << code;
    const mc::Ptr<mc::IMorvaneExternalDocumentCol> documents = copied->ExternalDocuments();
    ASSERT_EQ(documents->count(), 1);
    EXPECT_EQ(documents->GetAt(1)->Path(), QStringLiteral("/docs/Notes.txt"));
    EXPECT_EQ(item(billing)->GetPropertyValue(mc::VeltraProjectPath), QString());
    EXPECT_EQ(modelValue(mc::VeltraProjectPath), QString());
    // The use case lives in its own unit and keeps its association.
    EXPECT_EQ(item(*logOn)->GetPropertyValue(mc::VELTRAREQUIREMENTID), requirements[0].get("GUID").toString());
}

INSTANTIATE_TEST_SUITE_P(Engines, EventJournal, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         engineName);

// The add-in's own edits, told after each write or once their undo interval closes.
class OwnEdits : public EventControllerTest {
protected:
    using Mode = morvane::DeliveryMode;
    static constexpr Mode kModes[] = {Mode::AfterEachWrite, Mode::PerUndoInterval};
    static const char* modeName(Mode mode) { return mode == Mode::AfterEachWrite ? "after each write" : "per undo interval"; }

    // In each delivery mode, with "Sign up" linked to the project: the add-in names a requirement
    // on it (ownWrites), which is not taken for the user's (no back link, nothing journalled); the
    // user's next change, naming another requirement, is processed (linked and journalled).
    void ownWritesThenTheUsersChange(const std::function<void(Mode, const QString& ownRequirement)>& ownWrites) {
        const QList<com::LateBound> requirements = useCaseRequirements();
        ASSERT_GE(requirements.size(), 4);
        link(*secondUseCase, {}, {});
        int next = 0;
        for (const Mode mode : kModes) {
            SCOPED_TRACE(modeName(mode));
            session().setDeliveryMode(mode);
            const com::LateBound own = requirements[next++];
            const com::LateBound users = requirements[next++];
            const int journalled = journal().Count();
            ownWrites(mode, own.get("GUID").toString());
            EXPECT_EQ(item(*secondUseCase)->GetPropertyValue(mc::VELTRAREQUIREMENTID), own.get("GUID").toString());
            EXPECT_FALSE(events().m_bDontProcessPropsModElement);
            EXPECT_EQ(backLinkOf(own), QString());
            EXPECT_EQ(journal().Count(), journalled);
            user->editTaggedValue(*model, const_cast<morvane::Element&>(*secondUseCase), QStringLiteral("Veltra"),
                                  QStringLiteral("VeltraRequirementId"), users.get("GUID").toString());
            EXPECT_EQ(backLinkOf(users), secondUseCase->uniqueId());
            EXPECT_EQ(journal().Count(), journalled + 1);
        }
    }
    int16_t write(const morvane::Element& element, mc::PropertyName code, const QString& value) {
        return mediator().setElementPropValue(item(element), QString::number(code), value);
    }
};

TEST_P(OwnEdits, AbsorbedOnceEachInBothDeliveryModes) {
    // The values written inside the command's interval: a first value brings its tag set too.
    ownWritesThenTheUsersChange([&](Mode mode, const QString& requirement) {
        const mc::Ptr<mc::IMorvaneApplication> application = mc::ModProxy::GetApplication();
        application->OpenUndoInterval(QStringLiteral("menu event"));
        EXPECT_EQ(write(*secondUseCase, mc::VELTRAREQTYPE, QStringLiteral("UC")), 0);
        EXPECT_EQ(write(*secondUseCase, mc::VELTRAREQUIREMENTID, requirement), 0);
        EXPECT_EQ(events().m_bDontProcessPropsModElement, mode == Mode::PerUndoInterval);
        application->CloseUndoInterval();
    });
    for (const Mode mode : kModes) {
        SCOPED_TRACE(modeName(mode));
        session().setDeliveryMode(mode);
        // Names and documentation: one absorbed per count, never below 0; an undo uses its count.
        ASSERT_TRUE(mediator().SetUseCaseName(item(*secondUseCase), QStringLiteral("Sign up now")));
        EXPECT_EQ(events().m_iDontProcessNameChanged, 0);
        user->rename(*model, const_cast<morvane::Element&>(*secondUseCase), QStringLiteral("Sign up"));
        EXPECT_EQ(events().m_iDontProcessNameChanged, 0);
        events().m_iDontProcessNameChanged = 1;
        user->editDocumentation(*model, const_cast<morvane::Element&>(*secondUseCase), QStringLiteral("Text"));
        EXPECT_EQ(events().m_iDontProcessNameChanged, 1);
        EXPECT_EQ(events().m_iDontProcessTextChanged, 0);
        user->undo();
        EXPECT_EQ(events().m_iDontProcessNameChanged, 1);
        user->rename(*model, const_cast<morvane::Element&>(*secondUseCase), QStringLiteral("Sign in"));
        user->undo();
        EXPECT_EQ(events().m_iDontProcessNameChanged, 0);
    }
}

// A command's writes through the environment's menu, whose undo interval closes after the
// command has ended: skipped when their events come.
TEST_P(OwnEdits, ACommandsWritesAreSkippedWhenTheirEventsComeAfterIt) {
    int written = 0;
    ownWritesThenTheUsersChange([&](Mode, const QString& requirement) {
        // While the command's message is up, it writes the use case's requirement, then a
        // package's value (whose event is not processed).
        const ActingWhileMessageShows command(harness.services(), [&] {
            EXPECT_EQ(write(*secondUseCase, mc::VELTRAREQUIREMENTID, requirement), 0);
            EXPECT_EQ(write(*inner, mc::PROJECTNAME, QStringLiteral("Inner %1").arg(++written)), 0);
        });
        harness.answerNextMessageBox(kOk, context.text(305));
        shell->executeCommand({}, mc::UC_NEW_DOC);
    });
    EXPECT_EQ(written, 2);
}

TEST_P(OwnEdits, APropertyChangeOfTheUserRelinksWithoutJournallingAFailure) {
    const com::LateBound requirement = useCaseRequirements().value(0);
    ASSERT_TRUE(requirement);
    link(*secondUseCase, {}, {});
    // The user names the requirement on the use case: its back link is written and journalled.
    user->editTaggedValue(*model, const_cast<morvane::Element&>(*secondUseCase), QStringLiteral("Veltra"),
                          QStringLiteral("VeltraRequirementId"), requirement.get("GUID").toString());
    EXPECT_EQ(backLinkOf(requirement), secondUseCase->uniqueId());
    ASSERT_EQ(journal().Count(), 1);
    EXPECT_EQ(journal().Item(1).CurrentValue, secondUseCase->uniqueId());

    // A project that cannot be opened (not looked for): nothing is journalled.
    harness.answerNextMessageBox(7, QStringLiteral("Gone.vls"));
    user->editTaggedValue(*model, const_cast<morvane::Element&>(*secondUseCase), QStringLiteral("Veltra"),
                          QStringLiteral("VeltraProjectPath"), folder + QStringLiteral("/Gone.vls"));
    EXPECT_EQ(journal().Count(), 1);
    EXPECT_EQ(backLinkOf(requirement), secondUseCase->uniqueId());
}

TEST_P(OwnEdits, NameTextAndExternalDocumentsOfAnElement) {
    const mc::Ptr<mc::IMorvaneApplication> application = mc::ModProxy::GetApplication();
    // Requirement texts may change in documents.
    sample.mainDatabase().run(QStringLiteral("UPDATE VLPROJECTS SET FLAGS = FLAGS | 1"));
    com::LateBound requirement;
    for (const com::LateBound& candidate : useCaseRequirements())
        if (!requirement && !candidate.get("IsDocBased").toBool())
            requirement = candidate;
    ASSERT_TRUE(requirement);
    QString origName, origText, newName, newText;
    const auto nameText = [&](bool undoRedo) {
        origName.clear(), origText.clear(), newName.clear(), newText.clear();
        return events().ProcessModifiedElementNameText(application, item(*invoice), origName, origText, newName,
                                                       newText, undoRedo);
    };
    EXPECT_EQ(nameText(false), AddinEventController::kProjectNotOpened);
    link(*invoice, requirement, {});
    ASSERT_EQ(mediator().setElementPropValue(item(*invoice), QString::number(mc::VELTRAREQUIREMENTID),
                                             QStringLiteral("{00000000-0000-0000-0000-00000000DEAD}")),
              0);
    EXPECT_EQ(nameText(false), AddinEventController::kRequirementNotFound);
    ASSERT_EQ(mediator().setElementPropValue(item(*invoice), QString::number(mc::VELTRAREQUIREMENTID),
                                             requirement.get("GUID").toString()),
              0);
    requirement.let("Name", QStringLiteral("Old"));
    requirement.call("Save");
    // Asked on an undo: No keeps the requirement's name.
    EXPECT_EQ(context.text(1136), QStringLiteral("The undo or redo changed the element's name or documentation.\n"
                                                 "Do you want to update the associated Veltra requirement?"));
    harness.answerNextMessageBox(kNo, context.text(1136));
    EXPECT_EQ(nameText(true), AddinEventController::kDone);
    EXPECT_EQ(newName, QString());
    // A class's name goes to its requirement.
    EXPECT_EQ(nameText(false), AddinEventController::kDone);
    EXPECT_EQ(origName, QStringLiteral("Old"));
    EXPECT_EQ(newName, QStringLiteral("Invoice"));

    // External documents: the project links are the add-in's own; a class's other document is
    // handled without anything to open; other reasons are not handled.
    ASSERT_TRUE(mediator().AddExternalDocument(QStringLiteral("/projects/Main.VLS"), item(*invoice)));
    ASSERT_TRUE(mediator().AddExternalDocument(QStringLiteral("/docs/Notes.txt"), item(*invoice)));
    const mc::Ptr<mc::IMorvaneExternalDocumentCol> documents = item(*invoice)->ExternalDocuments();
    ASSERT_EQ(documents->count(), 2);
    const mc::Ptr<mc::IMorvaneExternalDocument> project = documents->GetAt(1);
    const mc::Ptr<mc::IMorvaneExternalDocument> notes = documents->GetAt(2);
    ASSERT_EQ(notes->Path(), QStringLiteral("/docs/Notes.txt"));
    EXPECT_FALSE(events().ProcessOnModifiedExternalDoc(application, project, mc::EXTDOC_OPEN, nullptr));
    EXPECT_TRUE(events().ProcessOnModifiedExternalDoc(application, notes, mc::EXTDOC_OPEN, nullptr));
    EXPECT_FALSE(events().ProcessOnModifiedExternalDoc(application, notes, mc::EXTDOC_DELETE, nullptr));
    EXPECT_FALSE(events().ProcessOnModifiedExternalDoc(nullptr, notes, mc::EXTDOC_OPEN, nullptr));
}

INSTANTIATE_TEST_SUITE_P(Engines, OwnEdits, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         engineName);

class DeletionAndPaste : public EventControllerTest {};

TEST_P(DeletionAndPaste, LinksFollowTheElement) {
    const mc::Ptr<mc::IMorvaneApplication> application = mc::ModProxy::GetApplication();
    const QList<com::LateBound> requirements = useCaseRequirements();
    ASSERT_GE(requirements.size(), 2);
    const com::LateBound document = firstDocument();

    // No association: nothing to do.
    EXPECT_EQ(events().ProcessOnDeletedModelElement(application, item(*actor)), 0);
    EXPECT_EQ(journal().Count(), 0);
    // Nothing reported: message 335.
    harness.answerNextMessageBox(kOk, context.text(335));
    EXPECT_EQ(events().ProcessOnDeletedModelElement(application, nullptr), 0);

    // A requirement that no longer exists: the document link still goes, journalled.
    link(*secondUseCase, {}, document);
    ASSERT_EQ(mediator().setElementPropValue(item(*secondUseCase), QString::number(mc::VELTRAREQUIREMENTID),
                                             QStringLiteral("{00000000-0000-0000-0000-00000000DEAD}")),
              0);
    EXPECT_EQ(events().ProcessOnDeletedModelElement(application, item(*secondUseCase)), 0);
    EXPECT_FALSE(documentLinks(document.get("GUID").toString()).contains(secondUseCase->uniqueId()));
    ASSERT_EQ(journal().Count(), 1);
    EXPECT_EQ(journal().Item(1).ElementType, AddinEventController::kDocumentElement);
    EXPECT_EQ(journal().Item(1).OrigValue, secondUseCase->uniqueId());
    EXPECT_EQ(journal().Item(1).OrigPath, model->fileName());

    // Pasted with a requirement whose back link is empty: both links made for the pasted one.
    link(*deepUseCase, requirements[0], document);
    ASSERT_TRUE(modelling::backlink::clear(requirements[0], 0));
    ASSERT_TRUE(context.g_oVeltraMediator->RemoveDocBackLink(deepUseCase->uniqueId(), document));
    EXPECT_EQ(events().ProcessOnPasteElement(application, item(*deepUseCase), false), 0);
    EXPECT_EQ(backLinkOf(requirements[0]), deepUseCase->uniqueId());
    EXPECT_TRUE(documentLinks(document.get("GUID").toString()).contains(deepUseCase->uniqueId()));
    // The paste redone for the element the requirement points at: nothing changes.
    const int32_t journalled = journal().Count();
    EXPECT_EQ(events().ProcessOnPasteElement(application, item(*deepUseCase), true), 0);
    EXPECT_EQ(journal().Count(), journalled);

    // A copy of the linked use case: the requirement stays with the original, the copy loses its
    // association and gets no document link; a redone paste keeps the copy's values.
    link(*logOn, {}, {});
    for (const auto& [code, value] : {std::pair{mc::VELTRAREQUIREMENTID, requirements[0].get("GUID").toString()},
                                      std::pair{mc::VELTRADOCUMENTGUID, document.get("GUID").toString()}})
        ASSERT_EQ(mediator().setElementPropValue(item(*logOn), QString::number(code), value), 0);
    EXPECT_EQ(events().ProcessOnPasteElement(application, item(*logOn), true), 0);
    EXPECT_EQ(item(*logOn)->GetPropertyValue(mc::VELTRAREQUIREMENTID), requirements[0].get("GUID").toString());
    EXPECT_EQ(events().ProcessOnPasteElement(application, item(*logOn), false), 0);
    EXPECT_EQ(backLinkOf(requirements[0]), deepUseCase->uniqueId());
    EXPECT_FALSE(documentLinks(document.get("GUID").toString()).contains(logOn->uniqueId()));
    for (const mc::PropertyName code : {mc::VeltraProjectPath, mc::VELTRAREQUIREMENTID, mc::VELTRADOCUMENTGUID})
        EXPECT_EQ(item(*logOn)->GetPropertyValue(code), QString()) << code;
}

INSTANTIATE_TEST_SUITE_P(Engines, DeletionAndPaste, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         engineName);

}  // namespace
}  // namespace morvaneaddin
