// The event controller over the stand-in's events and the real repository on both engines: the
// journal of back links reverted on close, committed on save, a saved unit's actions dropped,
// Save As stripping the copy; the add-in's own edits absorbed; deletion, restoration and paste.
#include "addineventcontroller_test.h"

#include "morvane/metamodel.h"
#include "morvane/session.h"

namespace morvaneaddin {
namespace {

using repository::Engine;
using testing::EventControllerTest;
using testing::EventRelay;

constexpr int kOk = 1;

class EventJournal : public EventControllerTest {
protected:
    // The element removed as the user removes it, its deletion told to the controller with the
    // element still readable (the stand-in tells it after the element is gone).
    void remove(const morvane::Element& element) {
        ASSERT_EQ(events().ProcessOnDeletedModelElement(mc::ModProxy::GetApplication(), item(element)), 0);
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
    link(*logOn, requirements[0], document);
    link(*invoice, requirements[1], {});
    const QString logOnId = logOn->uniqueId();
    const QString invoiceId = invoice->uniqueId();

    remove(*logOn);
    remove(*invoice);
    EXPECT_EQ(backLinkOf(requirements[0]), QString());
    EXPECT_FALSE(documentLinks(document).contains(logOnId));
    // The invoice's deletion undone by the user: its links come back, its journal is even.
    user->undo();
    EXPECT_EQ(EventRelay::calls.back(), QStringLiteral("OnUndoDeletedModelElement 0"));
    EXPECT_EQ(backLinkOf(requirements[1]), invoiceId);
    ASSERT_EQ(journal().Count(), 3);
    for (const Action& action : journal())
        if (action.MorvaneElementGuid == invoiceId)
            EXPECT_EQ(action.CurrentValue, action.OrigValue);

    user->close(*model);
    EXPECT_EQ(EventRelay::calls.back(), QStringLiteral("OnCloseModel 0"));
    EXPECT_EQ(backLinkOf(requirements[0]), logOnId);
    EXPECT_EQ(context.g_oVeltraMediator->ModelNameFromReq(requirements[0]),
              files.call("TranslatePathToUNC", folder + QStringLiteral("/sample.mdx")).toString());
    EXPECT_TRUE(documentLinks(document).contains(logOnId));
    EXPECT_EQ(backLinkOf(requirements[1]), invoiceId);
    EXPECT_EQ(context.g_oAddinProjectManager->GetModelActions(logOnId).Count(), 0);
}

TEST_P(EventJournal, PastedCopyLinkedToItsDocumentLosesTheLinkOnCloseUnsaved) {
    const com::LateBound document = firstDocument();
    const morvane::Element& pasted =
        pasteCopy(*requirements, QStringLiteral("Pasted"),
                  {{QStringLiteral("VeltraProjectPath"), path},
                   {QStringLiteral("VeltraProjectGuid"), project.get("GUID").toString()},
                   {QStringLiteral("VeltraDocumentGuid"), document.get("GUID").toString()}});
    const QString pastedId = pasted.uniqueId();
    EXPECT_EQ(EventRelay::calls.value(0), QStringLiteral("OnPasteElement 0"));
    EXPECT_TRUE(documentLinks(document).contains(pastedId));
    user->close(*model);
    EXPECT_FALSE(documentLinks(document).contains(pastedId));
}

TEST_P(EventJournal, AUnitSaveCommitsItsOwnActionsAndASaveAllOfThem) {
    const com::LateBound document = firstDocument();
    const std::vector<std::pair<QString, QString>> linked = {
        {QStringLiteral("VeltraProjectPath"), path},
        {QStringLiteral("VeltraProjectGuid"), project.get("GUID").toString()},
        {QStringLiteral("VeltraDocumentGuid"), document.get("GUID").toString()}};
    const QString inUnit = pasteCopy(*requirements, QStringLiteral("In the unit"), linked).uniqueId();
    const QString inFile = pasteCopy(*invoice->owner(), QStringLiteral("In the file"), linked).uniqueId();
    ASSERT_TRUE(documentLinks(document).contains(inUnit) && documentLinks(document).contains(inFile));
    // The unit "Requirements" saved: its element's link is kept, the other one's reverted.
    session().saveUnit(*model, *model->units().front());
    EXPECT_EQ(EventRelay::calls.back(), QStringLiteral("OnSaveSubUnit 0"));
    for (const Action& action : journal())
        EXPECT_EQ(action.MorvaneElementGuid, inFile);
    user->close(*model);
    EXPECT_TRUE(documentLinks(document).contains(inUnit));
    EXPECT_FALSE(documentLinks(document).contains(inFile));

    reopen(folder + QStringLiteral("/sample.mdx"));
    const QString saved = pasteCopy(*invoice->owner(), QStringLiteral("Saved"), linked).uniqueId();
    user->save(*model);
    EXPECT_EQ(EventRelay::calls.back(), QStringLiteral("OnSaveModel 0"));
    EXPECT_EQ(journal().Count(), 0);
    user->close(*model);
    EXPECT_TRUE(documentLinks(document).contains(saved));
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
    EXPECT_EQ(EventRelay::calls.back(), QStringLiteral("OnModelSaveAs 0"));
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

INSTANTIATE_TEST_SUITE_P(Engines, EventJournal, ::testing::Values(Engine::SQLite, Engine::PostgreSQL));

// The add-in's own edits, told after each write or once their undo interval closes.
class OwnEdits : public EventControllerTest {};

TEST_P(OwnEdits, AbsorbedOnceEachInBothDeliveryModes) {
    for (const morvane::DeliveryMode mode : {morvane::DeliveryMode::AfterEachWrite, morvane::DeliveryMode::PerUndoInterval}) {
        SCOPED_TRACE(mode == morvane::DeliveryMode::AfterEachWrite ? "after each write" : "per undo interval");
        session().setDeliveryMode(mode);
        EventRelay::calls.clear();
        const mc::Ptr<mc::IMorvaneApplication> application = mc::ModProxy::GetApplication();
        const mc::Ptr<mc::IMorvaneItem> useCase = item(*secondUseCase);
        // A first value of the use case: its tag set and the value, inside the command's interval.
        application->OpenUndoInterval(QStringLiteral("menu event"));
        ASSERT_EQ(mediator().setElementPropValue(useCase, QString::number(mc::VELTRAREQTYPE), QStringLiteral("UC")), 0);
        EXPECT_EQ(events().m_bDontProcessPropsModElement, mode == morvane::DeliveryMode::PerUndoInterval);
        application->CloseUndoInterval();
        EXPECT_FALSE(events().m_bDontProcessPropsModElement);
        EXPECT_EQ(EventRelay::calls.filter(QStringLiteral("OnModifiedModelElement 3 0")), QStringList());
        // The user's next property change is processed: no project, nothing to do (False).
        user->editTaggedValue(*model, const_cast<morvane::Element&>(*secondUseCase), QStringLiteral("Veltra"),
                              QStringLiteral("VeltraReqType"), QStringLiteral("FEAT"));
        EXPECT_EQ(EventRelay::calls.back(), QStringLiteral("OnModifiedModelElement 3 0"));

        // Names and documentation: one absorbed per count, never below 0; an undo uses its count.
        ASSERT_TRUE(mediator().SetUseCaseName(useCase, QStringLiteral("Sign up now")));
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

TEST_P(OwnEdits, APropertyChangeOfTheUserRelinksWithoutJournallingAFailure) {
    const com::LateBound requirement = useCaseRequirements().value(0);
    ASSERT_TRUE(requirement);
    link(*secondUseCase, requirement, {});
    ASSERT_TRUE(modelling::backlink::clear(requirement, 0));
    // The user names the requirement again (as an undo would): the back link is written.
    user->editTaggedValue(*model, const_cast<morvane::Element&>(*secondUseCase), QStringLiteral("Veltra"),
                          QStringLiteral("VeltraRequirementId"), requirement.get("GUID").toString());
    EXPECT_EQ(EventRelay::calls.back(), QStringLiteral("OnModifiedModelElement 3 0"));
    EXPECT_EQ(backLinkOf(requirement), secondUseCase->uniqueId());

    // A project that cannot be opened (the search given up): nothing journalled.
    const int32_t before = journal().Count();
    ASSERT_EQ(mediator().setElementPropValue(item(*secondUseCase), QString::number(mc::VeltraProjectPath),
                                             folder + QStringLiteral("/Gone.vls")),
              0);
    harness.answerNextMessageBox(7);
    user->undo();
    user->redo();
    EXPECT_EQ(journal().Count(), before);
}

INSTANTIATE_TEST_SUITE_P(Engines, OwnEdits, ::testing::Values(Engine::SQLite, Engine::PostgreSQL));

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
    EXPECT_FALSE(documentLinks(document).contains(secondUseCase->uniqueId()));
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
    EXPECT_TRUE(documentLinks(document).contains(deepUseCase->uniqueId()));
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
    EXPECT_FALSE(documentLinks(document).contains(logOn->uniqueId()));
    for (const mc::PropertyName code : {mc::VeltraProjectPath, mc::VELTRAREQUIREMENTID, mc::VELTRADOCUMENTGUID})
        EXPECT_EQ(item(*logOn)->GetPropertyValue(code), QString()) << code;
}

INSTANTIATE_TEST_SUITE_P(Engines, DeletionAndPaste, ::testing::Values(Engine::SQLite, Engine::PostgreSQL));

}  // namespace
}  // namespace morvaneaddin
