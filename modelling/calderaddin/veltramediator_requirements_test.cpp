// The mediator's requirement members on the sample project: lookups by GUID and by name (names
// that look like query text), new requirements, text write-back and the back link.
#include "veltramediator_test.h"

#include "repository/model/modelerrors.h"

#include "calder/calderobjects.h"
#include "calderdispids.h"
#include "action.h"
#include "addincontroller.h"
#include "addinprojectmanager.h"
#include "caldermediator.h"
#include "morvane/metamodel.h"
#include "morvane/modelfile.h"
#include "repository/sample/samplebuilder.h"
#include "ui/listbox.h"
#include "win/registry.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace calderaddin {
namespace {

using repository::Engine;
using repository::RequestScript;
using testing::CalderAddinMediator;

// The numbers handed to answerNextMessageBox are the Windows button ids: 1 is OK here, and the
// tests below use 6 for Yes and 7 for No.
constexpr int kOk = 1;
const QStringList kBackLinkLabels{QStringLiteral("CalderItemID"), QStringLiteral("CalderModelPath"),
                                  QStringLiteral("CalderType")};

// Tests of four suites run on this fixture: its own name and three aliases of it, each
// instantiated separately at the end. The sample's main project is held late bound in project, and
// the use case "Pay" is reached through payId.
class CalderAddinMediatorRequirements : public CalderAddinMediator {
protected:
    // The attributes are written straight into the main project's database before the base set-up
    // and the desktop start, so the project is shown with types that carry them already. Each
    // requirement type gets each label. The wrapper around shown comes last, when the desktop has
    // been started.
    void SetUp() override {
        for (const QString& label : labels)
            repository::sample::addTextAttribute(sample.mainDatabase(), sample.main(), label,
                                                 sample.main().requirementTypes.keys());
        CalderAddinMediator::SetUp();
        startDesktop();
        project = com::LateBound{com::Ptr<com::Dispatchable>(shown)};
    }
    // The back-link attributes' labels as the sample's types carry them.
    QStringList labels = kBackLinkLabels;
    // A model "shop" with the use case "Pay", open in the modeller.
    CalderObject modeller() override {
        // The model is built and saved in a session of its own, then opened from the file by the
        // application under test. The session ends with this function, so the use case's id is
        // copied to payId while the element still exists, and tests find the use case again by
        // that id.
        calder::CalderSession session;
        morvane::Model& model = session.create();
        morvane::Element& view = *model.root().ownedElements()[0];
        morvane::Element& pay = model.createElement(view, morvane::metaclass::kUseCase);
        model.setText(pay, morvane::TextField::Name, QStringLiteral("Pay"));
        payId = pay.uniqueId();
        const QString path = QDir(sample.folder()).filePath(QStringLiteral("shop.mdl"));
        session.save(path);
        const CalderObject application(application_);
        application.call(dispid::kApplicationOpenModelFile, path, true);
        return application;
    }
    // The first sample requirement that is (or is not) in a document.
    com::LateBound sampleRequirement(bool inDocument) {
        // The map's values are the requirement keys. The fetched object is tested before
        // IsDocBased is read, so a key that gives no object is passed over.
        for (auto it = sample.main().requirements.cbegin(); it != sample.main().requirements.cend(); ++it) {
            const com::LateBound r{com::Ptr<com::Dispatchable>(shown->getRequirement(it.value(), 1))};
            if (r && r.get("IsDocBased").toBool() == inDocument)
                return r;
        }
        // No requirement of the wanted kind: the empty object tests false, which is what the
        // ASSERT_TRUE checks after some of the calls catch.
        return {};
    }
    QString attribute(const com::LateBound& requirement, const QString& label) {
        requirement.call("Refresh", 30);
        const com::LateBound values = requirement.object("AttrValues");
        // Item counts from 1, so the loop runs up to and including Count.
        for (int32_t i = 1; i <= values.get("Count").toLong(); ++i) {
            const com::LateBound value = values.object("Item", i, 2);
            if (value.get("Label").toString() == label)
                return value.get("Text").toString();
        }
        return QStringLiteral("<none>");
    }

    // The project's switch for changing requirement texts in documents, as stored.
    void allowDocumentTextEdits(bool on) {
        // Sets or clears the lowest bit and leaves the others: FLAGS 6 becomes 7 when switched on,
        // and 7 becomes 6 when switched off. With no WHERE clause the statement changes each
        // project row of the main database.
        sample.mainDatabase().run(on ? QStringLiteral("UPDATE VLPROJECTS SET FLAGS = FLAGS | 1")
                                     : QStringLiteral("UPDATE VLPROJECTS SET FLAGS = FLAGS & ~1"));
    }

    // Held by the fixture and not by modeller(), so the application lives as long as the test that
    // works on its open model.
    com::Ptr<calder::CalderApplication> application_ = com::makeObject<calder::CalderApplication>();
    // Empty until modeller() has created the use case.
    QString payId;
    com::LateBound project;
};

// The five requirements are all created before the first look-up. A name that acted as query text
// would then have other requirements to hit, and the text comparison would show the wrong one.
TEST_P(CalderAddinMediatorRequirements, NamesThatLookLikeQueryTextSelectOnlyThemselves) {
    const com::LateBound existing = sampleRequirement(false);
    ASSERT_TRUE(existing);
    QString typeName;
    // The int look-ups answer 0 for found and 1 for not found. The type's name is wanted for
    // creating, the type object itself for searching.
    ASSERT_EQ(mediator().getReqType(project, existing, typeName), 0);
    const com::LateBound type = project.object("ReqTypes").object("Item", existing.get("ReqTypeKey"), 1);
    // A quote, a closing bracket, a fragment that would close the literal and add a condition of
    // its own, a whole criteria call, and path characters. All of them must survive unchanged as
    // requirement text.
    const QString names[] = {QStringLiteral("Say \"hello\""), QStringLiteral("Close)"),
                             QStringLiteral("x\") OR (-4 Like \"%"), QStringLiteral("a.Criteria(-1 = 1)"),
                             QStringLiteral("..\\..\\up/and:over")};
    for (const QString& name : names) {
        com::LateBound made;
        ASSERT_TRUE(mediator().createVeltraRequirementForNewDoc(name, typeName, project, made)) << name.toStdString();
        // The given name goes into Text while Name stays empty. The look-up by name below
        // therefore has to match on the text.
        EXPECT_EQ(made.get("Name").toString(), QString());
        EXPECT_EQ(made.get("Text").toString(), name);
    }
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        com::LateBound found;
        ASSERT_EQ(mediator().getVeltraRequirementByName(name, project, found, type), 0);
        EXPECT_EQ(found.get("Text").toString(), name);
    }
    // This differs from the third name by the closing quote and bracket at its end. Read as query
    // text it could match any requirement; read as plain text it equals none of the five, so the
    // answer is 1 and the object stays empty.
    com::LateBound none;
    EXPECT_EQ(mediator().getVeltraRequirementByName(QStringLiteral("x\") OR (-4 Like \"%\")"), project, none, type), 1);
    EXPECT_FALSE(none);
    // An empty name and a missing project are answered with 1 as well, and raise no error here.
    EXPECT_EQ(mediator().getVeltraRequirementByName(QString(), project, none, type), 1);
    EXPECT_EQ(mediator().getVeltraRequirementByName(names[0], com::LateBound(), none, type), 1);
    // The type's key appears twice, and the quote inside a"b is doubled, which keeps it from
    // ending the literal. This doubling is what the look-ups above depend on.
    EXPECT_EQ(VeltraMediator::requirementByNameCriteria(12, QStringLiteral("a\"b")),
              QStringLiteral("ReqType.Key(12) 12.Criteria(-4 = \"a\"\"b\")"));

    // An unsaved new requirement: empty name, the text given.
    com::LateBound unsaved;
    // This variant reports success as 0, unlike createVeltraRequirementForNewDoc, which returns
    // true. Swapping one for the other in a condition turns its sense round.
    EXPECT_EQ(mediator().createVeltraRequirement(QStringLiteral("Pay"), typeName, project, unsaved), 0);
    EXPECT_EQ(unsaved.get("Name").toString(), QString());
    EXPECT_EQ(unsaved.get("Text").toString(), QStringLiteral("Pay"));
    // Without a project there is nothing to create the requirement in, and the result is 1.
    EXPECT_EQ(mediator().createVeltraRequirement(QStringLiteral("Pay"), typeName, com::LateBound(), unsaved), 1);
}

// The same GUID is looked up as stored, in upper case and in lower case. The hit is compared by
// key, since the look-up may hand out a different object for the same requirement.
TEST_P(CalderAddinMediatorRequirements, LookupByGuidInAnyCase) {
    const com::LateBound existing = sampleRequirement(false);
    const QString guid = existing.get("GUID").toString();
    for (const QString& wanted : {guid, guid.toUpper(), guid.toLower()}) {
        com::LateBound found;
        EXPECT_EQ(mediator().getVeltraRequirement(QString(), wanted, project, found), 0);
        EXPECT_EQ(found.get("Key").toLong(), existing.get("Key").toLong());
    }
    // A well-formed GUID that no requirement has, an empty GUID and a missing project each give 1.
    // The object starts empty and must still be empty after the three calls.
    com::LateBound found;
    EXPECT_EQ(mediator().getVeltraRequirement(QString(), QStringLiteral("{00000000-0000-0000-0000-000000000001}"), project, found), 1);
    EXPECT_EQ(mediator().getGUIVeltraRequirement(QString(), QString(), project, found), 1);
    EXPECT_EQ(mediator().getVeltraRequirement(QString(), guid, com::LateBound(), found), 1);
    EXPECT_FALSE(found);
}

// UpdateReq has two ways to go: a loose requirement is just saved, while for one in a document the
// document's save is requested from the desktop too, and that request's outcome decides the
// result.
TEST_P(CalderAddinMediatorRequirements, UpdateReqSavesTheTextAndForADocumentItsSave) {
    // Not in a document: saved with the version reason, the desktop untouched.
    const com::LateBound loose = sampleRequirement(false);
    bool dontUpdate = false;
    EXPECT_TRUE(mediator().UpdateReq(loose, QStringLiteral("Pay by card"), sample.mainPath(), dontUpdate));
    loose.call("Refresh", 30);
    EXPECT_EQ(loose.get("Text").toString(), QStringLiteral("Pay by card"));
    // No recorded call means that the desktop was left out altogether. The joined list is printed
    // if one slips in.
    EXPECT_TRUE(desktop->calls().isEmpty()) << desktop->calls().join(' ').toStdString();

    const com::LateBound inDocument = sampleRequirement(true);
    ASSERT_TRUE(inDocument);
    // Switched on before the document is opened and its text changed; with the switch off,
    // UpdateReq refuses such a change, as the next test shows.
    allowDocumentTextEdits(true);
    const QString docGuid = inDocument.object("Document").get("GUID").toString();
    ASSERT_EQ(mediator().openDocument(sample.mainPath(), docGuid, QString(), false, true, CalderObject()), 0);
    // Counts the save requests since the desktop started, not since the last call. The cases below
    // therefore compare with a count taken just before.
    const auto saves = [&] { return desktop->calls().filter(QStringLiteral("SaveDocumentNoWait")).size(); };

    // The caller's one-shot flag skips the document save and comes back False.
    dontUpdate = true;
    EXPECT_TRUE(mediator().UpdateReq(inDocument, QStringLiteral("First"), sample.mainPath(), dontUpdate));
    EXPECT_FALSE(dontUpdate);
    EXPECT_EQ(saves(), 0);

    // How the desktop answers the save request, and what UpdateReq must then return. A request can
    // be refused at once, or be accepted and fail afterwards; both have to come back as false.
    struct Case {
        const char* name;
        RequestScript save;
        bool result;
    };
    const Case cases[] = {
        {"saved", RequestScript{true, {}, 1, {}, {}}, true},
        {"save refused", RequestScript{false, QStringLiteral("Locked."), 0, {}, {}}, false},
        {"save failed", RequestScript{true, {}, 1, QStringLiteral("Disk full."), {}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The script is replaced for each case, so the answer of the case before does not carry
        // over.
        desktop->script().set(QStringLiteral("SaveDocumentNoWait"), c.save);
        const auto before = saves();
        // The refusal's text is shown in a message box inside UpdateReq, so the answer has to be
        // lined up before the call. The failed save has no answer lined up here.
        if (!c.save.accept)
            harness.answerNextMessageBox(kOk, c.save.refusalText);
        // Both objects are made anew in each round. The clock is declared first and so outlives
        // the scope object that refers to it.
        vb::ManualMonotonicClock clock;  // the two seconds before the save pass at once
        const vb::ScopedMonotonicClock scoped(clock);
        // The flag was put back to false by the call above, so each of these calls gets as far as
        // the save.
        EXPECT_EQ(mediator().UpdateReq(inDocument, QString::fromLatin1(c.name), sample.mainPath(), dontUpdate), c.result);
        // Exactly one request per call, also after a refusal or a failure: UpdateReq does not try
        // the save again.
        EXPECT_EQ(saves(), before + 1);
    }
}

// With the project's switch off, UpdateReq shows a message, returns false and leaves the stored
// text alone. The text is read before the attempt and compared after a refresh, so a change that
// had reached the database would show.
TEST_P(CalderAddinMediatorRequirements, UpdateReqRefusedByTheProjectLeavesTheText) {
    const com::LateBound inDocument = sampleRequirement(true);
    ASSERT_TRUE(inDocument);
    const QString before = inDocument.get("Text").toString();
    allowDocumentTextEdits(false);
    bool dontUpdate = false;
    // Lined up before the call, because the box opens while UpdateReq is running.
    harness.answerNextMessageBox(kOk, text(1075));
    EXPECT_FALSE(mediator().UpdateReq(inDocument, QStringLiteral("Changed"), sample.mainPath(), dontUpdate));
    inDocument.call("Refresh", 30);
    EXPECT_EQ(inDocument.get("Text").toString(), before);

    // Outside documents the project's document switch does not matter.
    const com::LateBound loose = sampleRequirement(false);
    EXPECT_TRUE(mediator().UpdateReq(loose, QStringLiteral("Changed"), sample.mainPath(), dontUpdate));
}

TEST_P(CalderAddinMediatorRequirements, BackLinkWrittenOnTheRequirementFetchedAgainAndRemoved) {
    com::LateBound requirement = sampleRequirement(false);
    // CreateReqBackLink takes the requirement by reference and replaces it with a freshly fetched
    // object. This copy keeps the old one for the comparison; a caller that holds on to such a
    // copy would not have the new object.
    const com::LateBound passed = requirement;
    QString path = sample.mainPath();
    ASSERT_TRUE(mediator().CreateReqBackLink(path, requirement, payId, com::LateBound()));
    EXPECT_FALSE(requirement == passed);
    EXPECT_EQ(attribute(requirement, QStringLiteral("CalderItemID")), payId);
    QString modelName;
    context.calderMediator->getCalderModelName(modelName);
    // Checked first, because an empty model name would equal an empty attribute and the next
    // comparison would prove nothing.
    EXPECT_FALSE(modelName.isEmpty());
    // Despite its label, this attribute holds the name that getCalderModelName gives.
    EXPECT_EQ(attribute(requirement, QStringLiteral("CalderModelPath")), modelName);
    EXPECT_EQ(attribute(requirement, QStringLiteral("CalderType")), QStringLiteral("UseCase"));

    // Without an id and nothing selected the old id stays.
    ASSERT_TRUE(mediator().CreateReqBackLink(path, requirement, QString(), project));
    EXPECT_EQ(attribute(requirement, QStringLiteral("CalderItemID")), payId);

    EXPECT_TRUE(mediator().RemoveReqBackLink(requirement));
    for (const QString& label : kBackLinkLabels)
        EXPECT_EQ(attribute(requirement, label), QString()) << label.toStdString();
}

// A look-up that does not find what it waits for ends on the clock with Nothing; the model's "no
// such element", and for the second mode Nothing too, is tried again after a refresh.
TEST_P(CalderAddinMediatorRequirements, LookingAgainEndsOnTheClock) {
    struct Case {
        VeltraMediator::LookAgain mode;
        const char* answers;  // one a attempt, the last repeated: e "no such element", n Nothing, f found
        int attempts;
        bool found;
    };
    using enum VeltraMediator::LookAgain;
    // The first attempt is made at once and one more follows each pause that fits into the limit,
    // hence the added 1. If the pause were 50 ms, 200 ms would give 200 / 50 + 1 = 5 attempts.
    constexpr auto kLimit = std::chrono::milliseconds(200);
    constexpr int kAttemptsInLimit = int(kLimit / VeltraMediator::kLookAgainPause) + 1;
    // OnError goes on after an error but takes Nothing as the answer: "een" fails twice, gets
    // Nothing on the third attempt and stops. OnErrorOrNothing goes on after both, so "nenf" needs
    // its fourth attempt. The single letters "e" and "n" repeat until the limit ends the wait.
    const Case cases[] = {
        {OnError, "f", 1, true},
        {OnError, "n", 1, false},
        {OnError, "een", 3, false},
        {OnError, "eef", 3, true},
        {OnError, "e", kAttemptsInLimit, false},
        {OnErrorOrNothing, "nenf", 4, true},
        {OnErrorOrNothing, "n", kAttemptsInLimit, false},
    };
    mediator().setLookAgainLimit(kLimit);
    for (const Case& c : cases) {
        // A clock of its own for each case, so the time used up by one case does not shorten the
        // next. The waits run on this clock, which makes the number of attempts exact.
        vb::ManualMonotonicClock clock;
        const vb::ScopedMonotonicClock scoped(clock);
        const QByteArray answers(c.answers);
        int attempts = 0;
        int refreshes = 0;
        bool busyMeanwhile = true;
        // The first callback is the attempt, the second the refresh before another attempt. Both
        // only count and play back the case's letters, so the loop itself is what is tested.
        const com::LateBound found = mediator().lookAgain(
            [&]() -> com::LateBound {
                // Once an attempt finds the context not busy, the flag stays false for the rest of
                // the case.
                busyMeanwhile = busyMeanwhile && context.busy;
                // The index stops at the last letter: for "een" the attempts read letters 0, 1 and
                // 2, while for "e" each attempt reads letter 0.
                const char answer = answers.at(std::min<qsizetype>(attempts++, answers.size() - 1));
                // NotFound is the one error thrown here, and the one these cases expect to be
                // tried again.
                if (answer == 'e')
                    throw com::Error(repository::modelerr::NotFound);
                return answer == 'f' ? project : com::LateBound();
            },
            [&] { ++refreshes; }, c.mode);
        EXPECT_EQ(attempts, c.attempts) << c.answers;
        // A refresh comes between two attempts and not after the last: three attempts make two
        // refreshes, also when the limit ended the wait.
        EXPECT_EQ(refreshes, c.attempts - 1) << c.answers;
        EXPECT_EQ(bool(found), c.found) << c.answers;
        EXPECT_TRUE(busyMeanwhile) << c.answers;
        // The busy mark has to be taken off however the look-up ended, or later commands would be
        // refused.
        EXPECT_FALSE(context.busy) << c.answers;
    }
}

// A back link for a requirement the project never shows: the wait ends within its limit, the
// window answers meanwhile and refuses the add-in's commands, and the failure is reported.
TEST_P(CalderAddinMediatorRequirements, ABackLinkWaitsForItsRequirementWithinALimitAndRefusesCommands) {
    const com::Ptr<repository::Project> partner = sample.openPartner();
    // A real requirement, but of the partner project. The back link below is asked for with the
    // main project, where this one is not found, so the wait runs to its limit.
    com::LateBound elsewhere{com::Ptr<com::Dispatchable>(partner->getRequirement(sample.partner().requirementKeys.front(), 1))};
    ASSERT_TRUE(elsewhere);
    // Shares the context with the mediator, so the controller sees the busy mark that the waiting
    // mediator sets.
    const com::Ptr<AddinController> controller = com::makeObject<AddinController>(context, testing_env::processFolder());
    CalderObject application;
    context.calderMediator->getCalderApplication(application);
    const com::Variant app = application.variant();
    const com::LateBound requirement = sampleRequirement(false);
    int16_t command = -1;
    // Starts empty, so the "False" expected at the end also proves that the queued call ran.
    QString request;
    // Queued now, but it runs when events are next processed, which happens inside the wait of
    // CreateReqBackLink. It stands for a user who picks commands meanwhile. The captured locals
    // are still alive then, since the call is made from this function.
    QTimer::singleShot(0, [&] {
        command = controller->OnSelectedContextMenuItem(app, QStringLiteral("AssocPackage"));
        request = controller->UseCaseFromReq(com::Variant(requirement.ptr()), false);
    });
    // Answers are lined up in the order in which the boxes appear: one refusal for each of the two
    // commands, then the failure report once the wait is over.
    for (int refused = 0; refused < 2; ++refused)
        harness.answerNextMessageBox(kOk, QStringLiteral("The Veltra add-in is busy with another command."));
    harness.answerNextMessageBox(kOk, QStringLiteral("VeltraMediator::CreateReqBackLink\r\n 91: "));
    constexpr auto kLimit = std::chrono::milliseconds(500);
    mediator().setLookAgainLimit(kLimit);
    QString path = sample.mainPath();
    // No manual clock in this test: real time passes, because events have to be processed during
    // the wait. With a limit of 500 ms the call must take at least 500 and less than 5000 ms.
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_FALSE(mediator().CreateReqBackLink(path, elsewhere, payId, project));
    EXPECT_GE(elapsed.elapsed(), kLimit.count());
    EXPECT_LT(elapsed.elapsed(), 10 * kLimit.count());
    EXPECT_EQ(command, AddinController::kNothingDone);
    EXPECT_EQ(request, QStringLiteral("False"));
    // An ASSERT, because the next line takes the first box from the list.
    ASSERT_EQ(harness.messageBoxes().shown().size(), 3);
    EXPECT_EQ(harness.messageBoxes().shown().front().request.title, QStringLiteral("Please wait until it has finished, then try again."));
    EXPECT_FALSE(context.busy);
}

// Attributes whose labels differ from the back link's in letter case.
class CalderAddinMediatorOddLabels : public CalderAddinMediatorRequirements {
protected:
    // Set in the constructor, because SetUp already writes the labels into the database.
    CalderAddinMediatorOddLabels() {
        labels = {QStringLiteral("calderitemid"), QStringLiteral("CALDERMODELPATH"), QStringLiteral("Caldertype")};
    }
};

// The mediator must find the attributes whatever their letter case, through the whole life of a
// link. The test's own attribute() compares exactly, so it is given the odd spellings.
TEST_P(CalderAddinMediatorOddLabels, WrittenMappedReadAndClearedWhateverTheLabelsCase) {
    com::LateBound requirement = sampleRequirement(false);
    // Having the attributes is not the same as being mapped: the type has all three, but the
    // requirement is unmapped until a link is written.
    EXPECT_TRUE(mediator().CalderAttrsExist(requirement.object("ReqType")));
    EXPECT_FALSE(mediator().IsReqMapped(requirement));
    QString path = sample.mainPath();
    ASSERT_TRUE(mediator().CreateReqBackLink(path, requirement, payId, com::LateBound()));
    EXPECT_EQ(attribute(requirement, QStringLiteral("calderitemid")), payId);
    EXPECT_EQ(attribute(requirement, QStringLiteral("Caldertype")), QStringLiteral("UseCase"));
    EXPECT_TRUE(mediator().IsReqMapped(requirement));
    EXPECT_EQ(mediator().UseCaseIdFromReq(requirement), payId);
    EXPECT_FALSE(mediator().ModelNameFromReq(requirement).isEmpty());

    EXPECT_TRUE(mediator().RemoveReqBackLink(requirement));
    // Goes through the fixture's labels and not kBackLinkLabels, whose spellings attribute() would
    // not find here.
    for (const QString& label : labels)
        EXPECT_EQ(attribute(requirement, label), QString()) << label.toStdString();
    EXPECT_FALSE(mediator().IsReqMapped(requirement));
}

// This suite runs on SQLite alone. The empty first argument leaves out a prefix, and the function
// supplies the ending, so the test's name ends in "/SQLite".
INSTANTIATE_TEST_SUITE_P(, CalderAddinMediatorOddLabels, ::testing::Values(Engine::SQLite),
                         [](const auto& info) { return info.param == Engine::SQLite ? "SQLite" : "PostgreSQL"; });

using CalderAddinMediatorUseCaseDocuments = CalderAddinMediatorRequirements;

// "type/code" of every pending action, in order.
QStringList actionsOf(AddinProjectManager& manager) {
    // Without actions GetAction may give a null pointer, which comes out as an empty list. An
    // action of type 1 with code 0 is written "1/0". In the tests below, type 1 goes with the
    // document and type 0 with the requirement; code 0 follows a creation, 1 the removal of a link
    // and 2 the linking of something that existed.
    QStringList all;
    if (const Actions* actions = manager.GetAction())
        for (const Action& action : *actions)
            all << QStringLiteral("%1/%2").arg(action.ActionType).arg(action.ActionCode);
    return all;
}

// One call has to leave four things that agree: the document, its requirement, the properties on
// the use case, and the use case's entry on the document and the requirement. Each side is read on
// its own and compared with the other.
TEST_P(CalderAddinMediatorUseCaseDocuments, ANewDocumentWithANewRequirementLinkedOnBothSides) {
    const CalderObject pay = context.calderMediator->getCalderUseCaseByID(payId);
    ASSERT_TRUE(pay);
    const com::LateBound docType = document("Core Requirements").object("DocType");
    // name, path and reqId are passed by reference: the path and the new requirement's GUID come
    // back through them, and name may come back cleaned.
    QString name = QStringLiteral("Pay"), path, reqId;
    ASSERT_TRUE(mediator().CreateDocument(name, path, QString(), sample.mainPath(), pay, docType, reqId));
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(sample.mainPath()).absolutePath());
    // Just the beginning of the file name is fixed; what follows "Pay" is left open.
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("Pay")));
    // An ASSERT, because the requirement is fetched by this id further down.
    ASSERT_FALSE(reqId.isEmpty());
    QString value;
    context.calderMediator->getUseCasePropValue(pay, QStringLiteral("VeltraRequirementId"), value);
    EXPECT_EQ(value, reqId);
    context.calderMediator->getUseCasePropValue(pay, QStringLiteral("VeltraDocumentGuid"), value);
    const com::LateBound made = project.object("Documents").object("Item", QStringLiteral("Pay"), 3);
    ASSERT_TRUE(made);
    EXPECT_EQ(value, made.get("GUID").toString());
    context.calderMediator->getUseCasePropValue(pay, QStringLiteral("VeltraDocType"), value);
    EXPECT_EQ(value, docType.get("GUID").toString());
    EXPECT_EQ(made.object("CalderItems").get("Count").toLong(), 1);
    const com::LateBound requirement = project.object("GetRequirement", reqId, 9, 2, 0);
    EXPECT_EQ(requirement.get("Text").toString(), QStringLiteral("Pay"));
    EXPECT_EQ(requirement.get("Name").toString(), QString());
    EXPECT_EQ(attribute(requirement, QStringLiteral("CalderItemID")), payId);
    // The document's action comes before the requirement's. The whole list is compared, so an
    // extra action would fail too.
    EXPECT_EQ(actionsOf(*context.projectManager), (QStringList{QStringLiteral("1/0"), QStringLiteral("0/0")}));
    const QString calls = desktop->calls().join(' ');
    // The requirement gets into the document's text through a request to the desktop, not through
    // the database alone.
    EXPECT_TRUE(calls.contains(QStringLiteral("InsertRequirementInDocument("))) << calls.toStdString();
}

// The same use case is used for each name, so once the first document exists the use case is
// linked, and each later successful call asks a question first.
TEST_P(CalderAddinMediatorUseCaseDocuments, NamesNeverLeadOutOfTheProjectFolder) {
    const CalderObject pay = context.calderMediator->getCalderUseCaseByID(payId);
    const com::LateBound docType = document("Core Requirements").object("DocType");
    const QString folder = QFileInfo(sample.mainPath()).absolutePath();
    struct Case {
        QString name;
        QString cleaned;  // "" refused
    };
    // Separators, colons and quotes are taken out along with leading dots: "c:\drive" becomes
    // "cdrive", and the closing bracket in the fourth name stays. When nothing but dots and blanks
    // was given, no name is left and the call is refused.
    const Case cases[] = {
        {QStringLiteral("..\\..\\evil"), QStringLiteral("evil")},
        {QStringLiteral("../up"), QStringLiteral("up")},
        {QStringLiteral("c:\\drive"), QStringLiteral("cdrive")},
        {QStringLiteral("say \"hi\")"), QStringLiteral("say hi)")},
        {QStringLiteral(".."), QString()},
        {QStringLiteral(" . "), QString()},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QString name = c.name, path, reqId;
        if (c.cleaned.isEmpty()) {
            // Just the first 16 characters of the message are given as the expected text.
            harness.answerNextMessageBox(kOk, text(1201).left(16));
        } else if (!first) {
            // The use case's requirement from the first document is linked already: Yes.
            harness.answerNextMessageBox(6, QStringLiteral("Pay"));
        }
        // Turns false with the first case that makes a document. It is updated after the branch
        // above has read it: done earlier, the very first case would line up an answer to a
        // question that is not asked.
        first = first && c.cleaned.isEmpty();
        const bool made = mediator().CreateDocument(name, path, QString(), sample.mainPath(), pay, docType, reqId);
        EXPECT_EQ(made, !c.cleaned.isEmpty());
        if (made) {
            // The cleaned name is handed back through the argument, so the caller goes on with the
            // name that was really used.
            EXPECT_EQ(name, c.cleaned);
            EXPECT_EQ(QFileInfo(path).absolutePath(), folder);
            EXPECT_TRUE(QFileInfo(path).fileName().startsWith(c.cleaned));
        }
    }
    // Looks on the disk as well as at the returned path: the folder above the project's must hold
    // no entry that begins with "evil" or "up".
    QDir parent = QFileInfo(folder).dir();
    for (const char* outside : {"evil", "up"})
        EXPECT_TRUE(parent.entryList({QString::fromLatin1(outside) + u'*'}).isEmpty()) << outside;

    // A line break is not cleaned out like the characters above; the name is refused with a
    // message.
    QString broken = QStringLiteral("two\r\nlines"), path, reqId;
    harness.answerNextMessageBox(kOk, QStringLiteral("two"));
    EXPECT_FALSE(mediator().CreateDocument(broken, path, QString(), sample.mainPath(), pay, docType, reqId));
}

TEST_P(CalderAddinMediatorUseCaseDocuments, AnExistingNameAsksAndAssociatingGivesANewRequirementInTheDocument) {
    const CalderObject pay = context.calderMediator->getCalderUseCaseByID(payId);
    const com::LateBound docType = document("Core Requirements").object("DocType");
    QString name = QStringLiteral("Core Requirements"), path, reqId;
    // No to the question about the existing document: nothing is made, and no action is left
    // pending.
    harness.answerNextMessageBox(7, QStringLiteral("Core Requirements"));
    EXPECT_FALSE(mediator().CreateDocument(name, path, QString(), sample.mainPath(), pay, docType, reqId));
    EXPECT_TRUE(actionsOf(*context.projectManager).isEmpty());

    ASSERT_TRUE(mediator().AssociateDocument(QStringLiteral("Core Requirements"), sample.mainPath(), pay, QString()));
    // The document existed and was linked, code 2, while its requirement is new, code 0.
    EXPECT_EQ(actionsOf(*context.projectManager), (QStringList{QStringLiteral("1/2"), QStringLiteral("0/0")}));
    QString reqGuid, typeGuid;
    context.calderMediator->getUseCasePropValue(pay, QStringLiteral("VeltraRequirementId"), reqGuid);
    context.calderMediator->getUseCasePropValue(pay, QStringLiteral("VeltraReqType"), typeGuid);
    const com::LateBound requirement = project.object("GetRequirement", reqGuid, 9, 2, 0);
    ASSERT_TRUE(requirement);
    EXPECT_EQ(requirement.get("Text").toString(), QStringLiteral("Pay"));
    // The use case records the requirement's type beside its id, and both must describe the same
    // requirement.
    EXPECT_EQ(requirement.object("ReqType").get("GUID").toString(), typeGuid);
    EXPECT_EQ(document("Core Requirements").object("CalderItems").get("Count").toLong(), 1);
}

using CalderAddinMediatorAssociation = CalderAddinMediatorRequirements;

// The link is made once from the use case and once from the requirement. The two differ in whether
// the project's GUID is written on the use case and its package, and in what the removal then
// records.
TEST_P(CalderAddinMediatorAssociation, BothSidesAfterAnAssociationAndItsRemoval) {
    const CalderObject pay = context.calderMediator->getCalderUseCaseByID(payId);
    const com::LateBound existing = sampleRequirement(false);
    QString typeName;
    mediator().getReqType(project, existing, typeName);
    // The order matters: in the first round nothing has yet written a project GUID on the package.
    // The other way round, the empty value expected for false would depend on the removal clearing
    // the package too.
    for (const bool fromRequirement : {false, true}) {
        SCOPED_TRACE(fromRequirement ? "from the requirement" : "from the use case");
        // Each round starts with an unlinked use case; a link left over could lead to a question
        // that has no answer lined up.
        context.calderMediator->clearUseCaseMapping(pay, false);
        com::LateBound requirement;
        // The text is "pay" and the use case is "Pay"; the association must go through with no
        // answer lined up for a question.
        ASSERT_TRUE(mediator().createVeltraRequirementForNewDoc(QStringLiteral("pay"), typeName, project, requirement));
        const QString guid = requirement.get("GUID").toString();
        ASSERT_TRUE(mediator().AssociateReq(sample.mainPath(), requirement, pay, fromRequirement));
        QString value;
        context.calderMediator->getUseCasePropValue(pay, QStringLiteral("VeltraRequirementId"), value);
        EXPECT_EQ(value, guid);
        context.calderMediator->getUseCasePropValue(pay, QStringLiteral("VeltraReqType"), value);
        EXPECT_EQ(value, requirement.object("ReqType").get("GUID").toString());
        context.calderMediator->getUseCasePropValue(pay, QStringLiteral("VeltraProjectGuid"), value);
        EXPECT_EQ(value, fromRequirement ? project.get("GUID").toString() : QString());
        const CalderObject package = pay.object(dispid::kUseCaseOwningCategory);
        EXPECT_EQ(package.call(dispid::kElementGetToolProperty, QStringLiteral("Veltra"), QStringLiteral("VeltraProjectGuid")).toString(),
                  fromRequirement ? project.get("GUID").toString() : QString());
        EXPECT_TRUE(mediator().IsReqMapped(requirement));
        EXPECT_EQ(mediator().UseCaseIdFromReq(requirement), payId);
        EXPECT_EQ(actionsOf(*context.projectManager).last(), QStringLiteral("0/2"));

        // The removal records the requirement's unlinking and clears the use case.
        EXPECT_FALSE(mediator().UseCaseMapClear(pay, false));
        context.calderMediator->getUseCasePropValue(pay, QStringLiteral("VeltraRequirementId"), value);
        EXPECT_EQ(value, QString());
        // After the second round's removal the last action is the unlinking, 0/1. In the first
        // round, where the use case held no project GUID, the last one is still the association's
        // 0/2.
        EXPECT_EQ(actionsOf(*context.projectManager).last(), fromRequirement ? QStringLiteral("0/1") : QStringLiteral("0/2"));
    }
}

TEST_P(CalderAddinMediatorAssociation, RefusalsLeaveTheUseCaseUnlinked) {
    const CalderObject pay = context.calderMediator->getCalderUseCaseByID(payId);
    const com::LateBound existing = sampleRequirement(false);
    QString typeName;
    mediator().getReqType(project, existing, typeName);
    com::LateBound tabbed;
    // A tab in the requirement's text is enough to refuse the association with a message.
    ASSERT_TRUE(mediator().createVeltraRequirementForNewDoc(QStringLiteral("Pay\tlater"), typeName, project, tabbed));
    harness.answerNextMessageBox(kOk, text(1054));
    EXPECT_FALSE(mediator().AssociateReq(sample.mainPath(), tabbed, pay, false));

    // Linked to another model: one question, No keeps everything.
    com::LateBound linked;
    ASSERT_TRUE(mediator().createVeltraRequirementForNewDoc(QStringLiteral("Pay"), typeName, project, linked));
    QString path = sample.mainPath();
    // An invented use case id. The call also puts the newly fetched requirement into linked, so
    // the attribute values changed below belong to that object.
    ASSERT_TRUE(mediator().CreateReqBackLink(path, linked, QStringLiteral("{elsewhere}"), project));
    const auto values = linked.object("AttrValues");
    // The back link carries the open model's name, so the attribute is overwritten by hand to make
    // the requirement look linked elsewhere. The change needs the requirement's Save after it.
    for (int32_t i = 1; i <= values.get("Count").toLong(); ++i)
        if (values.object("Item", i, 2).get("Label").toString() == QStringLiteral("CalderModelPath"))
            values.object("Item", i, 2).let("Text", QStringLiteral("Other model"));
    linked.call("Save");
    harness.answerNextMessageBox(7, QStringLiteral("Other model"));
    // After No both sides must be as before: the use case has no requirement id, and the
    // requirement still has the invented one.
    EXPECT_FALSE(mediator().AssociateReq(sample.mainPath(), linked, pay, false));
    QString value;
    context.calderMediator->getUseCasePropValue(pay, QStringLiteral("VeltraRequirementId"), value);
    EXPECT_EQ(value, QString());
    EXPECT_EQ(mediator().UseCaseIdFromReq(linked), QStringLiteral("{elsewhere}"));
}

TEST_P(CalderAddinMediatorAssociation, OneSavedTextRestoredAndBackLinkAttributes) {
    com::LateBound requirement = sampleRequirement(false);
    // Nothing has been saved yet, so there is nothing to restore.
    EXPECT_FALSE(mediator().RestoreRequirement(requirement));
    const QString original = requirement.get("Text").toString();
    EXPECT_TRUE(mediator().SaveRequirement(requirement));
    // A second save is turned down while one text is held, so the first saved text is the one that
    // comes back.
    EXPECT_FALSE(mediator().SaveRequirement(requirement));
    requirement.let("Text", QStringLiteral("changed"));
    // The changed text is stored, so the restore has to write the old one back and not merely drop
    // an unsaved change.
    requirement.call("Save");
    EXPECT_TRUE(mediator().RestoreRequirement(requirement));
    requirement.call("Refresh", 30);
    EXPECT_EQ(requirement.get("Text").toString(), original);

    // The main project's types have the three attributes, the partner's get them.
    EXPECT_TRUE(mediator().CalderAttrsExist(requirement.object("ReqType")));
    const com::LateBound partner{com::Ptr<com::Dispatchable>(sample.openPartner())};
    const com::LateBound partnerType = partner.object("ReqTypes").object("Item", 1, 3);
    // SetUp adds the attributes to the main project alone, so the partner's type starts without
    // them.
    EXPECT_FALSE(mediator().CalderAttrsExist(partnerType));
    EXPECT_TRUE(mediator().CreateCalderAttrs(partnerType));
    // The type is fetched again, so the check looks at what the project now holds and not at the
    // object that was used for creating.
    EXPECT_TRUE(mediator().CalderAttrsExist(partner.object("ReqTypes").object("Item", 1, 3)));
    EXPECT_TRUE(mediator().ProjectStructureRights(sample.mainPath(), project));
    EXPECT_FALSE(mediator().getReqTypeByName(requirement.object("ReqType").get("Name").toString(), sample.mainPath()).isNothing());
}

// Mapping one requirement must take exactly one entry off the list. The mediator adds to the list
// it is given and does not empty it first.
TEST_P(CalderAddinMediatorAssociation, UnmappedRequirementsOfADocumentAppendedToTheList) {
    const com::LateBound core = document("Core Requirements");
    ui::ListBox list;
    ASSERT_TRUE(mediator().LoadUnMappedReqsInList(core, list));
    const int unmapped = list.listCount();
    // The first entry is used below, so an empty list ends the test here.
    ASSERT_GT(unmapped, 0);
    EXPECT_TRUE(mediator().UnMappedReqsInDoc(core));
    EXPECT_TRUE(list.list(0).contains(QStringLiteral(": ")));
    // The entry's item data is the requirement's key, which leads from a list line back to the
    // requirement. The line itself has a part before ": " and ends with the requirement's text.
    const com::LateBound first{com::Ptr<com::Dispatchable>(shown->getRequirement(list.itemData(0), 1))};
    EXPECT_TRUE(list.list(0).endsWith(first.get("Text").toString()));
    QString path = sample.mainPath();
    com::LateBound mapped = first;
    ASSERT_TRUE(mediator().CreateReqBackLink(path, mapped, payId, project));
    ui::ListBox again;
    ASSERT_TRUE(mediator().LoadUnMappedReqsInList(core, again));
    EXPECT_EQ(again.listCount(), unmapped - 1);
    ASSERT_TRUE(mediator().LoadUnMappedReqsInList(core, again));
    // Loaded twice without clearing: with 5 unmapped at first, one link leaves 4, and the second
    // load makes 8.
    EXPECT_EQ(again.listCount(), 2 * (unmapped - 1));
    EXPECT_FALSE(mediator().LoadUnMappedReqsInList(com::LateBound(), again));
}

using CalderAddinMediatorProjects = CalderAddinMediatorRequirements;

// Below this key a value's name is the variable and its text the folder it stands for.
const QString kPathMapKey = QStringLiteral("Software\\Sefton Software\\Calder\\Virtual Path Map");

// A path-map variable for the life of the object.
struct ScopedVariable {
    // The parameter has the member's name and has been moved from by the time the body runs. Hence
    // this->name: a plain name would be the emptied parameter, and the value would be written
    // under the wrong name.
    ScopedVariable(QString name, const QString& folders) : name(std::move(name)) {
        win::writeString(win::HKEY_CURRENT_USER, kPathMapKey, this->name, folders);
    }
    // Runs also when an ASSERT leaves the test early, so no variable stays behind for later tests.
    ~ScopedVariable() { win::deleteValue(win::HKEY_CURRENT_USER, kPathMapKey, name); }
    QString name;
};

TEST_P(CalderAddinMediatorProjects, StoredPathGuidAndPathMapVariables) {
    const QString mainGuid = project.get("GUID").toString();
    const com::LateBound partner{com::Ptr<com::Dispatchable>(sample.openPartner())};
    const QString partnerGuid = partner.get("GUID").toString();
    com::LateBound found;
    EXPECT_EQ(mediator().GetProject(sample.mainPath(), mainGuid, found), 0);
    EXPECT_EQ(found.get("GUID").toString(), mainGuid);

    // The stored file is another project: the GUID is compared and the search asks.
    harness.answerNextMessageBox(7, text(841));
    // The stored path opens a file, but with another GUID. The search asks, is answered No, and
    // the result is 6, different from the 1 that other look-ups give for not found.
    EXPECT_EQ(mediator().GetProject(sample.mainPath(), partnerGuid, found), 6);

    // A moved project found under the second variable; the use case records the "$" form.
    const QString empty = QDir(sample.folder()).filePath(QStringLiteral("empty"));
    QDir().mkpath(empty);
    // The first variable leads to an empty folder, so the search has to go on to the second. Both
    // stay set until the test ends.
    const ScopedVariable first(QStringLiteral("FIRST"), empty);
    const ScopedVariable second(QStringLiteral("SECOND"), QFileInfo(sample.mainPath()).absolutePath());
    // Passed by reference: the path that leads nowhere is replaced by the variable's form,
    // "$SECOND\" and the file's name.
    QString path = QStringLiteral("/nowhere/Sample.vls");
    found = mediator().FindProject(path, mainGuid);
    ASSERT_TRUE(found);
    EXPECT_EQ(path, QStringLiteral("$SECOND\\") + QFileInfo(sample.mainPath()).fileName());
    EXPECT_EQ(mediator().GetProject(QStringLiteral("/nowhere/Sample.vls"), mainGuid, found), 0);

    // Brackets in a project file's name are plain characters: the file is opened, nothing asked.
    const QString bracketed = QDir(sample.folder()).filePath(QStringLiteral("Main [2].vls"));
    // As a wildcard, [2] would stand for the single character 2 and match "Main 2.vls" but not
    // this file. The copy has the main project's GUID, so it passes the comparison.
    ASSERT_TRUE(QFile::copy(sample.mainPath(), bracketed));
    // Emptied, so that the project found earlier cannot satisfy the checks below.
    found = com::LateBound();
    EXPECT_EQ(mediator().GetProject(bracketed, mainGuid, found), 0);
    ASSERT_TRUE(found);
    EXPECT_EQ(found.get("GUID").toString(), mainGuid);
    QFile::remove(bracketed);

    // The browse pass: a pick of the wrong project asks again; No ends it.
    path = QStringLiteral("/nowhere/Unknown.vls");
    // Yes opens the file dialog, the partner's file has the wrong GUID, and the second question is
    // answered No. In the next call the dialog is cancelled, which ends the search without a
    // further question.
    harness.answerNextMessageBox(6, text(841));
    harness.services().fileOpen().answer(sample.partnerPath());
    harness.answerNextMessageBox(7, text(843));
    EXPECT_FALSE(mediator().FindProject(path, mainGuid));
    harness.answerNextMessageBox(6, text(841));
    harness.services().fileOpen().cancel();
    EXPECT_FALSE(mediator().FindProject(path, mainGuid));

    com::LateBound document;
    // The local variable hides the fixture's function of the same name, hence this->.
    const QString guid = this->document("Core Requirements").get("GUID").toString();
    EXPECT_EQ(mediator().getVeltraDocument(sample.mainPath(), guid, document), 0);
    EXPECT_EQ(document.get("Name").toString(), QStringLiteral("Core Requirements"));
    EXPECT_EQ(mediator().getVeltraDocument(sample.mainPath(), QString(), document), 1);
}

// Each suite name needs an instantiation of its own, also when it is an alias of the same fixture;
// without one its tests would not run. Here each test runs once per engine.
INSTANTIATE_TEST_SUITE_P(, CalderAddinMediatorProjects, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });
TEST_P(CalderAddinMediatorAssociation, UseCaseToDocumentThenItsItemAndTheDocumentTakenOff) {
    const CalderObject pay = context.calderMediator->getCalderUseCaseByID(payId);
    const com::LateBound core = document("Core Requirements");
    EXPECT_FALSE(mediator().GetCalderItemFromDoc(core));
    // No requirement is passed, so one is made from the use case's name, as the "Pay" text and the
    // 0/0 action below show.
    ASSERT_TRUE(mediator().AssociateUseCaseToDoc(core, pay, true, com::LateBound()));
    QString value;
    context.calderMediator->getUseCasePropValue(pay, QStringLiteral("VeltraDocumentGuid"), value);
    EXPECT_EQ(value, core.get("GUID").toString());
    context.calderMediator->getUseCasePropValue(pay, QStringLiteral("VeltraProjectGuid"), value);
    EXPECT_EQ(value, project.get("GUID").toString());
    QString reqGuid;
    context.calderMediator->getUseCasePropValue(pay, QStringLiteral("VeltraRequirementId"), reqGuid);
    const com::LateBound requirement = project.object("GetRequirement", reqGuid, 9, 2, 0);
    ASSERT_TRUE(requirement);
    EXPECT_EQ(requirement.get("Text").toString(), QStringLiteral("Pay"));
    // The manager's list holds the key of the new requirement and no other.
    EXPECT_EQ(context.projectManager->m_colRequirements, (QList<int32_t>{int32_t(requirement.get("Key").toLong())}));
    EXPECT_EQ(actionsOf(*context.projectManager), (QStringList{QStringLiteral("1/2"), QStringLiteral("0/0")}));

    // One item: returned without a choice.
    const com::LateBound item = mediator().GetCalderItemFromDoc(document("Core Requirements"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item.get("ItemKey").toString(), payId);

    QString path = sample.mainPath();
    EXPECT_TRUE(mediator().disassociateDoc(path, QString(), pay));
    context.calderMediator->getUseCasePropValue(pay, QStringLiteral("VeltraDocumentGuid"), value);
    EXPECT_EQ(value, QString());
    EXPECT_EQ(document("Core Requirements").object("CalderItems").get("Count").toLong(), 0);
    EXPECT_EQ(actionsOf(*context.projectManager).last(), QStringLiteral("1/1"));
    // Without a document link: True, nothing recorded.
    const int recorded = actionsOf(*context.projectManager).size();
    EXPECT_TRUE(mediator().disassociateDoc(path, QString(), pay));
    EXPECT_EQ(actionsOf(*context.projectManager).size(), recorded);
    // The desktop was started by the fixture's SetUp and not by the mediator, so the mediator must
    // not claim it.
    EXPECT_FALSE(mediator().StartedVeltra());
}

INSTANTIATE_TEST_SUITE_P(, CalderAddinMediatorAssociation, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });
INSTANTIATE_TEST_SUITE_P(, CalderAddinMediatorUseCaseDocuments, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });
INSTANTIATE_TEST_SUITE_P(, CalderAddinMediatorRequirements, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace calderaddin
