// Untying requirements and documents as the user does it, and the back link put back after the
// environment's undo, on both engines.
#include "addinmenucontroller_linksfixture.h"

#include "addincontroller.h"
#include "formparts.h"

#include "repository/generalservices/mounttable.h"
#include "testing/testenvironment.h"
#include "win/registry.h"
#include "vb/monotonicclock.h"

#include <QFile>
#include <QScopeGuard>
#include <QTimer>

#include <chrono>

#include <functional>

namespace morvaneaddin {
namespace {

using repository::Engine;

// Follows one link through its whole life: tied, untied by the command, brought back by the
// environment's undo, then repaired on the requirement's side. The steps share one requirement and
// one journal entry, so each builds on the state the previous one left.
TEST_P(MorvaneAddinMenuLinks, UntiedOnBothSidesThenTheUndoPutsTheBackLinkBack) {
    const com::LateBound requirement = newRequirement(QStringLiteral("Log on"));
    const QString guid = requirement.get("GUID").toString();
    link(*logOn, requirement);
    select(logOn);

    const auto application = mc::ModProxy::GetApplication();
    // The command runs inside one undo interval, so that the single user->undo() further down
    // takes back all the property changes together. Without the interval the later check on the
    // requirement id would depend on how many steps one undo covers.
    ASSERT_TRUE(application->OpenUndoInterval(QStringLiteral("Disassociate Requirement")));
    // The answer has to be queued before the command runs, because the box opens and closes inside
    // DisassociateReq. The text given here also fixes which message is expected.
    harness.answerNextMessageBox(kOk, context.text(1154));
    EXPECT_EQ(menu->DisassociateReq({}, false), AddinMenuController::kTrue);
    application->CloseUndoInterval();

    const QMap<int, QString> untied = propsOf(*logOn);
    // The project's properties go together with the requirement's, since this element holds no
    // document that would still need the project path. UntyingRefusedGoneOrAnotherModels has the
    // case where the path stays.
    for (const mc::PropertyName gone : {mc::VeltraProjectPath, mc::VELTRAPROJECTGUID, mc::PROJECTNAME,
                                        mc::VELTRAREQUIREMENTID, mc::REQUIREMENT})
        EXPECT_FALSE(untied.contains(gone)) << gone;
    // The back link is stored with the requirement in the project, not in the model. That is why
    // the model's undo cannot bring it back and UndoRedoAssociateReq is needed.
    EXPECT_EQ(backLinkOf(guid), QString());
    // The journal keeps the link as a change from one value to another. Untying is the element's
    // id becoming an empty value, with the path of the model file the link came from.
    Action* action = linkAction(*logOn, guid);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->OrigValue, logOn->uniqueId());
    EXPECT_EQ(action->CurrentValue, QString());
    EXPECT_EQ(action->OrigPath, currentModel()->getFileName());

    // The user undoes the command: the element names the requirement again, and its back link follows.
    user->undo();
    EXPECT_EQ(propsOf(*logOn).value(mc::VELTRAREQUIREMENTID), guid);
    // The undo has restored the element's properties only; this call takes the requirement's GUID
    // from the caller and writes the element's id back to that requirement.
    EXPECT_EQ(menu->UndoRedoAssociateReq(item(*logOn), guid, 0, true), AddinMenuController::kTrue);
    EXPECT_EQ(backLinkOf(guid), logOn->uniqueId());
    action = linkAction(*logOn, guid);
    ASSERT_NE(action, nullptr);
    // Both values are the element's id again: the same entry went from id to empty and back to id,
    // so it now describes no net change.
    EXPECT_EQ(action->OrigValue, action->CurrentValue);
    EXPECT_EQ(action->CurrentPath, currentModel()->getFileName());

    // Once more: the link names the element already; nothing written, nothing journalled, no message.
    action->CurrentValue = QStringLiteral("untouched");
    EXPECT_EQ(menu->UndoRedoAssociateReq(item(*logOn), guid, 0, true), AddinMenuController::kTrue);
    // The marker put in by hand survives only if the second call left the journal entry alone; a
    // renewed entry would have replaced it with the element's id.
    EXPECT_EQ(linkAction(*logOn, guid)->CurrentValue, QStringLiteral("untouched"));

    // An undo back to no requirement: nothing is done, the requirement keeps its link.
    EXPECT_EQ(menu->UndoRedoAssociateReq(item(*logOn), QString(), 0, true), AddinMenuController::kFalse);
    EXPECT_EQ(backLinkOf(guid), logOn->uniqueId());
    // The one box is the confirmation of the untying. None of the three UndoRedoAssociateReq calls
    // added another, not even the one that returned kFalse.
    EXPECT_EQ(harness.messageBoxes().shown().size(), 1);
}

// Runs DisassociateReq over links that are damaged in different ways. Each case ties the same use
// case to a fresh requirement, spoils the link in prepare, and then compares the result, the boxes
// shown and what is left on both sides.
TEST_P(MorvaneAddinMenuLinks, UntyingRefusedGoneOrAnotherModels) {
    // Another model's file, lying where its links name it.
    const QString otherModelFile = testing_env::freshFolder(QStringLiteral("elsewhere")) + QStringLiteral("/Other.mdx");
    // The copy must really exist on disk. A link naming a file that is no longer there counts as
    // the model's own after a move, and the refusal in the last case would not happen.
    ASSERT_TRUE(QFile::copy(currentModel()->getFileName(), otherModelFile));
    // prepare runs after the link is complete and before the command; check runs after it and may
    // be empty. The length of prompts is also the exact number of boxes allowed, so an empty list
    // demands silence.
    struct Case {
        const char* what;
        bool silent;
        std::function<void(const com::LateBound&)> prepare;
        int16_t result;
        QList<qint32> prompts;  // the texts shown, in order
        std::function<void(const QString& guid)> check;
    };
    // With a document still on the use case, only the requirement's part may go: the document GUID
    // and the project path needed to find it stay.
    const auto documentKept = [this](const QString&) {
        EXPECT_EQ(propsOf(*logOn).value(mc::VELTRADOCUMENTGUID), QStringLiteral("{D0C}"));
        EXPECT_EQ(propsOf(*logOn).value(mc::VeltraProjectPath), path);
        EXPECT_FALSE(propsOf(*logOn).contains(mc::VELTRAREQUIREMENTID));
    };
    const Case cases[] = {
        {"no requirement id", false,
         [this](const com::LateBound&) {
             // A blank id, with the other link properties still in place, is what makes the link
             // incomplete. The command returns kFalse but still removes the rest, as the missing
             // project path shows.
             ASSERT_TRUE(item(*logOn)->CreateProperty(mc::VELTRAREQUIREMENTID, QString()));
         },
         AddinMenuController::kFalse, {450, 1154},
         [this](const QString&) { EXPECT_FALSE(propsOf(*logOn).contains(mc::VeltraProjectPath)); }},
        {"no requirement id, silently", true,
         [this](const com::LateBound&) {
             // Same damage, silent this time: 450 is still shown, while the confirmation 1154
             // falls away.
             ASSERT_TRUE(item(*logOn)->CreateProperty(mc::VELTRAREQUIREMENTID, QString()));
         },
         AddinMenuController::kFalse, {450}, {}},
        {"requirement gone, the use case keeps its document", false,
         [this](const com::LateBound&) {
             ASSERT_TRUE(item(*logOn)->CreateProperty(mc::VELTRADOCUMENTGUID, QStringLiteral("{D0C}")));
             // A well-formed GUID that no requirement of the project has. There is no back link to
             // clear, so untying the element alone counts as success.
             ASSERT_TRUE(item(*logOn)->CreateProperty(mc::VELTRAREQUIREMENTID,
                                                      QStringLiteral("{00000000-0000-4000-8000-00000000DEAD}")));
         },
         AddinMenuController::kTrue, {440}, documentKept},
        {"requirement gone, silently", true,
         [this](const com::LateBound&) {
             // Here silence is complete: 440 appears only in the case that is not silent, and the
             // result is kTrue in both.
             ASSERT_TRUE(item(*logOn)->CreateProperty(mc::VELTRAREQUIREMENTID,
                                                      QStringLiteral("{00000000-0000-4000-8000-00000000DEAD}")));
         },
         AddinMenuController::kTrue, {}, {}},
        {"another model's link", true,
         [this, &otherModelFile](const com::LateBound& requirement) {
             // Only the model path differs from a normal link; the item id is still this use
             // case's. The refusal therefore rests on the path, not on the id.
             ASSERT_TRUE(modelling::backlink::write(requirementOf(requirement.get("GUID").toString()),
                                                    logOn->uniqueId(), otherModelFile,
                                                    QStringLiteral("UseCase")));
         },
         AddinMenuController::kFalse, {1086},
         [this](const QString& guid) {
             // The two sides are treated differently: the requirement keeps its link, while the
             // use case loses its properties even though the command returns kFalse.
             EXPECT_EQ(backLinkOf(guid), logOn->uniqueId());
             EXPECT_FALSE(propsOf(*logOn).contains(mc::VELTRAREQUIREMENTID));
             EXPECT_FALSE(propsOf(*logOn).contains(mc::VeltraProjectPath));
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        const com::LateBound requirement = newRequirement(QStringLiteral("Untie %1").arg(++n));
        const QString guid = requirement.get("GUID").toString();
        link(*logOn, requirement);
        // Blanks the document GUID for each pass. The case that keeps its document leaves {D0C} on
        // the use case, and without this line the next case would start with it.
        ASSERT_TRUE(item(*logOn)->CreateProperty(mc::VELTRADOCUMENTGUID, QString()));
        c.prepare(requirement);
        // link and prepare are not under test, so whatever they showed is dropped and the count
        // below covers DisassociateReq alone.
        harness.messageBoxes().clear();
        // For 1086 the expected text is the other model's file path, which the message carries;
        // the other numbers are looked up as they are.
        for (const qint32 prompt : c.prompts)
            harness.answerNextMessageBox(kOk, prompt == 1086 ? otherModelFile : context.text(prompt));
        select(logOn);
        // The element is found through the selection and not through the empty first argument,
        // which is why select comes just before.
        EXPECT_EQ(menu->DisassociateReq({}, c.silent), c.result) << c.what;
        EXPECT_EQ(harness.messageBoxes().shown().size(), c.prompts.size()) << c.what;
        if (c.check)
            c.check(guid);
    }
}

// Links to the use case written under the model's file in another folder. A copy whose
// original still lies there is another model: untying is refused (1086) and leaves the
// original's back link, tying is refused (1152). When no file lies there any more the model was
// moved: both work, on both sides. Paths on a share are stored in their network form, which is
// turned back into the local one through the user's mounts; one no mount shows stays another model's.
TEST_P(MorvaneAddinMenuLinks, AMovedModelsLinksAreItsOwnACopysStayTheOriginals) {
    // Each case is tried in both directions: first untying a requirement whose back link carries
    // the stored path, then tying another one that carries it already.
    const QString originalFolder = testing_env::freshFolder(QStringLiteral("original"));
    const QString original = originalFolder + QStringLiteral("/sample.mdx");
    ASSERT_TRUE(QFile::copy(currentModel()->getFileName(), original));
    // Nothing is ever put at this path, which is what makes it stand for a model that was moved
    // away. The same holds for goneFolder, which exists but stays empty.
    const QString gone = folder + QStringLiteral("/moved-from/sample.mdx");
    const QString goneFolder = testing_env::freshFolder(QStringLiteral("moved-from-share"));
    const QString key = QString::fromUtf16(repository::MountTable::kKey);
    // With these mounts \\fileserver\models\sample.mdx turns into originalFolder/sample.mdx, which
    // exists, so the link is another model's. \\FileServer\Old\sample.mdx turns into
    // goneFolder/sample.mdx, which does not, so it is the model's own; its different capitals
    // check that case does not matter.
    repository::MountTable::add(originalFolder, QStringLiteral("\\\\fileserver\\models"));
    repository::MountTable::add(goneFolder, QStringLiteral("\\\\fileserver\\old"));
    // The mounts are values in the user's registry and would outlive the test. The guard also
    // removes them when an ASSERT leaves the function early, so that the run on the other engine
    // starts clean.
    const auto unmount = qScopeGuard([&] {
        for (const QString& prefix : {originalFolder, goneFolder})
            win::deleteValue(win::HKEY_CURRENT_USER, key, prefix);
    });
    // stored is the path written into the back link, and own says whether the model may treat that
    // link as its own. Every expectation in the loop is chosen by own.
    const struct {
        const char* what;
        QString stored;
        bool own;
    } cases[] = {{"copied", original, false},
                 {"moved", gone, true},
                 {"copied onto a share", QStringLiteral("\\\\fileserver\\models\\sample.mdx"), false},
                 {"moved from a share", QStringLiteral("\\\\FileServer\\Old\\sample.mdx"), true},
                 {"on a share no mount shows", QStringLiteral("\\\\elsewhere\\models\\sample.mdx"), false}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QStringLiteral("Log on %1").arg(++n);
        // The number keeps the requirements of the five passes apart by name. The requirement tied
        // further down gets the same name and documentation as the use case, so the two agree in
        // their text.
        ASSERT_TRUE(mediator().SetUseCaseName(item(*logOn), name));
        const com::LateBound untied = newRequirement(name + QStringLiteral(" untied"));
        const QString guid = untied.get("GUID").toString();
        link(*logOn, untied);
        // Written over the link that was just made, with the same item id, so that only the stored
        // path decides the outcome.
        ASSERT_TRUE(modelling::backlink::write(requirementOf(guid), logOn->uniqueId(), c.stored, QStringLiteral("UseCase")));
        harness.messageBoxes().clear();
        if (!c.own)
            harness.answerNextMessageBox(kOk, context.text(1086) + c.stored);
        select(logOn);
        // Asked for silently, so a link of the model's own shows no box at all; the refusal 1086
        // is shown even then.
        EXPECT_EQ(menu->DisassociateReq({}, true), c.own ? AddinMenuController::kTrue : AddinMenuController::kFalse);
        EXPECT_EQ(backLinkOf(guid), c.own ? QString() : logOn->uniqueId());
        EXPECT_EQ(modelling::backlink::read(requirementOf(guid), modelling::backlink::kModelPath, 30),
                  c.own ? QString() : c.stored);
        // The use case lets go of the requirement in either case; only the requirement's side
        // depends on whose link it is.
        EXPECT_FALSE(propsOf(*logOn).contains(mc::VELTRAREQUIREMENTID));

        // A requirement whose back link names the use case under that path, tied to it.
        com::LateBound tied = newRequirement(name, item(*logOn)->Documentation());
        const QString tiedGuid = tied.get("GUID").toString();
        ASSERT_TRUE(modelling::backlink::write(tied, logOn->uniqueId(), c.stored, QStringLiteral("UseCase")));
        // Fetched again after the write, so that AssociateReq is given a requirement read with the
        // new back link.
        tied = requirementOf(tiedGuid);
        if (!c.own)
            harness.answerNextMessageBox(kOk, context.text(1152));
        EXPECT_EQ(context.g_oVeltraMediator->AssociateReq(path, tied, item(*logOn), false), c.own);
        EXPECT_EQ(propsOf(*logOn).value(mc::VELTRAREQUIREMENTID), c.own ? tiedGuid : QString());
        // A successful tie replaces the old path with the current model's own, in network form. A
        // refused one leaves the stored path exactly as it was.
        EXPECT_EQ(modelling::backlink::read(requirementOf(tiedGuid), modelling::backlink::kModelPath, 30),
                  c.own ? formparts::uncOf(currentModel()->getFileName()) : c.stored);
        // The two boxes of a refused case are 1086 from untying and 1152 from tying.
        EXPECT_EQ(harness.messageBoxes().shown().size(), c.own ? 0 : 2);
        EXPECT_EQ(harness.messageBoxes().pendingAnswers(), 0);
        // The use case is reused in the next pass and must not still name the requirement tied
        // here.
        mediator().clearElementMapping(item(*logOn), false);
    }
}

// A requirement its project never shows (it is another project's): the back link's look-up ends
// at its limit on the clock with nothing written, the window answering meanwhile and the
// add-in's commands refused while it waits.
TEST_P(MorvaneAddinMenuLinks, ALookUpThatNeverFindsItsRequirementEndsInTimeRefusingCommands) {
    // The requirement is taken from a second project, while CreateReqBackLink below is told to
    // look in the first. The look-up can therefore never succeed and has to run into its limit.
    QString partnerPath = sample.partnerPath();
    com::LateBound partner;
    ASSERT_EQ(context.g_oVeltraMediator->OpenVeltraProjectThruCOM(partnerPath, partner, true), VeltraMediator::kDone);
    com::LateBound elsewhere = partner.object("GetRequirement", 1, 1, 2, 0);
    ASSERT_TRUE(elsewhere);
    const com::Ptr<AddinController> controller = com::makeObject<AddinController>(context, testing_env::processFolder());
    // The context holds a plain pointer, while controller owns the object. It is set back to null
    // after the call, before controller goes out of scope.
    context.g_oAddinController = controller.get();
    // The clock advances only as the code under test sleeps on it, so the half minute of waiting
    // costs no real time and the elapsed time can be compared exactly.
    vb::ManualMonotonicClock clock;
    const vb::ScopedMonotonicClock scoped(clock);
    const vb::MonotonicClock::TimePoint start = clock.now();
    bool busyMeanwhile = false;
    int16_t commandMeanwhile = 0;
    // A zero timer fires only when events are processed, and that happens inside the wait. If the
    // wait blocked the window, both variables would keep their starting values and the checks
    // below would fail.
    QTimer::singleShot(0, [&] {
        busyMeanwhile = controller->isBusy();
        commandMeanwhile = controller->OnSelectedMenuItem(mc::UC_NEW_DOC);
    });
    harness.answerNextMessageBox(kOk, context.text(1144));
    EXPECT_FALSE(context.g_oVeltraMediator->CreateReqBackLink(path, elsewhere, logOn->uniqueId(), 14, project));
    context.g_oAddinController = nullptr;
    EXPECT_TRUE(busyMeanwhile);
    EXPECT_EQ(commandMeanwhile, AddinController::kNoCommand);
    EXPECT_FALSE(controller->isBusy());
    EXPECT_EQ(harness.messageBoxes().pendingAnswers(), 0);
    // The pause before the first look, then 50 ms a pass for 30 s.
    EXPECT_EQ(clock.now() - start, std::chrono::milliseconds(30500));
    // One sleep for the opening pause of 500 ms and 600 passes of 50 ms: 1 + 600 = 601 sleeps, 500
    // + 30000 = 30500 ms.
    EXPECT_EQ(clock.sleeps(), 601);
    EXPECT_EQ(modelling::backlink::read(partner.object("GetRequirement", 1, 1, 2, 0), modelling::backlink::kItemId, 30),
              QString());
}

TEST_P(MorvaneAddinMenuLinks, NothingSelectedOrALockedUnitIsTold) {
    // With no selection DisassociateReq has no element to work on; UndoRedoAssociateReq below is
    // handed an empty element instead. Both tell the user with the same text, although they are
    // called silently.
    select(nullptr);
    harness.answerNextMessageBox(kOk, context.text(335));
    EXPECT_EQ(menu->DisassociateReq({}, true), AddinMenuController::kFalse);
    harness.answerNextMessageBox(kOk, context.text(335));
    EXPECT_EQ(menu->UndoRedoAssociateReq({}, QStringLiteral("{1}"), 0, true), AddinMenuController::kFalse);
    EXPECT_EQ(harness.messageBoxes().shown().size(), 2);
}

TEST_P(MorvaneAddinMenuLinks, TheDocumentsBackLinkPutBackAfterAnUndo) {
    const com::LateBound document = project.object("Documents").object("Item", 1, 2);
    ASSERT_TRUE(document);
    const QString documentGuid = document.get("GUID").toString();
    link(*logOn, newRequirement(QStringLiteral("Documented")));
    // No document GUID means nothing to restore: kFalse without a message. The unknown GUID that
    // follows also gives kFalse, but with text 540.
    EXPECT_EQ(menu->UndoRedoAssociateDoc(item(*logOn), QString(), 0, true), AddinMenuController::kFalse);
    harness.answerNextMessageBox(kOk, context.text(540));
    EXPECT_EQ(menu->UndoRedoAssociateDoc(item(*logOn), QStringLiteral("{00000000-0000-4000-8000-0000000D0C00}"), 0, true),
              AddinMenuController::kFalse);

    // The desktop application is not running here: the save is not confirmed, the link stays written.
    EXPECT_EQ(menu->UndoRedoAssociateDoc(item(*logOn), documentGuid, 0, true), AddinMenuController::kTrue);
    // document was fetched before the link was written, so it is refreshed before its items are
    // read.
    document.call("Refresh");
    const com::LateBound items = document.object("CalderItems");
    bool linked = false;
    // The collection counts from 1, so the loop includes Count itself.
    for (int32_t i = 1; i <= items.get("Count").toLong(); ++i)
        linked = linked || items.object("Item", i, 2).get("ItemKey").toString() == logOn->uniqueId();
    EXPECT_TRUE(linked);
    const Action* action = context.g_oAddinProjectManager->GetActiveAction(
        currentModel()->GetUniqueID(), path, logOn->uniqueId(), documentGuid, ElementDocument, ActionDocBackLink);
    ASSERT_NE(action, nullptr);
    // The reverse of an untying: the entry goes from empty to the element's id, because this
    // document had no link before.
    EXPECT_EQ(action->CurrentValue, logOn->uniqueId());
    EXPECT_EQ(action->OrigValue, QString());
}

// Each test of the fixture runs once per engine, and the engine's name becomes the end of the
// test's name.
INSTANTIATE_TEST_SUITE_P(, MorvaneAddinMenuLinks, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return info.param == Engine::SQLite ? "SQLite" : "PostgreSQL"; });

}  // namespace
}  // namespace morvaneaddin
