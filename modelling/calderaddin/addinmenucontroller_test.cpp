// The context-menu commands on the sample project and the stand-in model "shop.mdl": where a use
// case's project comes from, removing a requirement link, and a new requirement through its
// properties dialog.
#include "addinmenucontroller_test.h"

namespace calderaddin {
namespace {

using namespace testing;
using repository::Engine;

// The command hands its result back twice, through the out parameters and as link properties on
// the use case, so both are checked against the same values.
TEST_P(CalderAddinCommands, AUseCaseTakesItsProjectFromItsUnitOrAsksAndKeepsItsTypesWhenNoneIsFound) {
    // "Invoice" has no project of its own: its package, stored apart, gives path, GUID and types.
    select("Invoice");
    QString path, guid, docType, reqType;
    EXPECT_EQ(menu().AssociateUseCaseToProject(useCase("Invoice"), path, guid, docType, reqType), AddinMenuController::kDone);
    EXPECT_EQ(path, sample.mainPath());
    EXPECT_EQ(guid, QStringLiteral("{BILLING}"));
    EXPECT_EQ(docType, QStringLiteral("{DT}"));
    EXPECT_EQ(property(useCase("Invoice"), "VeltraProjectPath"), sample.mainPath());
    EXPECT_EQ(property(useCase("Invoice"), "VeltraDocType"), QStringLiteral("{DT}"));
    // No box may appear here: a project found on the package has to be taken without asking.
    EXPECT_TRUE(harness.messageBoxes().shown().isEmpty());

    // "Pay", its package and the model have none: the user is asked; No ends it with the use
    // case's own types kept.
    select("Pay");
    // Both types get a value first, because two empty properties after the call could not tell
    // kept from wiped.
    link(useCase("Pay"), "VeltraDocType", QStringLiteral("{KEEP}"));
    link(useCase("Pay"), "VeltraReqType", QStringLiteral("{KEEP-R}"));
    // The answer has to be queued before the command runs, as the box is shown inside the call.
    harness.answerNextMessageBox(kNo, text(370));
    // A value that is not empty shows that the command clears the path itself on a refusal;
    // otherwise an untouched string would pass too.
    path = QStringLiteral("before");
    EXPECT_EQ(menu().AssociateUseCaseToProject(useCase("Pay"), path, guid, docType, reqType), AddinMenuController::kFailed);
    EXPECT_EQ(path, QString());
    EXPECT_EQ(harness.messageBoxes().last().request.title, text(380));
    EXPECT_EQ(property(useCase("Pay"), "VeltraDocType"), QStringLiteral("{KEEP}"));
    EXPECT_EQ(property(useCase("Pay"), "VeltraReqType"), QStringLiteral("{KEEP-R}"));
    EXPECT_EQ(property(useCase("Pay"), "VeltraProjectPath"), QString());
}

// The rows share one use case and one requirement, so the loop writes the link properties, the
// back link and the pending list anew each time; without that a row would start from what the
// previous one removed.
TEST_P(CalderAddinCommands, RemovingARequirementLinkByWhereItWasMade) {
    const QString invoiceId = ids.value(QStringLiteral("Invoice"));
    // Differs from the model's path only in the letter case of the file name, which is enough for
    // the command to see another model.
    QString otherCase = modelPath;
    otherCase.replace(QStringLiteral("shop.mdl"), QStringLiteral("SHOP.MDL"));
    struct Case {
        const char* what;
        QString storedModel;  // the back link's model
        const char* document;
        bool linked;
        qint32 message;
        int16_t result;
        bool removed;         // the link is gone on both sides, with its undo record
        bool pathKept;
    };
    // The rows show the rule for "this model": the folder is ignored but the file name is compared
    // exactly. "/elsewhere/shop.mdl" therefore counts as this model and gives message 440, while
    // "SHOP.MDL" in the right folder gives 1086 and leaves the requirement's side alone.
    const Case cases[] = {
        {"made in this model", modelPath, "", true, 440, AddinMenuController::kTrue, true, false},
        {"with a document linked too", modelPath, "Spec.doc", true, 440, AddinMenuController::kTrue, true, true},
        {"the same file in another folder", QStringLiteral("/elsewhere/shop.mdl"), "", true, 440,
         AddinMenuController::kTrue, true, false},
        {"another model by letter case", otherCase, "", true, 1086, AddinMenuController::kFalse, false, true},
        {"no requirement linked", modelPath, "", false, 450, AddinMenuController::kFalse, false, false},
    };
    select("Invoice");
    for (const Case& c : cases) {
        const CalderObject invoice = useCase("Invoice");
        link(invoice, "VeltraProjectPath", sample.mainPath());
        link(invoice, "VeltraRequirementId", c.linked ? requirement.get("GUID").toString() : QString());
        link(invoice, "VeltraDocumentName", QLatin1String(c.document));
        ASSERT_TRUE(modelling::backlink::write(requirement, invoiceId, c.storedModel, QStringLiteral("UseCase")));
        // Empties the pending list, so that an entry found after the command can only be its own.
        context.projectManager->RemoveAction();
        harness.answerNextMessageBox(kOk, text(c.message));
        EXPECT_EQ(menu().DisassociateReq(), c.result) << c.what;
        // Holds for every row, also those answered with kFalse: the use case lets go of the
        // requirement even when the back link belongs to another model.
        EXPECT_EQ(property(invoice, "VeltraRequirementId"), QString()) << c.what;
        // The project path goes with the requirement unless something still needs it: a linked
        // document keeps it, and so does a back link from another model.
        EXPECT_EQ(property(invoice, "VeltraProjectPath").isEmpty(), !c.pathKept) << c.what;
        EXPECT_EQ(pending(), c.removed ? QStringList{QStringLiteral("0/1")} : QStringList{}) << c.what;
        // In the last row the back link written above survives, since with no requirement on the
        // use case the command does not reach the requirement.
        EXPECT_EQ(backLinkItem(), c.removed ? QString() : invoiceId) << c.what;
    }

    // A project that cannot be opened leaves the link as it is.
    const CalderObject invoice = useCase("Invoice");
    // Nothing creates the folder "gone", so opening the project has to fail.
    const QString missing = QDir(sample.folder()).filePath(QStringLiteral("gone/missing.vls"));
    link(invoice, "VeltraProjectPath", missing);
    link(invoice, "VeltraRequirementId", requirement.get("GUID").toString());
    context.projectManager->RemoveAction();
    // This box is recognised by the file name in its text, so the message must name the project
    // that failed.
    harness.answerNextMessageBox(kOk, QStringLiteral("missing.vls"));
    EXPECT_EQ(menu().DisassociateReq(), AddinMenuController::kFalse);
    EXPECT_EQ(property(invoice, "VeltraRequirementId"), requirement.get("GUID").toString());
    EXPECT_EQ(property(invoice, "VeltraProjectPath"), missing);
    EXPECT_TRUE(pending().isEmpty());
}

TEST_P(CalderAddinCommands, ANewRequirementIsLinkedOnlyWhenItsDialogIsNotCancelled) {
    // With the use case's own requirement type emptied, the one set on its package "Billing" is
    // left to be used; it is the type of an existing requirement, so the project knows it.
    link(useCase("Invoice"), "VeltraReqType", QString());
    const CalderObject billing = model().getPackageById(ids.value(QStringLiteral("Billing")));
    billing.call(id::kElementSetToolProperty, kTool, QStringLiteral("VeltraReqType"),
                 requirement.object("ReqType").get("GUID").toString(), QStringLiteral("String"));
    linkBillingToTheProject();
    select("Invoice");
    // The handler is registered ahead of the command because the dialog opens and is closed within
    // the call.
    harness.whenShown(QStringLiteral("frmVozOvaperty"),
                      [&](ui::Form& form) { harness.click(form, QStringLiteral("cmdCancel")); });
    EXPECT_EQ(menu().NewRequirement(false, CalderObject()), AddinMenuController::kFalse);
    EXPECT_EQ(property(useCase("Invoice"), "VeltraRequirementId"), QString());
    EXPECT_TRUE(pending().isEmpty());

    // The second run needs no clean-up: the checks above have shown that Cancel left neither a
    // link nor a pending action.
    harness.whenShown(QStringLiteral("frmVozOvaperty"),
                      [&](ui::Form& form) { harness.click(form, QStringLiteral("cmdOK")); });
    EXPECT_EQ(menu().NewRequirement(false, CalderObject()), AddinMenuController::kTrue);
    const QString guid = property(useCase("Invoice"), "VeltraRequirementId");
    // An assertion that stops the test, since the lookup below would be pointless with an empty
    // GUID.
    ASSERT_FALSE(guid.isEmpty());
    // A new link is recorded as "0/0", against "0/1" for the removal in the test above.
    EXPECT_EQ(pending(), QStringList{QStringLiteral("0/0")});
    const com::LateBound made = project.object("GetRequirement", guid, int32_t(9), int32_t(4), int32_t(0));
    ASSERT_TRUE(made);
    // Nothing is typed into the dialog, so the text must have been filled in from the use case's
    // name.
    EXPECT_EQ(made.get("Text").toString(), QStringLiteral("Invoice"));
    EXPECT_EQ(modelling::backlink::read(made, modelling::backlink::kItemId, 30), ids.value(QStringLiteral("Invoice")));
}

TEST_P(CalderAddinCommands, AnOldDocumentLinkStaysWhenThePickerIsClosedWithoutAChoice) {
    linkBillingToTheProject();
    const com::LateBound document = coreDocument();
    const QString invoiceId = ids.value(QStringLiteral("Invoice"));
    const CalderObject invoice = useCase("Invoice");
    link(invoice, "VeltraDocumentGuid", document.get("GUID").toString());
    link(invoice, "VeltraDocumentName", document.get("Filename").toString());
    // The document's side is linked as well, because the loop checks that both ends outlast the
    // closed picker.
    modelling::backlink::addDocumentLink(document, modelPath, invoiceId);
    select("Invoice");
    struct Ending {
        const char* what;
        std::function<void(ui::Form&)> close;
    };
    const Ending endings[] = {
        {"Cancel", [&](ui::Form& picker) { harness.click(picker, QStringLiteral("cmdCancel")); }},
        {"OK with nothing chosen", [&](ui::Form& picker) { harness.click(picker, QStringLiteral("cmdOK")); }},
    };
    for (const Ending& ending : endings) {
        // Yes to the question about the existing link is what leads on to the picker.
        harness.answerNextMessageBox(kYes, text(325));
        // The caption is copied while the picker is open and checked after the call. It starts
        // empty, so the check also fails if the picker never appeared.
        QString caption;
        harness.whenShown(QStringLiteral("frmDocBrowser"), [&](ui::Form& picker) {
            caption = picker.caption();
            ending.close(picker);
        });
        EXPECT_EQ(menu().AssociateDocument(), AddinMenuController::kFalse) << ending.what;
        EXPECT_TRUE(caption.contains(QStringLiteral("Invoice"))) << ending.what;
        EXPECT_EQ(property(invoice, "VeltraDocumentGuid"), document.get("GUID").toString()) << ending.what;
        EXPECT_EQ(property(invoice, "VeltraDocumentName"), document.get("Filename").toString()) << ending.what;
        EXPECT_TRUE(documentLinks(document, invoiceId)) << ending.what;
    }
    // No at the question opens no picker.
    harness.answerNextMessageBox(kNo, text(325));
    EXPECT_EQ(menu().AssociateDocument(), AddinMenuController::kFalse);
    EXPECT_EQ(property(invoice, "VeltraDocumentGuid"), document.get("GUID").toString());
}

TEST_P(CalderAddinCommands, RemovingADocumentLinkOfThisModelOrOfACopyInAnother) {
    const com::LateBound document = coreDocument();
    const QString invoiceId = ids.value(QStringLiteral("Invoice"));
    const CalderObject invoice = useCase("Invoice");
    // Same file name in another folder. For a document link that makes it another model, unlike
    // the requirement links above, where the folder does not count.
    const QString otherModel = QDir(sample.folder()).filePath(QStringLiteral("copy/shop.mdl"));
    struct Case {
        const char* what;
        QString linkedFrom;  // the model the document's link records
        qint32 message;
        int16_t result;
        bool emptied;        // all the use case's link properties
        bool documentLinked; // the document still lists the use case
    };
    // The two outcomes mirror each other: a link from the copy empties all of the use case's
    // properties but leaves the document's list alone, while a link from this model is taken off
    // the document and the use case keeps its document type.
    const Case cases[] = {
        {"a copy in another model", otherModel, 1087, AddinMenuController::kFalse, true, true},
        {"this model", modelPath, 390, AddinMenuController::kTrue, false, false},
    };
    select("Invoice");
    for (const Case& c : cases) {
        link(invoice, "VeltraProjectPath", sample.mainPath());
        link(invoice, "VeltraDocumentGuid", document.get("GUID").toString());
        link(invoice, "VeltraDocumentName", document.get("Filename").toString());
        link(invoice, "VeltraDocType", QStringLiteral("{DT}"));
        // The first row leaves its link on the document, so the old one is removed before the next
        // is added; otherwise the second row would meet two records or the wrong model.
        modelling::backlink::removeDocumentLink(document, invoiceId);
        modelling::backlink::addDocumentLink(document, c.linkedFrom, invoiceId);
        harness.answerNextMessageBox(kOk, text(c.message));
        EXPECT_EQ(menu().disassociateDoc(), c.result) << c.what;
        EXPECT_EQ(property(invoice, "VeltraDocumentGuid"), QString()) << c.what;
        EXPECT_EQ(property(invoice, "VeltraProjectPath").isEmpty(), true) << c.what;
        // Only the document type separates the rows: "{DT}" is gone after the copy's row and still
        // there after this model's.
        EXPECT_EQ(property(invoice, "VeltraDocType").isEmpty(), c.emptied) << c.what;
        EXPECT_EQ(documentLinks(document, invoiceId), c.documentLinked) << c.what;
    }
}

TEST_P(CalderAddinCommands, ARequirementTextWithControlCharactersIsRefusedAndTheLaunchedModellerStillSaves) {
    const com::Ptr<AddinController> controller = com::makeObject<AddinController>(context, testing_env::processFolder());
    // The tab is the control character that gets the text refused; the requirement is saved with
    // it before the controller sees it.
    requirement.let("Text", QStringLiteral("Pay\tnow"));
    requirement.call("Save");
    // Read before the property changes below, so that different bytes afterwards prove that the
    // model was written to its file.
    const QByteArray before = testing_env::readFile(modelPath);
    link(useCase("Pay"), "VeltraDocType", QStringLiteral("{CHANGED}"));
    harness.answerNextMessageBox(kOk, text(1055));
    // A refused text gives an empty string, whereas the missing requirement further down gives
    // "False"; a caller can tell the two apart.
    EXPECT_EQ(controller->UseCaseFromReq(requirement.variant(), true), QString());
    EXPECT_EQ(harness.messageBoxes().last().request.title, text(255));
    // The named model is saved and the modeller told that the request is done.
    EXPECT_NE(testing_env::readFile(modelPath), before);
    // Exactly one log entry may contain "212": the modeller is to be told once, even though the
    // requirement was refused.
    EXPECT_EQ(application_->session()->log().filter(QStringLiteral("212")).size(), 1);
    // A failure answers "False", and Nothing for a document.
    EXPECT_EQ(controller->UseCaseFromReq(com::Variant(), false), QStringLiteral("False"));
    EXPECT_FALSE(controller->UseCaseFromDoc(com::Variant(), false));
}

// Every test above runs once on SQLite and once on PostgreSQL; the label function puts the engine
// into the test's name, which must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(, CalderAddinCommands, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace calderaddin
