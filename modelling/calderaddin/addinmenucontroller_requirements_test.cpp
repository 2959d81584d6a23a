// The requirement commands on the sample project: opening a link (unlinked, dangling, linked),
// the requirement picker's choice linked on both sides, and the messages that stop a command.
#include "addinmenucontroller_test.h"

#include "modelling/shared/addinresources.h"
#include "ui/listbox.h"

#include <QFileInfo>

namespace calderaddin {
namespace {

using namespace testing;
using repository::Engine;

// Well formed, but no requirement in the sample project has it. Stored on a use case it makes a
// dangling link, and its fixed value lets a test see whether the link was kept or replaced.
const QString kDeletedGuid = QStringLiteral("{00000000-0000-0000-0000-00000000BEEF}");

// Gives "Pay" a project and a requirement type but no requirement. Each test sets up the link
// state it needs from there.
class CalderAddinRequirementCommands : public CalderAddinCommands {
protected:
    // The base set-up runs first because the lines after it already use the sample requirement and
    // the model.
    void SetUp() override {
        CalderAddinCommands::SetUp();
        typeGuid = requirement.object("ReqType").get("GUID").toString();
        // "Pay" on the project with the type of the sample requirement.
        link(useCase("Pay"), "VeltraProjectPath", sample.mainPath());
        link(useCase("Pay"), "VeltraReqType", typeGuid);
    }
    // Looks up by GUID (mode 9) and answers 0 when nothing is found.
    int32_t keyOf(const QString& guid) {
        const com::LateBound found = project.object("GetRequirement", guid, int32_t(9), int32_t(2), int32_t(0));
        return found ? found.get("Key").toLong() : 0;
    }
    // Refreshes before writing, since a command may have changed the stored requirement through an
    // object of its own. Save then makes the new text visible to the next command.
    void setText(const com::LateBound& r, const char* value) {
        r.call("Refresh", int32_t(30));
        r.let("Text", QString::fromLatin1(value));
        r.call("Save");
    }
    // Counts rows in the database itself, so a requirement that was created but left unlinked is
    // noticed too.
    int requirementCount() {
        return sample.mainDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS")).toInt();
    }
    // The next showing of the properties dialog closed by a button; counts the showings, keeps
    // the caption and takes its picture on one engine.
    void closePropertiesWith(const char* button, const char* picture = nullptr) {
        // One call prepares one showing, so a test calls this again before each command that opens
        // the dialog. The step runs later, inside that command, and keeps button and picture as
        // bare pointers; they have to outlive it, as string literals do.
        harness.whenShown(QStringLiteral("frmVozOvaperty"), [this, button, picture](ui::Form& form) {
            ++propertiesShown;
            propertiesCaption = form.caption();
            if (picture && GetParam() == Engine::SQLite) {
                EXPECT_TRUE(ui::testing::Harness::screenshot(form, dialogs::testing::screenshotPath(QLatin1String(picture))));
            }
            harness.click(form, QLatin1String(button));
        });
    }
    // A sample requirement whose text holds more than text.
    com::LateBound richRequirement() {
        // Answers the first match, or an empty object when the sample has none, which the caller
        // has to assert.
        for (const int32_t key : sample.main().requirementKeys) {
            const com::LateBound r = project.object("GetRequirement", key, int32_t(1), int32_t(2), int32_t(0));
            if (r && r.get("TextContainsNonTextData").toBool())
                return r;
        }
        return {};
    }

    QString typeGuid;
    // Not reset within a test, so the expected values add up: 1 after the first dialog, 2 after
    // the second.
    int propertiesShown = 0;
    QString propertiesCaption;
};

// Takes one use case through three states in turn, each building on the one before: the
// requirement linked first is then changed in letter case, and later renamed out of the way.
TEST_P(CalderAddinRequirementCommands, OpeningAnUnlinkedADanglingAndALinkedUseCase) {
    const QString payId = ids.value(QStringLiteral("Pay"));
    const CalderObject pay = useCase("Pay");
    select("Pay");
    // Unlinked, with a requirement of the same text: the open's question; Yes links that one.
    com::LateBound same;
    // Made with the sample requirement's type, because NewRequirement passes the use case's type
    // to its search by name.
    ASSERT_EQ(mediator().createVeltraRequirement(QStringLiteral("Pay"), requirement.object("ReqType").get("Name").toString(),
                                                 project, same),
              0);
    same.call("Save");
    // The question has the use case's name put into it, so only its first twelve characters are
    // compared.
    harness.answerNextMessageBox(kYes, text(515).left(12));
    closePropertiesWith("cmdOK");
    EXPECT_EQ(menu().OpenRequirement(), AddinMenuController::kTrue);
    EXPECT_EQ(harness.messageBoxes().last().request.title, text(505));
    EXPECT_EQ(property(pay, "VeltraRequirementId"), same.get("GUID").toString());
    // Both halves of the link are checked: the GUID on the use case above, the use case's id on
    // the requirement here.
    EXPECT_EQ(storedBackLink(same.get("Key").toLong(), "CalderItemID"), payId);
    // Linking an existing requirement leaves "0/2" pending; the creation further down leaves
    // "0/0". The difference shows which path ran.
    EXPECT_EQ(pending(), QStringList{QStringLiteral("0/2")});
    EXPECT_EQ(propertiesShown, 1);

    // Linked, the text differing only in letter case: shown, no conflict to resolve.
    setText(same, "PAY");
    // Taken before the command, so that an unexpected message box shows up as a higher number
    // afterwards.
    const int boxes = int(harness.messageBoxes().shown().size());
    closePropertiesWith("cmdCancel");
    EXPECT_EQ(menu().OpenRequirement(), AddinMenuController::kTrue);
    EXPECT_EQ(int(harness.messageBoxes().shown().size()), boxes);
    EXPECT_EQ(propertiesShown, 2);

    // Dangling: No changes nothing; Yes makes a new requirement and links it.
    link(pay, "VeltraRequirementId", kDeletedGuid);
    // Takes away the action left by the first link, so that pending() below holds only what the
    // creation adds.
    context.projectManager->RemoveAction();
    harness.answerNextMessageBox(kNo, text(506));
    EXPECT_EQ(menu().OpenRequirement(), AddinMenuController::kFalse);
    EXPECT_EQ(property(pay, "VeltraRequirementId"), kDeletedGuid);
    // Without the new name, NewRequirement would find this requirement under "Pay" and offer to
    // link it instead of creating one.
    setText(same, "Paid");
    const int count = requirementCount();
    harness.answerNextMessageBox(kYes, text(506));
    closePropertiesWith("cmdOK");
    EXPECT_EQ(menu().OpenRequirement(), AddinMenuController::kTrue);
    // One more row proves that a requirement was created and not an existing one linked.
    EXPECT_EQ(requirementCount(), count + 1);
    const QString made = property(pay, "VeltraRequirementId");
    ASSERT_NE(made, kDeletedGuid);
    EXPECT_EQ(storedBackLink(keyOf(made), "CalderItemID"), payId);
    EXPECT_EQ(pending(), QStringList{QStringLiteral("0/0")});
    EXPECT_EQ(savedProperty("Pay", "VeltraRequirementId"), made);
}

// The three commands meet in showLinkedRequirement, where the refusal is made. It also depends on
// the requirement's text differing from "Pay", since equal texts skip the check.
TEST_P(CalderAddinRequirementCommands, ALinkedRequirementWithMoreThanTextIsNeverShown) {
    const com::LateBound rich = richRequirement();
    ASSERT_TRUE(rich);
    link(useCase("Pay"), "VeltraRequirementId", rich.get("GUID").toString());
    select("Pay");
    // A properties dialog shown would wait with no step and fail the test.
    struct Command {
        const char* what;
        std::function<int16_t()> run;
        // Number of the title text. The message is the same for the three commands, so the title
        // is what tells them apart.
        qint32 title;
    };
    const Command commands[] = {
        {"open", [&] { return menu().OpenRequirement(); }, 510},
        {"new", [&] { return menu().NewRequirement(false, CalderObject()); }, 460},
        {"associate", [&] { return menu().AssociateRequirement(); }, 525},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.what);
        // Prepared anew in each pass, because one answer serves one message box.
        harness.answerNextMessageBox(kOk, text(1050));
        EXPECT_EQ(c.run(), AddinMenuController::kFalse);
        EXPECT_TRUE(harness.messageBoxes().last().request.prompt.contains(text(1051)));
        EXPECT_EQ(harness.messageBoxes().last().request.title, text(c.title));
        // A refusal must leave the link as it was.
        EXPECT_EQ(property(useCase("Pay"), "VeltraRequirementId"), rich.get("GUID").toString());
    }
    EXPECT_TRUE(pending().isEmpty());
}

TEST_P(CalderAddinRequirementCommands, ANewRequirementNeedsAType) {
    const int count = requirementCount();
    select("Pay");
    // No requirement type for the use case.
    link(useCase("Pay"), "VeltraReqType", QString());
    // With the type property emptied, defaultType finds nothing and the command stops before it
    // searches by name or creates anything.
    harness.answerNextMessageBox(kOk, text(490));
    EXPECT_EQ(menu().NewRequirement(false, CalderObject()), AddinMenuController::kFalse);
    EXPECT_EQ(harness.messageBoxes().last().request.title, text(460));

    // The count, the link and the pending actions together show that the refusal left no trace.
    EXPECT_EQ(requirementCount(), count);
    EXPECT_EQ(property(useCase("Pay"), "VeltraRequirementId"), QString());
    EXPECT_TRUE(pending().isEmpty());
}

// Runs the picker three times over: cancelled, answered with one requirement, and bypassed because
// a link exists.
TEST_P(CalderAddinRequirementCommands, ARequirementChosenInThePickerIsLinkedOnBothSides) {
    const QString payId = ids.value(QStringLiteral("Pay"));
    const QString tag = requirement.get("Tag").toString();
    setText(requirement, "Pay");  // no name conflict to resolve
    select("Pay");
    // Nothing chosen: nothing changes.
    harness.whenShown(QStringLiteral("frmReqBrowser"),
                      [&](ui::Form& picker) { harness.click(picker, QStringLiteral("cmdCancel")); });
    EXPECT_EQ(menu().AssociateRequirement(), AddinMenuController::kFalse);
    EXPECT_EQ(property(useCase("Pay"), "VeltraRequirementId"), QString());

    // Filled inside the step and checked after the command, when the picker is already closed.
    QString caption;
    harness.whenShown(QStringLiteral("frmReqBrowser"), [&](ui::Form& picker) {
        caption = picker.caption();
        auto* list = harness.find<ui::ListBox>(picker, QStringLiteral("lReqs"));
        std::vector<int> rows;
        // The character after the tag keeps a longer tag from matching: looking for "UC1 " does
        // not hit a row that starts with "UC10 ".
        for (int i = 0; i < list->listCount(); ++i)
            if (list->list(i).startsWith(tag + u' ') || list->list(i).contains(tag + u':'))
                rows.push_back(i);
        // ASSERT_EQ returns from this lambda only, so on a mismatch no row is chosen and the
        // picker gets no click.
        ASSERT_EQ(rows.size(), 1u) << tag.toStdString();
        harness.chooseRows(picker, QStringLiteral("lReqs"), rows);
        if (GetParam() == Engine::SQLite) {
            EXPECT_TRUE(ui::testing::Harness::screenshot(
                picker, dialogs::testing::screenshotPath(QStringLiteral("calderaddin-reqbrowser.png"))));
        }
        harness.click(picker, QStringLiteral("cmdOK"));
    });
    // The properties dialog follows the picker within the same command, so both steps have to be
    // registered before it starts.
    closePropertiesWith("cmdOK", "calderaddin-frmvozovaperty.png");
    EXPECT_EQ(menu().AssociateRequirement(), AddinMenuController::kTrue);
    EXPECT_TRUE(caption.contains(QStringLiteral("Pay"))) << caption.toStdString();
    EXPECT_TRUE(propertiesCaption.startsWith(text(995))) << propertiesCaption.toStdString();
    const QString guid = requirement.get("GUID").toString();
    EXPECT_EQ(property(useCase("Pay"), "VeltraRequirementId"), guid);
    EXPECT_EQ(storedBackLink(requirement.get("Key").toLong(), "CalderItemID"), payId);
    EXPECT_EQ(storedBackLink(requirement.get("Key").toLong(), "CalderType"), QStringLiteral("UseCase"));
    EXPECT_EQ(pending(), QStringList{QStringLiteral("0/2")});
    EXPECT_EQ(savedProperty("Pay", "VeltraRequirementId"), guid);
    EXPECT_EQ(propertiesShown, 1);

    // Linked: the requirement is shown; a picker shown would wait with no step and fail the test.
    closePropertiesWith("cmdCancel");
    // kFalse although the dialog is shown, because this call makes no new link.
    EXPECT_EQ(menu().AssociateRequirement(), AddinMenuController::kFalse);
    EXPECT_EQ(propertiesShown, 2);
}

TEST_P(CalderAddinRequirementCommands, TheDesktopsDisplayRequestsThroughTheController) {
    // Shares the context of the other helpers, so its requests work on the same open project and
    // model session.
    const com::Ptr<AddinController> controller = com::makeObject<AddinController>(context, testing_env::processFolder());
    const QString payId = ids.value(QStringLiteral("Pay"));
    setText(requirement, "Pay");
    // Sets only the use case's half of the link. The first request below still finds nothing,
    // which shows that it goes by the back link on the requirement.
    link(useCase("Pay"), "VeltraRequirementId", requirement.get("GUID").toString());
    const com::LateBound document = coreDocument();
    // Neither side links the use case yet: each request tells so and answers "".
    harness.answerNextMessageBox(kOk, text(810).left(12));
    EXPECT_EQ(controller->DisplayCalderUseCase(requirement.variant()), QString());
    harness.answerNextMessageBox(kOk, text(825).left(12));
    EXPECT_EQ(controller->DisplayCalderUseCaseByDoc(document.variant()), QString());

    ASSERT_TRUE(modelling::backlink::write(requirement, payId, modelPath, QStringLiteral("UseCase")));
    modelling::backlink::addDocumentLink(document, modelPath, payId);
    document.call("Refresh");
    // Cleared so that the entries counted below come from the next two requests alone.
    application_->session()->log().clear();
    EXPECT_EQ(controller->DisplayCalderUseCase(requirement.variant()), QString());
    EXPECT_EQ(controller->DisplayCalderUseCaseByDoc(document.variant()), QString());
    // The requests answer an empty string whether or not they find the use case, so the session's
    // log is what proves success: one entry for the requirement and one for the document, both
    // with the id of "Pay".
    EXPECT_EQ(application_->session()->log().filter(QStringLiteral("Present ")),
              (QStringList{QStringLiteral("Present ") + payId, QStringLiteral("Present ") + payId}));
    EXPECT_TRUE(pending().isEmpty());
}

TEST_P(CalderAddinRequirementCommands, ARenamedUseCaseWhoseRequirementIsGoneOffersToDropTheLink) {
    const com::Ptr<AddinController> controller = com::makeObject<AddinController>(context, testing_env::processFolder());
    const CalderObject pay = useCase("Pay");
    const int count = requirementCount();
    struct Answer {
        int button;
        QString left;  // the link afterwards
    };
    // No keeps the dangling GUID, Yes empties it.
    const Answer answers[] = {{kNo, kDeletedGuid}, {kYes, QString()}};
    for (const Answer& a : answers) {
        // Set again in each pass, so that neither answer depends on what the other left behind.
        link(pay, "VeltraRequirementId", kDeletedGuid);
        pay.put(id::kElementName, QStringLiteral("Pay now"));
        harness.answerNextMessageBox(a.button, text(710));
        // The rename event is delivered by a direct call. Its result is empty for both answers, so
        // the effect has to be read from the link.
        EXPECT_TRUE(controller->OnModifiedModelElement(app().variant(), pay.variant(), int16_t(1)).isEmpty());
        EXPECT_TRUE(harness.messageBoxes().last().request.prompt.startsWith(
            modelling::addinText(context.texts(), 302, {QStringLiteral("Pay now")})));
        EXPECT_EQ(harness.messageBoxes().last().request.title, text(304));
        EXPECT_EQ(property(pay, "VeltraRequirementId"), a.left);
        // Still asks by the sample's name "Pay", although the element is called "Pay now" by this
        // time.
        EXPECT_EQ(savedProperty("Pay", "VeltraRequirementId"), a.left);
    }
    // Unlike OpenRequirement, the rename never makes a replacement for the missing requirement.
    EXPECT_EQ(requirementCount(), count);
    EXPECT_TRUE(pending().isEmpty());
}

TEST_P(CalderAddinRequirementCommands, ABadStoredProjectPathIsToldAndNothingIsWritten) {
    const QDir folder(sample.folder());
    ASSERT_TRUE(folder.mkpath(QStringLiteral("sub")));
    const QString notes = folder.filePath(QStringLiteral("notes.txt"));
    ASSERT_TRUE(testing_env::writeFile(notes, "not a project"));
    struct Case {
        const char* what;
        QString path;
        qint32 message;  // its text begins the prompt, with the path put in
        int answer;
    };
    // The first three paths lead to no project file and bring up a question, answered No. The last
    // names an existing file that is not a project and brings up a plain message.
    const Case cases[] = {
        {"a missing file", folder.filePath(QStringLiteral("gone/missing.vls")), 840, kNo},
        {"a folder", folder.filePath(QStringLiteral("sub")), 840, kNo},
        {"\"..\" over a missing folder", folder.filePath(QStringLiteral("nosuch/../missing.vls")), 840, kNo},
        {"a text file", notes, 1060, kOk},
    };
    const int count = requirementCount();
    select("Pay");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        link(useCase("Pay"), "VeltraProjectPath", c.path);
        // Two answers, one for each of the two commands run below.
        harness.answerNextMessageBox(c.answer);
        harness.answerNextMessageBox(c.answer);
        EXPECT_EQ(menu().NewRequirement(false, CalderObject()), AddinMenuController::kFalse);
        EXPECT_EQ(menu().AssociateRequirement(), AddinMenuController::kFalse);
        // Looks at the last box only, the one from AssociateRequirement, and compares the first
        // twenty characters of the text with the path filled in.
        EXPECT_TRUE(harness.messageBoxes().last().request.prompt.startsWith(context.texts().text(c.message, {c.path}).left(20)))
            << harness.messageBoxes().last().request.prompt.toStdString();
        // A path that cannot be opened stays stored as it is; the failed commands neither clear
        // nor rewrite it.
        EXPECT_EQ(property(useCase("Pay"), "VeltraProjectPath"), c.path);
        EXPECT_EQ(property(useCase("Pay"), "VeltraRequirementId"), QString());
        EXPECT_EQ(requirementCount(), count);
        EXPECT_TRUE(pending().isEmpty());
    }
    // ".." that leads to the project file names the project already open.
    const int open = context.projectManager->projects().Count();
    // Resolves to the sample project because the folder "sub" was created above.
    link(useCase("Pay"), "VeltraProjectPath",
         folder.filePath(QStringLiteral("sub/../")) + QFileInfo(sample.mainPath()).fileName());
    // The picker appears only after the project has been opened, so this step also proves that the
    // path was accepted.
    harness.whenShown(QStringLiteral("frmReqBrowser"),
                      [&](ui::Form& picker) { harness.click(picker, QStringLiteral("cmdCancel")); });
    EXPECT_EQ(menu().AssociateRequirement(), AddinMenuController::kFalse);
    // An unchanged count shows that the other spelling of the path did not open the project a
    // second time.
    EXPECT_EQ(context.projectManager->projects().Count(), open);
}

// A secured project, the add-in logged on as a user whose group may read and write requirements
// but not create them.
class CalderAddinRequirementRights : public CalderAddinRequirementCommands {
protected:
    // The rows are written before the base set-up runs, so that it already works on a secured
    // project. The update of the rights names only the group, so it covers each requirement type
    // that group has an entry for.
    void SetUp() override {
        repository::Database& db = sample.mainDatabase();
        const QVariant group = db.scalar(QStringLiteral("SELECT GROUPID FROM VLUSERS WHERE LOGINNAME = 'carol'"));
        db.run(QStringLiteral("UPDATE VLREQUIREMENTTYPEUSERS SET ACCESSRIGHTS = 3 WHERE USERGROUPID = ?"), {group});
        db.run(QStringLiteral("UPDATE VLPROJECTS SET SECURITYENABLED = 1"));
        CalderAddinRequirementCommands::SetUp();
    }
    QString login() const override { return QStringLiteral("carol"); }
};

// "Pay" has a type and no requirement of its name, so the command gets past the earlier checks and
// stops at the right to create, before anything is written.
TEST_P(CalderAddinRequirementRights, ANewRequirementNeedsTheRightToCreate) {
    const int count = requirementCount();
    select("Pay");
    harness.answerNextMessageBox(kOk, text(832));
    EXPECT_EQ(menu().NewRequirement(false, CalderObject()), AddinMenuController::kFalse);
    EXPECT_TRUE(harness.messageBoxes().last().request.prompt.contains(text(835)));
    EXPECT_EQ(harness.messageBoxes().last().request.title, text(460));
    EXPECT_EQ(requirementCount(), count);
    EXPECT_EQ(property(useCase("Pay"), "VeltraRequirementId"), QString());
    EXPECT_TRUE(pending().isEmpty());
}

// GoogleTest instantiates each suite by itself, so the derived fixture needs its own line. It runs
// only the tests declared for it, once per engine, and does not repeat those of its base.
INSTANTIATE_TEST_SUITE_P(, CalderAddinRequirementRights, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

INSTANTIATE_TEST_SUITE_P(, CalderAddinRequirementCommands, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace calderaddin
