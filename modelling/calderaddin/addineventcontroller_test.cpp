// The model events on a stand-in model and the sample project: the pending actions worked off by
// save and close, the save-as clean-up, renamed and deleted use cases, external documents, and
// where a use case is stored.
#include "addineventcontroller_test.h"

#include <QFile>

namespace calderaddin {
namespace {

using repository::Engine;
using testing::CalderAddinEvents;
using testing::kOk;
using testing::kOldId;
namespace id = dispid;

// The ways a row of the table below ends. They differ in where the save event falls relative to
// the recording of the action: SavedThenClose saves first, so the action is newer than the save,
// while SavedAsThenClose records the action and only then saves under another name.
enum class Step { Save, Close, SavedThenClose, SavedCancelledClose, SavedAsThenClose };

// All rows share one controller, one requirement and one document, so each row first rebuilds its
// starting links, then records a single action, raises the events of its step and compares the
// link that is left.
TEST_P(CalderAddinEvents, SaveAndCloseWorkOffThePendingActions) {
    struct Case {
        int32_t type;
        int32_t code;
        // True opens shop.mdl, which has a name when the open event runs. False opens a model
        // without a name that gets one just before the save event, which makes that save its
        // first.
        bool namedAtOpen;
        Step step;
        bool linkedBefore;  // documents; requirements always start with the old link
        const char* after;  // requirement: "old", "new" (this use case) or "none"; document: "linked" or "none"
    };
    constexpr int32_t R = kActionTypeRequirement, D = kActionTypeDocument;
    // Read a row as start, event, result. The first one records a created link in a model without
    // a name and saves: the back link changes from the old id to Pay's. The second differs only in
    // the name being there at open, and the same save leaves the old id alone.
    const Case cases[] = {
        {R, kActionCreated, false, Step::Save, true, "new"},
        {R, kActionCreated, true, Step::Save, true, "old"},
        {R, kActionAssociated, false, Step::Save, true, "new"},
        {R, kActionAssociated, true, Step::Save, true, "old"},
        {R, kActionRemoved, false, Step::Save, true, "none"},
        {R, kActionRemoved, true, Step::Save, true, "none"},
        {R, kActionTextChanged, true, Step::Save, true, "old"},
        {R, kActionCancelled, false, Step::Save, true, "old"},
        {R, kActionCreated, true, Step::Close, true, "none"},
        {R, kActionAssociated, false, Step::Close, true, "none"},
        {R, kActionRemoved, true, Step::Close, true, "old"},
        // No requirement text is saved before a change, so a close restores none.
        {R, kActionTextChanged, true, Step::Close, true, "old"},
        // A change after a save is undone; what a save as left pending stays.
        {R, kActionAssociated, true, Step::SavedThenClose, true, "none"},
        {R, kActionAssociated, true, Step::SavedCancelledClose, true, "none"},
        {R, kActionAssociated, true, Step::SavedAsThenClose, true, "old"},
        {D, kActionCreated, false, Step::Save, false, "linked"},
        {D, kActionAssociated, false, Step::Save, false, "linked"},
        {D, kActionAssociated, true, Step::Save, false, "none"},
        {D, kActionRemoved, true, Step::Save, true, "none"},
        {D, kActionRemoved, false, Step::Save, true, "none"},
        {D, kActionAssociated, true, Step::Close, true, "none"},
        {D, kActionRemoved, true, Step::Close, true, "linked"},
        {D, kActionAssociated, true, Step::SavedThenClose, true, "none"},
        {D, kActionAssociated, true, Step::SavedAsThenClose, true, "linked"},
    };
    // Fetched once for all rows. The id is used as plain text only, so it also serves the rows
    // whose open model is a new one to which the fixture adds no use case.
    const com::LateBound document = coreDocument();
    const QString payId = ids.value(QStringLiteral("Pay"));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " code " << c.code << " named " << c.namedAtOpen
                                          << " step " << int(c.step));
        // Comes before the model is opened, so that the open event of this row follows a cancel
        // and not the save or close that ended the row before.
        events().ProcessOnCancelModel(app(), {});
        if (c.namedAtOpen)
            openModel();
        else
            openNewModelAndName();
        // Writes the old link again in every row, because the row before may have replaced or
        // blanked it. A result of "old" therefore means that the events left this link alone or
        // put it back.
        ASSERT_TRUE(modelling::backlink::write(requirement, kOldId, QStringLiteral("old.mdl"), QStringLiteral("UseCase")));
        // Removed before the optional add, so a link left by the row before can neither stand in
        // for this row's result nor be there twice.
        modelling::backlink::removeDocumentLink(document, payId);
        if (c.linkedBefore)
            modelling::backlink::addDocumentLink(document, modelPath, payId);
        // This save runs while nothing is pending. The action recorded after it is one the save
        // never saw, and the close has to undo it.
        if (c.step == Step::SavedThenClose || c.step == Step::SavedCancelledClose) {
            ASSERT_EQ(events().ProcessOnSaveModel(app(), {}, false), 0);
        }
        // The GUID handed to AddAction must belong to the item that the type names, so the target
        // is picked by the same type that goes into the entry.
        const com::LateBound& target = c.type == R ? requirement : document;
        context.projectManager->AddAction(sample.mainPath(), target.get("GUID").toString(), c.type, c.code, payId);
        if (c.step == Step::SavedCancelledClose)
            events().ProcessOnCancelModel(app(), {});
        // The session writes the file under the new path before the event is raised, so the
        // controller finds a current name that differs from the one at open. The entry is already
        // recorded at that moment, unlike in the SavedThenClose rows.
        if (c.step == Step::SavedAsThenClose) {
            application_->session()->save(QDir(sample.folder()).filePath(QStringLiteral("copy.mdl")));
            ASSERT_EQ(events().ProcessOnSaveModel(app(), {}, false), 0);
        }
        // Only the Save step ends with a save event; the other four end with a close.
        const bool saving = c.step == Step::Save;
        EXPECT_EQ(saving ? events().ProcessOnSaveModel(app(), {}, false) : events().ProcessOnCloseModel(app()), 0);
        QString current;
        // After a save, the name kept from opening must equal the current path, also for new.mdl,
        // which had none at open. After a close it must be empty.
        model().getCalderModelName(current);
        EXPECT_EQ(model().getModelNameOnOpen(), saving ? current : QString());
        // A close after a save as keeps the entries that save left.
        EXPECT_EQ(pending().size(), c.step == Step::SavedAsThenClose ? 1 : 0);
        if (c.type == R) {
            const QString item = modelling::backlink::read(requirement, modelling::backlink::kItemId, 30);
            // "none" maps to an empty text, so a removed back link is expected to read as a blank
            // item id.
            const QString expected = QLatin1String(c.after) == QLatin1String("old")   ? kOldId
                                     : QLatin1String(c.after) == QLatin1String("new") ? payId
                                                                                      : QString();
            EXPECT_EQ(item, expected);
            // The item id alone would not reveal a back link written by half. The path started as
            // old.mdl, so it must have been replaced along with the id.
            if (QLatin1String(c.after) == QLatin1String("new")) {
                EXPECT_EQ(modelling::backlink::read(requirement, modelling::backlink::kModelPath, 30), current);
            }
        } else {
            // The document object was fetched before the loop and the events may have worked on
            // another one, so it is read anew before its links are looked at.
            document.call("Refresh");
            EXPECT_EQ(documentLinks(document, payId), QLatin1String(c.after) == QLatin1String("linked"));
        }
        // A save-as row ends with one entry still pending. Without this the next row would start
        // with it and its count would be off by one.
        context.projectManager->RemoveAction();
    }
}

// Five entries spread over three project paths, with the sample project's entries placed before
// and after those of the unreadable file. Work that stopped at the first failure would leave the
// second requirement linked.
TEST_P(CalderAddinEvents, MissingProjectsArePassedOverAndUnopenedOnesAreKeptForALaterSave) {
    const com::LateBound first = looseRequirement(0);
    const com::LateBound second = looseRequirement(1);
    // Both requirements start with a back link, so the blank item id checked later proves a
    // removal and not a link that was never there.
    for (const com::LateBound& r : {first, second})
        ASSERT_TRUE(modelling::backlink::write(r, kOldId, modelPath, QStringLiteral("UseCase")));
    // Two kinds of failure are set apart here: broken.vls exists but cannot be opened as a
    // project, whereas gone.vls is never created at all.
    const QString broken = QDir(sample.folder()).filePath(QStringLiteral("broken.vls"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a project");
    }
    const QString gone = QDir(sample.folder()).filePath(QStringLiteral("gone.vls"));
    AddinProjectManager& manager = *context.projectManager;
    const QString payId = ids.value(QStringLiteral("Pay"));
    // This entry is missing from the list expected after the save: an entry whose project file
    // does not exist is dropped, while entries whose file exists but does not open are kept.
    manager.AddAction(gone, first.get("GUID").toString(), kActionTypeRequirement, kActionRemoved, payId);
    manager.AddAction(sample.mainPath(), first.get("GUID").toString(), kActionTypeRequirement, kActionRemoved, payId);
    // One entry of each type for the same file. They come back from pending() as "1/1" (document,
    // removed) and "0/1" (requirement, removed), in the order of recording.
    manager.AddAction(broken, QStringLiteral("{DOC}"), kActionTypeDocument, kActionRemoved, payId);
    manager.AddAction(broken, QStringLiteral("{REQ}"), kActionTypeRequirement, kActionRemoved, payId);
    manager.AddAction(sample.mainPath(), second.get("GUID").toString(), kActionTypeRequirement, kActionRemoved, payId);

    // The project file that is no project is told once; its entries stay, the others are carried
    // out. A box beyond the one answered fails the test.
    harness.answerNextMessageBox(kOk, QStringLiteral("The file is not a Veltra project file."));
    // The second round shows that kept entries are tried again without being lost or doubled, and
    // that the count of shown boxes stays at 1 instead of rising to 2.
    for (int save = 0; save < 2; ++save) {
        EXPECT_EQ(events().ProcessOnSaveModel(app(), {}, false), AddinEventController::kDone) << save;
        EXPECT_EQ(harness.messageBoxes().shown().size(), 1) << save;
        EXPECT_EQ(modelling::backlink::read(first, modelling::backlink::kItemId, 30), QString());
        EXPECT_EQ(modelling::backlink::read(second, modelling::backlink::kItemId, 30), QString());
        EXPECT_EQ(pending(), (QStringList{QStringLiteral("1/1"), QStringLiteral("0/1")})) << save;
        // The model counts as saved even though entries are left over; an unreadable project does
        // not hold up the save itself.
        EXPECT_TRUE(events().modelSaved());
    }
    // A close keeps what the save left.
    EXPECT_EQ(events().ProcessOnCloseModel(app()), 0);
    EXPECT_EQ(pending(), (QStringList{QStringLiteral("1/1"), QStringLiteral("0/1")}));

    // Once the file is a project again, the next save carries its entries out.
    ASSERT_TRUE(QFile::remove(broken));
    // QFile::copy does not overwrite an existing file, so the removal has to come first.
    ASSERT_TRUE(QFile::copy(sample.mainPath(), broken));
    // No open event lies between the close above and this save. The entries that the close kept
    // are all the controller has to go on.
    EXPECT_EQ(events().ProcessOnSaveModel(app(), {}, false), 0);
    EXPECT_TRUE(pending().isEmpty());
    // Still the one box from the first save: opening the repaired file must not bring up another.
    EXPECT_EQ(harness.messageBoxes().shown().size(), 1);
    QFile::remove(broken);

    // A close without pending actions only forgets the name.
    EXPECT_EQ(events().ProcessOnCloseModel(app()), 0);
    EXPECT_EQ(model().getModelNameOnOpen(), QString());
}

// A link made before the model's first save whose project cannot be opened then: its back link is
// written at the next save that opens the project, not dropped.
TEST_P(CalderAddinEvents, AFirstSaveLinkKeptForAnUnopenedProjectIsWrittenAtALaterSave) {
    const QString broken = QDir(sample.folder()).filePath(QStringLiteral("later.vls"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a project");
    }
    // Gives the requirement a link to start from, so the test can tell "not touched yet" (old id)
    // from "blanked" (empty) and "written" (Pay's id).
    ASSERT_TRUE(modelling::backlink::write(requirement, kOldId, QStringLiteral("old.mdl"), QStringLiteral("UseCase")));
    openNewModelAndName();
    const QString payId = ids.value(QStringLiteral("Pay"));
    const QString guid = requirement.get("GUID").toString();
    // Recorded while the model has its new name but before any save event, the same state as in
    // the table rows with namedAtOpen false. It shows up as "0/2": requirement, associated.
    context.projectManager->AddAction(broken, guid, kActionTypeRequirement, kActionAssociated, payId);
    harness.answerNextMessageBox(kOk, QStringLiteral("The file is not a Veltra project file."));
    EXPECT_EQ(events().ProcessOnSaveModel(app(), {}, false), AddinEventController::kDone);
    EXPECT_EQ(pending(), QStringList{QStringLiteral("0/2")});
    // A project that does not open leaves its requirement as it was, with the old id neither
    // replaced nor cleared.
    EXPECT_EQ(modelling::backlink::read(requirement, modelling::backlink::kItemId, 30), kOldId);

    // A second save while the file is still no project: kept, no second message.
    EXPECT_EQ(events().ProcessOnSaveModel(app(), {}, false), AddinEventController::kDone);
    EXPECT_EQ(pending(), QStringList{QStringLiteral("0/2")});
    EXPECT_EQ(harness.messageBoxes().shown().size(), 1);

    ASSERT_TRUE(QFile::remove(broken));
    ASSERT_TRUE(QFile::copy(sample.mainPath(), broken));
    // By now two save events have gone by under the name new.mdl. In the table an association
    // recorded in a model named at open leaves the old id on save, so the entry must still count
    // as one made before the first save for Pay's id to be written here.
    EXPECT_EQ(events().ProcessOnSaveModel(app(), {}, false), AddinEventController::kDone);
    EXPECT_TRUE(pending().isEmpty());
    QString current;
    model().getCalderModelName(current);
    EXPECT_EQ(modelling::backlink::read(requirement, modelling::backlink::kItemId, 30), payId);
    EXPECT_EQ(modelling::backlink::read(requirement, modelling::backlink::kModelPath, 30), current);
    QFile::remove(broken);
}

// In a wildcard pattern "[2]" stands for the single character 2, so "Main [2].vls" taken as a
// pattern would match "Main 2.vls" but not itself. The path of the entry has to be taken literally
// for the link to be removed.
TEST_P(CalderAddinEvents, ASaveRemovesTheDocumentLinkOfAProjectWithBracketsInItsName) {
    const QString bracketed = QDir(sample.folder()).filePath(QStringLiteral("Main [2].vls"));
    // The copy is a second project file that leads to the same data, which is why a removal made
    // through it can be checked on the document opened from the sample project.
    ASSERT_TRUE(QFile::copy(sample.mainPath(), bracketed));
    const com::LateBound document = coreDocument();
    const QString payId = ids.value(QStringLiteral("Pay"));
    modelling::backlink::addDocumentLink(document, modelPath, payId);
    context.projectManager->AddAction(bracketed, document.get("GUID").toString(), kActionTypeDocument, kActionRemoved,
                                      payId);
    EXPECT_EQ(events().ProcessOnSaveModel(app(), {}, false), 0);
    EXPECT_TRUE(pending().isEmpty());
    document.call("Refresh");
    EXPECT_FALSE(documentLinks(document, payId));
    QFile::remove(bracketed);
}

// Pay is stored in the model file and Invoice in the unit of its package. Both get the same links
// and documents, so any difference after the save as comes from where they are stored.
TEST_P(CalderAddinEvents, SaveAsClearsTheLinksOfUseCasesInTheModelFile) {
    const CalderObject pay = useCase("Pay");
    const CalderObject invoice = useCase("Invoice");
    for (const CalderObject& uc : {pay, invoice}) {
        link(uc, "VeltraProjectPath", sample.mainPath());
        link(uc, "VeltraRequirementId", QStringLiteral("{R}"));
        // The upper-case extension is deliberate input: the project file must be recognised among
        // the documents whatever its letter case, while notes.txt beside it must stay.
        model().AddExternalDocument(QDir(sample.folder()).filePath(QStringLiteral("Main.VLS")), uc);
        model().AddExternalDocument(QDir(sample.folder()).filePath(QStringLiteral("notes.txt")), uc);
    }
    // Attached to Pay only. It must be gone as well, since notes.txt is the one document expected
    // there afterwards.
    model().AddExternalDocument(text(367), pay);
    // Shows that a save as does not work off pending actions: the same "0/1" is expected after the
    // event.
    context.projectManager->AddAction(sample.mainPath(), QStringLiteral("{G}"), kActionTypeRequirement, kActionRemoved,
                                      ids.value(QStringLiteral("Pay")));
    const QString copy = QDir(sample.folder()).filePath(QStringLiteral("copy.mdl"));
    application_->session()->save(copy);
    EXPECT_EQ(events().ProcessOnSaveModel(app(), {}, false), 0);

    // Collects bare file names in collection order, counting from 1, so the comparison does not
    // depend on the sample folder.
    const auto documents = [&](const CalderObject& uc) {
        QStringList paths;
        const CalderObject all = uc.object(id::kUseCaseExternalDocuments);
        for (int32_t i = 1; i <= all.count(); ++i)
            paths << QFileInfo(all.item(i).get(id::kExternalDocumentPath).toString()).fileName();
        return paths;
    };
    EXPECT_EQ(property(useCase("Pay"), "VeltraProjectPath"), QString());
    EXPECT_EQ(property(useCase("Pay"), "VeltraRequirementId"), QString());
    EXPECT_EQ(documents(useCase("Pay")), QStringList{QStringLiteral("notes.txt")});
    EXPECT_EQ(property(useCase("Invoice"), "VeltraRequirementId"), QStringLiteral("{R}"));
    // Main.VLS and notes.txt are both still attached, as the use case lies outside the file that
    // was saved under a new name.
    EXPECT_EQ(documents(useCase("Invoice")).size(), 2);
    EXPECT_EQ(pending(), QStringList{QStringLiteral("0/1")});
    // The copy's path has taken the place of the name at open. Letter case is ignored in the
    // comparison.
    EXPECT_EQ(model().getModelNameOnOpen().toLower(), copy.toLower());

    // The copy was saved once more: opened afresh, it holds the cleared use case.
    const CalderObject application(com::makeObject<calder::CalderApplication>());
    // A separate application reads the file from disk. The session wrote copy.mdl while Pay still
    // held "{R}", so a blank id here can only come from a second write after the clearing.
    application.call(id::kApplicationOpenModelFile, copy, true);
    const CalderObject saved =
        application.object(id::kApplicationCurrentModel).object(id::kModelUseCasesOfModel).object(
            id::kUseCaseCollectionFindByUniqueId, ids.value(QStringLiteral("Pay")));
    EXPECT_EQ(property(saved, "VeltraRequirementId"), QString());
}

// The steps build on each other: the name of the use case, the text of the requirement, the skip
// flag and the list of entries carry over from one to the next, so their order matters.
TEST_P(CalderAddinEvents, RenamedAndDeletedLinkedUseCases) {
    const CalderObject pay = useCase("Pay");
    link(pay, "VeltraProjectPath", sample.mainPath());
    link(pay, "VeltraRequirementId", requirement.get("GUID").toString());
    // Used twice: in capitals as the first new name, and as the text that must still be there
    // after the skipped rename.
    const QString text = requirement.get("Text").toString();

    // Letter case only: nothing changes, nothing is recorded.
    pay.put(id::kElementName, text.toUpper());
    EXPECT_EQ(events().ProcessOnModifiedModElem(app(), pay), 0);
    EXPECT_TRUE(pending().isEmpty());

    // The add-in's own rename is skipped once.
    events().m_bDontProcessModElement = true;
    pay.put(id::kElementName, QStringLiteral("Pay at the till"));
    EXPECT_EQ(events().ProcessOnModifiedModElem(app(), pay), 0);
    // The event takes the flag down itself. The next call passes the same element under the same
    // name and is processed this time.
    EXPECT_FALSE(events().m_bDontProcessModElement);
    // Read anew from the project, so that the comparison sees the stored text and not one this
    // object has held since SetUp.
    requirement.call("Refresh", 30);
    EXPECT_EQ(requirement.get("Text").toString(), text);

    // A real rename: the text follows, the change is recorded.
    EXPECT_EQ(events().ProcessOnModifiedModElem(app(), pay), 0);
    requirement.call("Refresh", 30);
    EXPECT_EQ(requirement.get("Text").toString(), QStringLiteral("Pay at the till"));
    // The two earlier events left no entry, so this single "0/3" (requirement, text changed)
    // belongs to the real rename.
    EXPECT_EQ(pending(), QStringList{QStringLiteral("0/3")});

    // A requirement that is not found: 2; no project path: 3.
    link(pay, "VeltraRequirementId", QStringLiteral("{00000000-0000-0000-0000-00000000BEEF}"));
    EXPECT_EQ(events().ProcessOnModifiedModElem(app(), pay), AddinEventController::kRequirementNotFound);
    // The unknown requirement id is still set here. Getting kProjectNotFound instead of
    // kRequirementNotFound shows that the missing path is noticed first.
    link(pay, "VeltraProjectPath", QString());
    EXPECT_EQ(events().ProcessOnModifiedModElem(app(), pay), AddinEventController::kProjectNotFound);

    // Deleting: the requirement id and the path go, the removal is recorded.
    context.projectManager->RemoveAction();
    // Both links were spoilt by the two failing calls above, so they are set again. The list was
    // emptied too, which leaves the "0/1" below to the deletion alone.
    link(pay, "VeltraProjectPath", sample.mainPath());
    link(pay, "VeltraRequirementId", requirement.get("GUID").toString());
    EXPECT_EQ(events().ProcessOnDeletedModelElement(app(), pay), 0);
    // The use case is not really taken out of the model, only the event is raised, so its
    // properties can still be read.
    EXPECT_EQ(property(pay, "VeltraRequirementId"), QString());
    EXPECT_EQ(property(pay, "VeltraProjectPath"), QString());
    EXPECT_EQ(pending(), QStringList{QStringLiteral("0/1")});
    // Without links only the (empty) path is written.
    context.projectManager->RemoveAction();
    // Invoice has no links of its own; those in the fixture sit on its package. Deleting it must
    // not record a removal.
    EXPECT_EQ(events().ProcessOnDeletedModelElement(app(), useCase("Invoice")), 0);
    EXPECT_TRUE(pending().isEmpty());
}

TEST_P(CalderAddinEvents, ExternalDocumentEventsAndWhereAUseCaseIsStored) {
    const CalderObject pay = useCase("Pay");
    const com::LateBound document = coreDocument();
    link(pay, "VeltraProjectPath", sample.mainPath());
    // Differs in letter case from the attached CORE.DOC on purpose: the event has to match the two
    // all the same.
    link(pay, "VeltraDocumentName", QStringLiteral("core.doc"));
    link(pay, "VeltraDocumentGuid", document.get("GUID").toString());
    modelling::backlink::addDocumentLink(document, modelPath, ids.value(QStringLiteral("Pay")));
    // The order fixes the positions used below, counted from 1: the project file, an unrelated
    // file, then the document the use case is linked to.
    for (const char* file : {"Main.vls", "other.txt", "CORE.DOC"})
        model().AddExternalDocument(QDir(sample.folder()).filePath(QLatin1String(file)), pay);
    const auto attached = [&](int32_t i) { return pay.object(id::kUseCaseExternalDocuments).item(i); };

    EXPECT_FALSE(events().ProcessOnModifiedExternalDoc(app(), attached(1), AddinEventController::kDocumentDeleted));
    // The unrelated file is the one case in this test that returns true.
    EXPECT_TRUE(events().ProcessOnModifiedExternalDoc(app(), attached(2), AddinEventController::kDocumentDeleted));
    // An empty object must be answered with false and not raise an error. The next call does the
    // same for a change code that is not a deletion.
    EXPECT_FALSE(events().ProcessOnModifiedExternalDoc(app(), CalderObject(), 2));
    EXPECT_FALSE(events().ProcessOnModifiedExternalDoc(app(), attached(3), 7));
    // None of the four calls takes a document away, not even those that carry the deletion code.
    EXPECT_EQ(pay.object(id::kUseCaseExternalDocuments).count(), 3);
    // The use case's own document deleted: the link goes on both sides.
    EXPECT_FALSE(events().ProcessOnModifiedExternalDoc(app(), attached(3), AddinEventController::kDocumentDeleted));
    EXPECT_EQ(property(pay, "VeltraDocumentGuid"), QString());
    // The count falls from 3 to 2 because the event itself detaches the document.
    EXPECT_EQ(pay.object(id::kUseCaseExternalDocuments).count(), 2);
    document.call("Refresh");
    EXPECT_FALSE(documentLinks(document, ids.value(QStringLiteral("Pay"))));
    EXPECT_EQ(pending(), QStringList{QStringLiteral("1/1")});

    EXPECT_TRUE(events().isInMDL(pay));
    EXPECT_FALSE(events().isInMDL(useCase("Invoice")));
    QString docType, reqType, guid;
    // Invoice carries no link itself. The path, the GUID and the document type all come from its
    // package Billing, which is stored as a unit.
    EXPECT_EQ(events().getProjectPathFromCtldUnit(useCase("Invoice"), docType, reqType, guid), sample.mainPath());
    EXPECT_EQ(guid, QStringLiteral("{BILLING}"));
    EXPECT_EQ(docType, QStringLiteral("{DT}"));
    // Pay has a project path of its own, yet the result is empty: the lookup goes by the unit that
    // holds a use case and not by the use case's own link.
    EXPECT_EQ(events().getProjectPathFromCtldUnit(pay, docType, reqType, guid), QString());
}

// Runs every test above once for each engine. The lambda turns the engine into the readable end of
// the test name.
INSTANTIATE_TEST_SUITE_P(, CalderAddinEvents, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace calderaddin
