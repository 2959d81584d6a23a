// A requirement's or a document's use case shown in the modeller (its diagrams, a missing use
// case, a package not loaded, the name check), the questions before the use-case list of a
// requirement, and the selection test.
#include "addineventcontroller_test.h"

#include "frmusecaselist.h"
#include "selectucdiagform.h"

#include "ui/textbox.h"
#include "ui/treenode.h"
#include "ui/treeview.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace calderaddin {
namespace {

using repository::Engine;
using testing::CalderAddinEvents;
using testing::kOk;
namespace id = dispid;

using testing::kNo;
using testing::kYes;

// Fixture for the display tests: linkTo sets up a requirement and a use case that agree on both
// sides, and shown turns the modeller's log into short steps with names in place of ids, so a test
// can compare the exact order of calls.
class CalderAddinDisplay : public CalderAddinEvents {
protected:
    // The requirement linked to the use case (both sides), its text the use case's name.
    void linkTo(const char* name, const QString& modelFile) {
        // The use case is looked for by the requirement's GUID and the first match wins, so a link
        // left by an earlier case would show the wrong one. The loop may clear the named use case
        // too, as it is linked again right after.
        for (const char* other : {"Pay", "One", "Two", "Invoice"})
            link(useCase(other), "VeltraRequirementId", QString());
        const CalderObject uc = useCase(name);
        link(uc, "VeltraProjectPath", sample.mainPath());
        link(uc, "VeltraRequirementId", requirement.get("GUID").toString());
        ASSERT_TRUE(modelling::backlink::write(requirement, ids.value(QLatin1String(name)), modelFile,
                                               QStringLiteral("UseCase")));
        // With the text set to the use case's name, the display finds no conflict and opens no
        // window for it.
        bool dontUpdate = false;
        ASSERT_TRUE(context.veltraMediator->UpdateReq(requirement, QLatin1String(name), sample.mainPath(), dontUpdate));
    }
    // Returns the display steps logged since the last call and empties the log, so each call
    // covers only what happened after the one before.
    QStringList shown() {
        QStringList steps = application_->session()->log().filter(
            QRegularExpression(QStringLiteral("^(Visible|Activate|Update|SelectElement|Present) ")));
        application_->session()->log().clear();
        // Unique ids differ between runs. Replacing them gives fixed lines such as "SelectElement
        // Main One".
        for (QString& step : steps) {
            for (auto it = ids.cbegin(); it != ids.cend(); ++it)
                step.replace(it.value(), it.key());
        }
        return steps;
    }};

// Runs each case first by requirement and then by document, since the two differ in the Update and
// Present steps.
TEST_P(CalderAddinDisplay, AUseCaseShownOnItsDiagramsByRequirementAndByDocument) {
    const com::LateBound document = coreDocument();
    struct Case {
        const char* useCase;
        const char* pick;  // the diagram chosen in the choice window; "" to cancel it
        QStringList byRequirement;
        QStringList byDocument;
        bool result;
    };
    // Pay is on no diagram, One on a single diagram and Two on two, which covers the three
    // branches of showOnDiagrams. Two appears twice, once with Detail picked and once cancelled,
    // where no step at all may be logged.
    const Case cases[] = {
        {"Pay", "", {"Present Pay"}, {"Present Pay"}, true},
        {"One",
         "",
         {"Visible Main 1", "Activate Main", "Update Main", "SelectElement Main One", "Present One"},
         {"Visible Main 1", "Activate Main", "SelectElement Main One"},
         true},
        {"Two", "Detail", {"Visible Detail 1", "Activate Detail", "Update Detail", "Present Two"},
         {"Visible Detail 1", "Activate Detail"}, true},
        {"Two", "", {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.useCase + std::string(" ") + c.pick);
        linkTo(c.useCase, modelPath);
        context.projectManager->RemoveAction();
        const auto choose = [&](ui::Form& form) {
            if (*c.pick) {  // the diagrams in the model's order: "Main", "Detail"
                // Nodes count from 1, so node 2 is "Detail". The click lands in the middle of its
                // row, so the pick goes through the tree's own selection.
                ui::TreeView& tree = static_cast<SelectUCDiagForm&>(form).UCDiagTV();
                QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                                  tree.visualRect(tree.nodeAt(2).modelIndex()).center());
            }
            harness.click(form, QLatin1String(*c.pick ? "OKBtn" : "CancelBtn"));
        };
        // Only the use case with several diagrams opens the choice window. The handler is set
        // again before the call by document, which opens it a second time.
        if (QLatin1String(c.useCase) == QLatin1String("Two"))
            harness.whenShown(QStringLiteral("SelectUCDiagForm"), choose);
        // A value that must disappear: it shows that the method clears the string even when no
        // name changed.
        QString changed = QStringLiteral("stale");
        // Throws away whatever linkTo logged, so that only the display's own steps are compared.
        shown();
        EXPECT_EQ(events().ProcessDisplayCalderUseCase(requirement, changed), c.result);
        EXPECT_EQ(shown(), c.byRequirement);
        EXPECT_EQ(changed, QString());

        // Removed before it is added, so the document holds exactly one link to this use case.
        modelling::backlink::removeDocumentLink(document, ids.value(QLatin1String(c.useCase)));
        modelling::backlink::addDocumentLink(document, modelPath, ids.value(QLatin1String(c.useCase)));
        if (QLatin1String(c.useCase) == QLatin1String("Two"))
            harness.whenShown(QStringLiteral("SelectUCDiagForm"), choose);
        // The link was written past this object, so it is refreshed before its items are read.
        document.call("Refresh");
        EXPECT_EQ(events().ProcessDisplayCalderUseCaseByDoc(document, changed), c.result);
        EXPECT_EQ(shown(), c.byDocument);
        // Leaves the document without this item, so the next case does not find the old use case.
        modelling::backlink::removeDocumentLink(document, ids.value(QLatin1String(c.useCase)));
    }
}

// The steps build on each other: each leaves the model file, the back link or the document in the
// state the next one needs, so their order matters.
TEST_P(CalderAddinDisplay, MissingLinksAndUseCasesAreTold) {
    QString changed;
    // No model path on the requirement.
    harness.answerNextMessageBox(kOk, text(810).left(12));
    EXPECT_FALSE(events().ProcessDisplayCalderUseCase(requirement, changed));
    // A model that is not had: the user keeps the open one.
    ASSERT_TRUE(modelling::backlink::write(requirement, QStringLiteral("x"), QStringLiteral("/nowhere/other.mdl"),
                                           QStringLiteral("UseCase")));
    // Answers are used in the order they are queued: No to the question about the other model,
    // then OK to the message that the model is not had.
    harness.answerNextMessageBox(kNo);
    harness.answerNextMessageBox(kOk, text(820).left(12));
    EXPECT_FALSE(events().ProcessDisplayCalderUseCase(requirement, changed));

    // A model that is not the current one is opened by its name.
    linkTo("One", modelPath);
    // Saved first, because create makes a new model current and the link must be found in the file
    // when that is opened again.
    application_->session()->save();
    application_->session()->create();
    EXPECT_TRUE(events().ProcessDisplayCalderUseCase(requirement, changed));
    QString current;
    model().getCalderModelName(current);
    EXPECT_EQ(current, modelPath);
    // The search goes by the GUID stored on the use case, not by the item id in the back link.
    // Without clearing it in the saved file, "One" would still be found below and nothing would be
    // missing.
    link(useCase("One"), "VeltraRequirementId", QString());
    application_->session()->save();

    // The use case is gone: with a package not loaded only 880; else the question, and only Yes
    // takes the back link off.
    ASSERT_TRUE(modelling::backlink::write(requirement, QStringLiteral("{gone}"), modelPath, QStringLiteral("UseCase")));
    const QString unit = QDir(sample.folder()).filePath(QStringLiteral("Billing.cat"));
    // With its file moved away, the package cannot be loaded when the model is opened again.
    ASSERT_TRUE(QFile::rename(unit, unit + QStringLiteral(".away")));
    // A new model takes the place of the open one, so openModel reads the units from disk again.
    application_->session()->create();
    openModel();
    harness.answerNextMessageBox(kOk, text(880));
    EXPECT_FALSE(events().ProcessDisplayCalderUseCase(requirement, changed));
    // With the file back and the model reopened every unit is loaded, which is what leads to the
    // question.
    ASSERT_TRUE(QFile::rename(unit + QStringLiteral(".away"), unit));
    application_->session()->create();
    openModel();
    // The end of the first text, after the model's name, and the second text, joined by the line
    // break that lineOf puts between them.
    const QString gone = QStringLiteral("has no use case for this requirement, and every unit of the model is loaded.\r\n"
                                        "Do you want to remove the link to the missing use case?");
    // No must come first: it leaves the back link for the second round, where Yes removes it.
    for (const int answer : {kNo, kYes}) {
        harness.answerNextMessageBox(answer, gone);
        EXPECT_FALSE(events().ProcessDisplayCalderUseCase(requirement, changed));
        EXPECT_EQ(modelling::backlink::read(requirement, modelling::backlink::kItemId, 30),
                  answer == kNo ? QStringLiteral("{gone}") : QString());
    }

    // A document without items, and one whose item names a use case the model lacks.
    const com::LateBound document = coreDocument();
    harness.answerNextMessageBox(kOk, text(825).left(12));
    EXPECT_FALSE(events().ProcessDisplayCalderUseCaseByDoc(document, changed));
    // The file is the open model, so the model is found and only the use case is missing.
    modelling::backlink::addDocumentLink(document, modelPath, QStringLiteral("{gone}"));
    document.call("Refresh");
    // Only the second line of the message is given, so a part of the text is enough for a match.
    harness.answerNextMessageBox(kYes, text(315));
    EXPECT_FALSE(events().ProcessDisplayCalderUseCaseByDoc(document, changed));
    document.call("Refresh");
    // The Yes took the document's only item off, and the count shows it after the refresh.
    EXPECT_EQ(document.object("CalderItems").get("Count").toLong(), 0);
}

// Three conflicts in a row, each made by renaming the use case while the requirement keeps the
// name settled before: "Pay", then "Pay now", then "Pay later".
TEST_P(CalderAddinDisplay, ANameConflictHandsBackTheTextOrTheKey) {
    linkTo("Pay", modelPath);
    useCase("Pay").put(id::kElementName, QStringLiteral("Pay now"));
    // Choosing the use case's name changes the requirement's text, so the new text is handed back.
    harness.whenShown(QStringLiteral("frmResolveName"), [&](ui::Form& shown) {
        harness.click(shown, QStringLiteral("optUseCase"));
        harness.click(shown, QStringLiteral("cmdOk"));
    });
    QString changed;
    EXPECT_TRUE(events().ProcessDisplayCalderUseCase(requirement, changed));
    EXPECT_EQ(changed, QStringLiteral("Pay now"));

    // By document: the requirement's key as text.
    const com::LateBound document = coreDocument();
    modelling::backlink::addDocumentLink(document, modelPath, ids.value(QStringLiteral("Pay")));
    document.call("Refresh");
    // After the first part both sides read "Pay now", so a further rename is needed to open the
    // window again.
    useCase("Pay").put(id::kElementName, QStringLiteral("Pay later"));
    harness.whenShown(QStringLiteral("frmResolveName"), [&](ui::Form& shown) {
        harness.click(shown, QStringLiteral("optUseCase"));
        harness.click(shown, QStringLiteral("cmdOk"));
    });
    EXPECT_TRUE(events().ProcessDisplayCalderUseCaseByDoc(document, changed));
    // By document the requirement's key comes back, although it was again the text that changed.
    EXPECT_EQ(changed, QString::number(requirement.get("Key").toLong()));
    // The requirement's own name kept: no window, nothing handed back.
    harness.whenShown(QStringLiteral("frmResolveName"), [&](ui::Form& shown) {
        harness.click(shown, QStringLiteral("optReq"));
        harness.click(shown, QStringLiteral("cmdOk"));
    });
    // This time the requirement's name wins: "Pay at once" is replaced by "Pay later" on the use
    // case, and the requirement stays as it was.
    useCase("Pay").put(id::kElementName, QStringLiteral("Pay at once"));
    EXPECT_TRUE(events().ProcessDisplayCalderUseCase(requirement, changed));
    // changed still held the key from the call by document, so an empty string shows that it was
    // cleared.
    EXPECT_EQ(changed, QString());
    EXPECT_EQ(useCase("Pay").get(id::kElementName).toString(), QStringLiteral("Pay later"));
}

// Checks which question comes before the list, depending on where the back link points and whether
// a use case here carries the requirement, and that No keeps the list closed.
TEST_P(CalderAddinDisplay, QuestionsBeforeTheListOfARequirement) {
    struct Case {
        const char* name;
        const char* backLinkModel;  // "" none, "this" the open model, else another file
        bool linkedHere;
        int answer;          // to the one question; 0 for none
        qint32 question;
        bool listShown;
    };
    // The first case has no back link and must reach the list without a question. The others come
    // in pairs of model and link state, with question numbers that differ between the cases.
    const Case cases[] = {
        {"no back link", "", false, 0, 0, true},
        {"another model, No", "/elsewhere/other.mdl", false, kNo, 720, false},
        {"another model, Yes", "/elsewhere/other.mdl", false, kYes, 677, true},
        {"this model, nothing linked", "this", false, kYes, 720, true},
        {"this model, linked here, No", "this", true, kNo, 700, false},
        {"this model, linked here, Yes", "this", true, kYes, 710, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CalderObject pay = useCase("Pay");
        link(pay, "VeltraRequirementId", c.linkedHere ? requirement.get("GUID").toString() : QString());
        // Takes off the back link of the case before, so each case starts from its own row only.
        modelling::backlink::clear(requirement, 30);
        if (*c.backLinkModel) {
            // The path of the open model is given in capitals, so the case holds only if paths are
            // compared without regard to case.
            const QString file = QLatin1String(c.backLinkModel) == QLatin1String("this") ? modelPath.toUpper()
                                                                                        : QLatin1String(c.backLinkModel);
            ASSERT_TRUE(modelling::backlink::write(requirement, QStringLiteral("x"), file, QStringLiteral("UseCase")));
        }
        if (c.answer)
            harness.answerNextMessageBox(c.answer, text(c.question).left(12));
        bool listed = false;
        // The handler is set only where the list is expected; listed stays false when the window
        // does not open.
        if (c.listShown) {
            harness.whenShown(QStringLiteral("frmUseCaseList"), [&](ui::Form& shown) {
                listed = true;
                EXPECT_EQ(static_cast<frmUseCaseList&>(shown).txtCalderModel().text(), modelPath);
                harness.click(shown, QStringLiteral("cmdCancel"));
            });
        }
        // False in every case: either the question was answered with No or the list was cancelled,
        // so nothing was linked.
        EXPECT_FALSE(events().ProcessUseCaseFromReq(requirement, true));
        EXPECT_EQ(listed, c.listShown);
        // Yes to the link here takes it off before the list opens, whatever the list does.
        EXPECT_EQ(property(pay, "VeltraRequirementId").isEmpty(), !c.linkedHere || c.listShown);
    }
}

// The menu items are enabled only for exactly one selected use case that has both a project path
// and a requirement id.
TEST_P(CalderAddinDisplay, TheSelectionIsOneLinkedUseCase) {
    struct Case {
        QStringList selected;
        bool path;
        bool requirement;
        bool mapped;
    };
    // Each row but the last breaks one condition: nothing selected, two selected, no path, no
    // requirement id. The last one meets them all.
    const Case cases[] = {
        {{}, true, true, false},
        {{QStringLiteral("Pay"), QStringLiteral("One")}, true, true, false},
        {{QStringLiteral("Pay")}, false, true, false},
        {{QStringLiteral("Pay")}, true, false, false},
        {{QStringLiteral("Pay")}, true, true, true},
    };
    for (const Case& c : cases) {
        link(useCase("Pay"), "VeltraProjectPath", c.path ? sample.mainPath() : QString());
        // "{R}" is no requirement of the sample; a non-empty id is enough for this test.
        link(useCase("Pay"), "VeltraRequirementId", c.requirement ? QStringLiteral("{R}") : QString());
        application_->session()->selectedUseCases().clear();
        for (const QString& name : c.selected)
            application_->session()->selectedUseCases() << ids.value(name);
        // Starts as the opposite of the expected value, so a method that left it untouched would
        // fail.
        bool mapped = !c.mapped;
        // The result is true even when the items stay disabled; the answer is in mapped alone.
        EXPECT_TRUE(events().ProcessEnableContextMenuItems(app(), mapped));
        EXPECT_EQ(mapped, c.mapped);
    }
    // Without an application object the call still returns true and must set mapped to false.
    bool mapped = true;
    EXPECT_TRUE(events().ProcessEnableContextMenuItems(CalderObject(), mapped));
    EXPECT_FALSE(mapped);
}

// Runs every test of the fixture once on SQLite and once on PostgreSQL, with the engine's label as
// the name of the variant.
INSTANTIATE_TEST_SUITE_P(, CalderAddinDisplay, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace calderaddin
