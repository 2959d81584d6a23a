// The model side with the real repository side on both engines: a model's project mapping and the
// test whether a back link names the element's own model file.
#include "morvanemediatorfixture.h"

#include "frmnametextinfo.h"
#include "frmresolvename.h"
#include "veltramediator.h"

#include "ui/commandbutton.h"
#include "ui/optionbutton.h"
#include "ui/textbox.h"


#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace morvaneaddin {
namespace {

using repository::Engine;
namespace mcp = vlmorvaneconduit;

constexpr int kOk = 1;

// The steps build on each other: the mapping written first is the one that must survive the
// unreachable project, and the one the blank path then clears.
TEST_P(MorvaneAddinModelRepository, ModelMappingWrittenClearedAndKeptWhenTheProjectIsNotReached) {
    const com::LateBound reqType = project.object("ReqType", QStringLiteral("UC"), 4);
    const com::LateBound docType = project.object("DocTypes").object("Item", 1, 3);
    ASSERT_TRUE(reqType && docType);
    const QString guid = project.get("GUID").toString();
    // Only the path and GUIDs are passed in. The three names checked below must therefore come
    // from looking the types up in the opened project.
    ASSERT_TRUE(mediator().setModelProjectPath(path, guid, docType.get("GUID").toString(), reqType.get("GUID").toString()));
    EXPECT_EQ(modelValue(mcp::VeltraProjectPath), path);
    EXPECT_EQ(modelValue(mcp::VELTRAPROJECTGUID), guid);
    EXPECT_EQ(modelValue(mcp::PROJECTNAME), project.get("Name").toString());
    EXPECT_EQ(modelValue(mcp::DOCUMENTYPE), docType.get("Name").toString());
    EXPECT_EQ(modelValue(mcp::REQUIREMENTTYPE), reqType.get("ReqPrefix").toString() + QStringLiteral(": ") +
                                                    reqType.get("Name").toString());
    // Reads back through the public getter as well, so writing and reading are shown to agree on
    // the property codes.
    QString readPath, readGuid, readDoc, readReq;
    EXPECT_TRUE(mediator().getModelProjectPath(readPath, readGuid, readDoc, readReq));
    EXPECT_EQ(readReq, reqType.get("GUID").toString());

    // A project that cannot be reached (nothing found, the user cancels the search): kept.
    harness.answerNextMessageBox(6);  // look for it
    // Both answers are queued before the call, because the message box and the file dialog come up
    // inside setModelProjectPath.
    harness.services().fileOpen().cancel();
    // With the search cancelled no project is opened, so the call must return before its first
    // write. The old path and project name checked next show that neither group of properties was
    // touched.
    EXPECT_FALSE(mediator().setModelProjectPath(QStringLiteral("/nowhere/Gone.vls"), QStringLiteral("{0}"), QString(), QString()));
    EXPECT_EQ(modelValue(mcp::VeltraProjectPath), path);
    EXPECT_EQ(modelValue(mcp::PROJECTNAME), project.get("Name").toString());

    // A blank path clears all seven values.
    EXPECT_TRUE(mediator().setModelProjectPath(QStringLiteral("  "), guid, QString(), QString()));
    for (const mcp::PropertyName code : {mcp::VeltraProjectPath, mcp::VELTRAPROJECTGUID, mcp::VELTRADOCTYPE,
                                         mcp::VELTRAREQTYPE, mcp::REQUIREMENTTYPE, mcp::DOCUMENTYPE, mcp::PROJECTNAME})
        EXPECT_EQ(modelValue(code), QString()) << code;
}

// Takes one use case and its back links through four states: the original model, a copy beside the
// original, the copy alone, and no link. The requirement link and the document link are checked
// separately, since IsSameModel accepts either.
TEST_P(MorvaneAddinModelRepository, SameModelByTheLinksFullPath) {
    com::LateBound requirement = useCaseRequirement();
    ASSERT_TRUE(requirement);
    select(logOn);
    ASSERT_TRUE(context.g_oVeltraMediator->CreateReqBackLink(path, requirement, QString(), 14, project));
    const MorvaneMediator::Item useCase = itemOf(*model, *logOn);
    EXPECT_EQ(mediator().IsSameModel(useCase, requirement, {}), MorvaneMediator::kSameModel);
    // Without an element, or without a requirement and a document, there is nothing to compare,
    // which must give kCannotTell and not kOtherModel.
    EXPECT_EQ(mediator().IsSameModel({}, requirement, {}), MorvaneMediator::kCannotTell);
    EXPECT_EQ(mediator().IsSameModel(useCase, {}, {}), MorvaneMediator::kCannotTell);

    const com::LateBound document = project.object("Documents").object("Item", 1, 2);
    ASSERT_TRUE(document);
    ASSERT_TRUE(context.g_oVeltraMediator->CreateDocBackLink(document, logOn->uniqueId()));
    // The document object was fetched before the link was created, so it is refreshed before the
    // link is read through it.
    document.call("Refresh");
    EXPECT_EQ(mediator().IsSameModel(useCase, {}, document), MorvaneMediator::kSameModel);

    // A copy in another folder, its original still at the stored path, is another model.
    const QString moved = testing_env::freshFolder(QStringLiteral("moved"));
    // The folder is taken while the original model is still open; after the close below
    // currentModel() no longer leads to it.
    const QString source = QFileInfo(currentModel()->getFileName()).absolutePath();
    const QStringList files{QStringLiteral("sample.mdx"), QStringLiteral("Requirements.mdu")};
    for (const QString& file : files)
        ASSERT_TRUE(QFile::copy(source + u'/' + file, moved + u'/' + file));
    user->close(*model);
    reopen(moved + QStringLiteral("/sample.mdx"));
    const MorvaneMediator::Item copy = itemOf(*model, *logOn);
    // The copied file carries the same element ids, so the id cannot tell the two models apart.
    // While the original exists, the stored path has to decide.
    EXPECT_EQ(copy->GetUniqueID(), useCase->GetUniqueID());
    EXPECT_EQ(mediator().IsSameModel(copy, requirement, {}), MorvaneMediator::kOtherModel);
    EXPECT_EQ(mediator().IsSameModel(copy, {}, document), MorvaneMediator::kOtherModel);

    // The original gone: the model was moved, and holds the element the links name.
    for (const QString& file : files)
        ASSERT_TRUE(QFile::remove(source + u'/' + file));
    // Same copy and same link as in the check above; only the files at the stored path are gone.
    // The result changes from kOtherModel to kSameModel because the element id now counts.
    EXPECT_EQ(mediator().IsSameModel(copy, requirement, {}), MorvaneMediator::kSameModel);
    EXPECT_EQ(mediator().IsSameModel(copy, {}, document), MorvaneMediator::kSameModel);
    // A link to an element this model does not hold still names another model.
    const com::LateBound elsewhere = requirement.object("AttrValue", QStringLiteral("CalderItemID"), 4);
    // The stored path still leads nowhere, so this separates a moved model from a foreign one: an
    // id the open model does not hold must not pass as a move.
    elsewhere.let("Text", QStringLiteral("{00000000-0000-0000-0000-0000000000EE}"));
    EXPECT_EQ(mediator().IsSameModel(copy, requirement, {}), MorvaneMediator::kOtherModel);
    // Puts the right id back, so that the last check starts from a valid link and depends on its
    // removal alone.
    elsewhere.let("Text", copy->GetUniqueID());

    // No link any more: cannot tell.
    ASSERT_TRUE(context.g_oVeltraMediator->RemoveReqBackLink(requirement));
    EXPECT_EQ(mediator().IsSameModel(copy, requirement, {}), MorvaneMediator::kCannotTell);
}

// The name-conflict window: its option and OK rules on the window, then the whole resolution.
using MorvaneAddinResolveName = MorvaneAddinModelRepository;

// Drives the window directly, without the event controller, so the rules for the options can be
// checked with texts that the sample data does not offer.
TEST_P(MorvaneAddinResolveName, OptionRules) {
    const struct {
        const char* what;
        const char* reqName;
        const char* reqText;
        const char* useCaseName;
        const char* useCaseText;
        bool reqUsable;
        bool useCaseUsable;
        // The use case is preselected when its pair is complete, also when both are. The
        // requirement follows when only its pair is complete, and Other when neither is. A pair is
        // complete with both name and text non-blank; a single space counts as blank, as the
        // second and third rows show.
        const char* selected;  // R, U or O
        // Other is filled only when neither side is complete. In the last row the requirement has
        // just the text "Pays." and the use case just the name "Pay bill", so Other joins them
        // into one usable pair.
        const char* otherName;
        const char* otherText;
    } cases[] = {
        {"both pairs", "Pay", "Pays.", "Pay bill", "Pays a bill.", true, true, "U", "", ""},
        {"requirement blank", " ", "", "Pay bill", "Pays a bill.", false, true, "U", "", ""},
        {"use case blank", "Pay", "Pays.", "Pay bill", " ", true, false, "R", "", ""},
        {"name and text apart", "", "Pays.", "Pay bill", "", false, false, "O", "Pay bill", "Pays."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frmResolveName window(context);
        window.m_oRequirement = useCaseRequirement();
        window.m_oUseCase = itemOf(*model, *logOn);
        window.load();
        // The texts are replaced after load(), so the two calls that follow are needed to apply
        // the rules to the new contents.
        window.txtReqName().setText(QString::fromUtf8(c.reqName));
        window.txtReqText().setText(QString::fromUtf8(c.reqText));
        window.txtUseCaseName().setText(QString::fromUtf8(c.useCaseName));
        window.txtUseCaseText().setText(QString::fromUtf8(c.useCaseText));
        window.FillOtherRadioButton();
        window.EnableRadioButtons();
        window.showModeless();
        auto* optReq = harness.find<ui::OptionButton>(window, QStringLiteral("optReq"));
        auto* optUseCase = harness.find<ui::OptionButton>(window, QStringLiteral("optUseCase"));
        EXPECT_EQ(optReq->isEnabled(), c.reqUsable);
        EXPECT_EQ(optUseCase->isEnabled(), c.useCaseUsable);
        // Other is concluded from the first two options being off, so its own button is not read.
        const QString selected = optReq->value() ? QStringLiteral("R") : optUseCase->value() ? QStringLiteral("U") : QStringLiteral("O");
        EXPECT_EQ(selected, QLatin1String(c.selected));
        auto* otherName = harness.find<ui::TextBox>(window, QStringLiteral("txtOtherName"));
        EXPECT_EQ(otherName->text(), QString::fromUtf8(c.otherName));
        EXPECT_EQ(harness.find<ui::TextBox>(window, QStringLiteral("txtOtherText"))->text(), QString::fromUtf8(c.otherText));
        // The Other boxes can be edited only while Other is chosen; in the first three rows the
        // name box must be locked.
        EXPECT_EQ(otherName->isLocked(), selected != u"O");
        // Holds for all four rows: whichever option is preselected, its pair is complete, so OK
        // can be pressed at once.
        EXPECT_TRUE(harness.find<ui::CommandButton>(window, QStringLiteral("cmdOk"))->isEnabled());
        // Other with one box blank: no OK.
        harness.click(window, QStringLiteral("optOther"));
        // Emptying the name is enough to disable OK, in the last row too, where both boxes had
        // been filled.
        otherName->setText(QString());
        EXPECT_FALSE(harness.find<ui::CommandButton>(window, QStringLiteral("cmdOk"))->isEnabled());
        window.unload();
    }
}

// Runs the whole resolution through the event controller. Window actions and message answers are
// queued before each call, in the order they are expected, because the call returns only after the
// window has closed. The steps share one use case and one requirement, so each starts from the
// names the previous one left.
TEST_P(MorvaneAddinResolveName, ChoicesOkRefusalsCancelAndTheCloseBox) {
    const MorvaneMediator::Item useCase = itemOf(*model, *logOn);
    const auto resolve = [&](bool defer, QString& name, QString& text) {
        // Both outputs start with a text that no step expects, so an empty result proves that the
        // call cleared them and did not just leave them alone.
        name = QStringLiteral("stale");
        text = QStringLiteral("stale");
        return context.g_oAddinEventController->ProcessUseCaseNameConflict(useCaseRequirement(), useCase, path, defer,
                                                                           name, text);
    };
    const auto other = [&](const QString& name, const QString& text) {
        // Captures name and text by copy: the action runs when the window is shown, after other()
        // has returned and its arguments are gone.
        return [=, this](ui::Form& form) {
            harness.click(form, QStringLiteral("optOther"));
            harness.find<ui::TextBox>(form, QStringLiteral("txtOtherName"))->setText(name);
            harness.find<ui::TextBox>(form, QStringLiteral("txtOtherText"))->setText(text);
            harness.click(form, QStringLiteral("cmdOk"));
        };
    };
    const QString kWindow = QStringLiteral("frmResolveName");
    QString name, text;

    // Sets the lowest bit of FLAGS for the project. The requirement updates that are to succeed
    // run with this bit set; the refusal further down is brought about by clearing it.
    sample.mainDatabase().run(QStringLiteral("UPDATE VLPROJECTS SET FLAGS = FLAGS | 1"));
    // A use-case name of 129 characters (the Other box takes 128), a tab in the name, a blank
    // name: refused with 941, the window stays; Cancel then.
    useCase->setName(QString(129, u'n'));
    useCase->setDocumentation(QStringLiteral("Text."));
    harness.whenShown(kWindow, [this](ui::Form& form) { harness.click(form, QStringLiteral("cmdOk")); });
    harness.answerNextMessageBox(kOk, context.text(941));
    // The next action for the same window: after the message the window is still up with its
    // contents, and the test goes on in it. All three actions and both messages belong to the
    // single resolve call below.
    harness.whenShown(kWindow, [this](ui::Form& form) {
        harness.click(form, QStringLiteral("optOther"));
        harness.find<ui::TextBox>(form, QStringLiteral("txtOtherName"))->setText(QStringLiteral("a\tb"));
        harness.find<ui::TextBox>(form, QStringLiteral("txtOtherText"))->setText(QStringLiteral("t"));
        harness.click(form, QStringLiteral("cmdOk"));
    });
    harness.answerNextMessageBox(kOk, context.text(941));
    harness.whenShown(kWindow, [this](ui::Form& form) {
        harness.find<ui::TextBox>(form, QStringLiteral("txtOtherName"))->setText(QStringLiteral("  "));
        EXPECT_FALSE(harness.find<ui::CommandButton>(form, QStringLiteral("cmdOk"))->isEnabled());
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    // Ending with Cancel gives false and blank outputs, and the long name is still on the use
    // case: the refused attempts wrote nothing.
    EXPECT_FALSE(resolve(false, name, text));
    EXPECT_EQ(name, QString());
    EXPECT_EQ(text, QString());
    EXPECT_EQ(logOn->name(), QString(129, u'n'));
    // Back to a valid name, since the following steps compare with "Log on".
    useCase->setName(QStringLiteral("Log on"));

    // The close box is Cancel.
    harness.whenShown(kWindow, [](ui::Form& form) { form.close(); });
    EXPECT_FALSE(resolve(false, name, text));
    EXPECT_EQ(name, QString());

    // A refused requirement update leaves the use case as it was.
    sample.mainDatabase().run(QStringLiteral("UPDATE VLPROJECTS SET FLAGS = FLAGS & ~1"));
    harness.whenShown(kWindow, other(QStringLiteral("Pay"), QStringLiteral("Pays.")));
    // The refusal brings the window back instead of ending the call, so a Cancel has to be queued
    // after the message.
    harness.answerNextMessageBox(kOk, context.text(1075));
    harness.whenShown(kWindow, [this](ui::Form& form) { harness.click(form, QStringLiteral("cmdCancel")); });
    EXPECT_FALSE(resolve(false, name, text));
    EXPECT_EQ(logOn->name(), QStringLiteral("Log on"));
    // The counter is still 0, so the use case was not renamed and then restored: the requirement
    // is updated first, and its refusal stops the rest.
    EXPECT_EQ(events().m_iDontProcessNameChanged, 0);
    sample.mainDatabase().run(QStringLiteral("UPDATE VLPROJECTS SET FLAGS = FLAGS | 1"));

    // 128 characters and a text with a line break: both sides take them; nothing deferred.
    const QString longName(128, u'n');
    harness.whenShown(kWindow, other(longName, QStringLiteral("Two\r\nlines")));
    EXPECT_TRUE(resolve(false, name, text));
    // Success without deferral also leaves the outputs blank: both sides are already written and
    // the caller has nothing left to do.
    EXPECT_EQ(name, QString());
    EXPECT_EQ(text, QString());
    EXPECT_EQ(logOn->name(), longName);
    // The one rename of the use case raised the counter from 0 to 1. The next step relies on this
    // value to show that no second rename took place.
    EXPECT_EQ(events().m_iDontProcessNameChanged, 1);
    com::LateBound requirement = useCaseRequirement();
    // Refreshed before reading, so the comparison is with the stored values.
    requirement.call("Refresh", 30);
    EXPECT_EQ(requirement.get("Name").toString(), longName);
    EXPECT_EQ(requirement.get("Text").toString(), QStringLiteral("Two\r\nlines"));

    // Differing from both sides only in letter case: neither changes.
    harness.whenShown(kWindow, other(longName.toUpper(), QStringLiteral("TWO\r\nLINES")));
    // The call still succeeds, but the name stays in lower case and the counter stays at 1, so a
    // difference in letter case alone is not written.
    EXPECT_TRUE(resolve(false, name, text));
    EXPECT_EQ(logOn->name(), longName);
    EXPECT_EQ(events().m_iDontProcessNameChanged, 1);

    // Deferred: the chosen pair comes back.
    harness.whenShown(kWindow, other(QStringLiteral("Deferred"), QStringLiteral("Deferred text.")));
    // With defer set the chosen pair is handed back to the caller. The use case takes the new name
    // at once all the same, as the last check shows.
    EXPECT_TRUE(resolve(true, name, text));
    EXPECT_EQ(name, QStringLiteral("Deferred"));
    EXPECT_EQ(text, QStringLiteral("Deferred text."));
    EXPECT_EQ(logOn->name(), QStringLiteral("Deferred"));
}

TEST_P(MorvaneAddinResolveName, Screenshots) {
    harness.whenShown(QStringLiteral("frmResolveName"), [this](ui::Form& form) {
        EXPECT_TRUE(ui::testing::Harness::screenshot(
            form, dialogs::testing::screenshotPath(QStringLiteral("morvaneaddin-frmresolvename.png"))));
        // Cancel closes the window without changing the sample, so the picture has no side effect
        // on the data.
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    QString name, text;
    context.g_oAddinEventController->ProcessUseCaseNameConflict(useCaseRequirement(), itemOf(*model, *logOn), path,
                                                                false, name, text);
    frmNameTextInfo notice(context);
    harness.runModal(notice, [this](ui::Form& form) {
        EXPECT_TRUE(ui::testing::Harness::screenshot(
            form, dialogs::testing::screenshotPath(QStringLiteral("morvaneaddin-frmnametextinfo.png"))));
        // The tick is made before OK, and its effect is read back through a new registry
        // controller, which shows that the choice was stored and not just held by the form.
        harness.click(form, QStringLiteral("chkDontShowAgain"));
        harness.click(form, QStringLiteral("cmdOk"));
    });
    EXPECT_FALSE(AddinRegistryController(context).getDisplayNameBookmarkDialog());
}

// The alias names the same fixture class, but GoogleTest registers suites by the name given to
// TEST_P, so this suite needs its own instantiation or its tests would not run. The lambda ends
// each test name with the engine, as in OptionRules/SQLite.
INSTANTIATE_TEST_SUITE_P(, MorvaneAddinResolveName, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return info.param == Engine::SQLite ? "SQLite" : "PostgreSQL"; });

INSTANTIATE_TEST_SUITE_P(, MorvaneAddinModelRepository, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return info.param == Engine::SQLite ? "SQLite" : "PostgreSQL"; });

}  // namespace
}  // namespace morvaneaddin
