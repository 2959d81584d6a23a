// The desktop application's requests on both engines: a requirement's element shown (its
// messages, and no, one or two diagrams), a use case from a requirement (the questions), and a
// requirement taking its use case's name and text.
#include "addineventcontroller_test.h"

#include "modelling/shared/selectucdiagform.h"

#include "morvane/metamodel.h"
#include "ui/testing/harness.h"
#include "ui/textbox.h"
#include "ui/treeview.h"

#include <QFile>
#include <QTest>

namespace morvaneaddin {
namespace {

using namespace testing;

// Runs the two request methods, ProcessdisplayMorvaneUseCase and ProcessUseCaseFromReq, and
// UpdateNameText against one requirement. A test first sets the back link or the element's values,
// then queues the answers to message boxes and windows, and last makes the call, because the boxes
// and windows come up while the call is running.
class Requests : public EventControllerTest {
protected:
    void SetUp() override {
        EventControllerTest::SetUp();
        // An empty list gives an empty object here instead of an index fault, and the assertion
        // below then keeps the test body from running.
        requirement = useCaseRequirements().value(0);
        ASSERT_TRUE(requirement);
    }
    // The requirement's back link to the element of that model file, and its name and text the
    // element's, so that no name conflict is asked.
    void pointAt(const morvane::Element& element, const QString& modelFile) {
        // The link is written first, then the name and text are copied from the element and saved
        // with the requirement.
        ASSERT_TRUE(modelling::backlink::write(requirement, element.uniqueId(), modelFile, QStringLiteral("UseCase")));
        requirement.let("Name", element.name());
        requirement.let("Text", element.documentation());
        requirement.call("Save");
    }
    // The name and text arguments are discarded; the tests judge the request by its result, its
    // messages and what the shell recorded.
    bool display() {
        QString name;
        QString text;
        return events().ProcessdisplayMorvaneUseCase(requirement, name, text);
    }
    QString tag() { return requirement.get("Tag", 256).toString(); }
    // A diagram more that shows the element.
    QString addDiagram(const QString& name, const morvane::Element& subject) {
        morvane::Client& client = session().registerClient(QStringLiteral("Diagrams"));
        // The diagram is created, named and given its view inside one write transaction.
        client.beginTransaction(morvane::TransactionMode::Write, QStringLiteral("Diagram"));
        morvane::Element& diagram = model->createElement(model->root(), morvane::metaclass::kDiagram);
        model->setText(diagram, morvane::TextField::Name, name);
        morvane::addView(*model, diagram, subject);
        client.endTransaction();
        return diagram.uniqueId();
    }
    // The elements selected in the model explorer since the last look.
    QStringList selected() { return std::exchange(shell->record().selection, {}); }

    // Fetched in SetUp and fetched again by the test that reopens the project.
    com::LateBound requirement;
};

// Three refusals in turn, with their own messages: 810 for no model path, 820 for a file that is
// not found and 1160 for a foreign format. The request returns false in all three.
TEST_P(Requests, ShowingAnElementTellsWhyItCannot) {
    // No model path.
    ASSERT_TRUE(modelling::backlink::clear(requirement, 0));
    harness.answerNextMessageBox(kOk, context.text(810, tag()));
    EXPECT_FALSE(display());
    // A model file that cannot be found (the user picks none).
    pointAt(*logOn, folder + QStringLiteral("/nowhere/Gone.mdx"));
    // The file dialog's cancel is prepared before the call, so the search for the file ends
    // without a choice and message 820 names the path from the back link.
    harness.services().fileOpen().cancel();
    harness.answerNextMessageBox(kOk, context.text(820, folder + QStringLiteral("/nowhere/Gone.mdx")));
    EXPECT_FALSE(display());
    // A foreign model is never searched.
    QByteArray foreign = [&] {
        QFile file(model->fileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // Both markers are 13 characters long, so the rest of the file keeps its content and position.
    // The element is still in there, and the refusal comes from the format, not from a missing use
    // case.
    foreign.replace("morvane-model", "foreign-model");
    const QString foreignPath = folder + QStringLiteral("/foreign.mdl");
    {
        // The inner block closes the file, which writes out its buffered bytes, before the model
        // is opened from it.
        QFile file(foreignPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(foreign);
    }
    user->close(*model);
    reopen(foreignPath);
    reopenProject();
    // The project was reopened, so the requirement is fetched from it again before its link is set
    // to the foreign file.
    requirement = useCaseRequirements().value(0);
    pointAt(*logOn, foreignPath);
    // Pins the wording itself, since the message box below is compared with the same text lookup
    // and would accept any wording.
    EXPECT_EQ(context.text(1160), QStringLiteral("This model is in another tool's format or its Veltra profile needs an upgrade, "
                                                 "so its use cases cannot be shown. Save the model, then try again."));
    harness.answerNextMessageBox(kOk, context.text(1160));
    EXPECT_FALSE(display());
}

TEST_P(Requests, AMissingElementsLinkIsClearedOnlyOnYes) {
    // Gives the requirement the element's name and text. The link is then overwritten with an
    // identifier that the model lacks, while the file path stays valid, so the request gets as far
    // as looking for the element.
    pointAt(*logOn, modelFileUnc());
    ASSERT_TRUE(modelling::backlink::write(requirement, QStringLiteral("{00000000-0000-0000-0000-0000000000AB}"),
                                           modelFileUnc(), QStringLiteral("UseCase")));
    harness.answerNextMessageBox(kNo, context.text(315));
    EXPECT_FALSE(display());
    // The question says what happened: the model has no such use case.
    EXPECT_EQ(harness.messageBoxes().last().request.prompt,
              QStringLiteral("The model \"") + currentModel()->Name() +
                  QStringLiteral("\" has no use case for this requirement.\r\n"
                                 "Do you want to remove the link to the missing use case?"));
    // No must leave the link as it was, which is also why the same question can be asked again
    // below.
    EXPECT_EQ(backLinkOf(requirement), QStringLiteral("{00000000-0000-0000-0000-0000000000AB}"));
    harness.answerNextMessageBox(kYes, context.text(315));
    EXPECT_FALSE(display());
    // Yes empties the link, yet the request still returns false, as there is no element to show.
    EXPECT_EQ(backLinkOf(requirement), QString());
}

TEST_P(Requests, ShownOnNoOneOrTheChosenOfTwoDiagrams) {
    // No diagram shows the invoice: it is selected.
    pointAt(*invoice, modelFileUnc());
    EXPECT_TRUE(display());
    EXPECT_EQ(selected(), QStringList{invoice->uniqueId()});

    // One diagram ("Overview") shows the use case: no window. The requirement tag written on it
    // is the add-in's own edit.
    pointAt(*logOn, modelFileUnc());
    // A stale value is put on the use case first, so that the check of the tag below proves that
    // showing the element wrote it.
    ASSERT_EQ(mediator().setElementPropValue(item(*logOn), QString::number(mc::REQUIREMENT), QStringLiteral("old")), 0);
    EXPECT_TRUE(display());
    EXPECT_EQ(selected(), QStringList{logOn->uniqueId()});
    const QString overviewId = morvane::testing::child(model->root(), QStringLiteral("Overview")).uniqueId();
    // The last recorded shell call names the diagram first and the element second.
    EXPECT_EQ(shell->record().calls.back(), QStringLiteral("ScrollToView %1 %2").arg(overviewId, logOn->uniqueId()));
    EXPECT_EQ(item(*logOn)->GetPropertyValue(mc::REQUIREMENT), requirement.get("Tag", 2).toString());
    // The mark for the add-in's own edits must be off again once the tag is written; left on, it
    // could make the user's next property change be skipped.
    EXPECT_FALSE(events().m_bDontProcessPropsModElement);

    // Two: the user chooses one by name; Cancel shows nothing.
    const QString detailsId = addDiagram(QStringLiteral("Details"), *logOn);
    // Registered before the request because the handler works the window while display() is still
    // running.
    harness.whenShown(QStringLiteral("SelectUCDiagForm"), [&](ui::Form& form) {
        auto& choice = static_cast<modelling::SelectUCDiagForm&>(form);
        EXPECT_EQ(choice.ReqNameText().text(), tag());
        ui::TreeView& tree = choice.UCDiagTV();
        // Nodes are counted from 1, so the new diagram, listed after "Overview", is node 2.
        ASSERT_EQ(tree.nodeCount(), 2);
        EXPECT_EQ(tree.nodeAt(1).text() + u',' + tree.nodeAt(2).text(), QStringLiteral("Overview,Details"));
        // The click lands in the middle of the node's rectangle, so the choice goes through the
        // tree's own mouse handling, as a user's would.
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(tree.nodeAt(2).modelIndex()).center());
        harness.click(form, QStringLiteral("OKBtn"));
    });
    EXPECT_TRUE(display());
    EXPECT_EQ(shell->record().calls.back(), QStringLiteral("ScrollToView %1 %2").arg(detailsId, logOn->uniqueId()));
    EXPECT_EQ(selected(), QStringList{logOn->uniqueId()});
    // The selection record was emptied by the check just above, so an empty list afterwards shows
    // that Cancel selected nothing.
    harness.whenShown(QStringLiteral("SelectUCDiagForm"), [&](ui::Form& form) { harness.click(form, QStringLiteral("CancelBtn")); });
    EXPECT_FALSE(display());
    EXPECT_EQ(selected(), QStringList());
}

// Every request in this test returns false, because the user either answers No or cancels the
// window. The count of windows shown is what tells these outcomes apart.
TEST_P(Requests, AUseCaseFromARequirementAsksFirst) {
    bool launched = true;
    const QString guid = requirement.get("GUID").toString();
    // A model with no use case carrying it: No ends the request, Yes shows the window.
    pointAt(*logOn, modelFileUnc());
    // The value is emptied so that this use case does not carry the requirement; a carrier would
    // bring question 700 instead of 677.
    ASSERT_EQ(mediator().setElementPropValue(item(*logOn), QString::number(mc::VELTRAREQUIREMENTID), QString()), 0);
    harness.answerNextMessageBox(kNo, context.text(677));
    EXPECT_FALSE(events().ProcessUseCaseFromReq(requirement, launched));
    // Counts over the whole test, so the expected values run 1, 2 and 3 as the window is opened
    // again.
    int shown = 0;
    const auto cancelWindow = [&](ui::Form& form) {
        ++shown;
        EXPECT_EQ(form.windowTitle(), context.text(920));
        harness.click(form, QStringLiteral("cmdCancel"));
    };
    harness.answerNextMessageBox(kYes, context.text(677));
    harness.whenShown(QStringLiteral("frmUseCaseList"), cancelWindow);
    EXPECT_FALSE(events().ProcessUseCaseFromReq(requirement, launched));
    EXPECT_EQ(shown, 1);

    // A use case carries it (the GUID in other letters): Yes clears only its two requirement values.
    for (const auto& [code, value] : {std::pair{mc::VELTRAREQUIREMENTID, guid.toLower()},
                                      std::pair{mc::REQUIREMENT, QStringLiteral("UC1")},
                                      std::pair{mc::VELTRADOCUMENTGUID, QStringLiteral("{D}")}})
        ASSERT_EQ(mediator().setElementPropValue(item(*secondUseCase), QString::number(code), value), 0);
    harness.answerNextMessageBox(kNo, context.text(700, QStringLiteral("Sign up")));
    EXPECT_FALSE(events().ProcessUseCaseFromReq(requirement, launched));
    // The value is still in lower case, so No neither cleared nor rewrote it.
    EXPECT_EQ(item(*secondUseCase)->GetPropertyValue(mc::VELTRAREQUIREMENTID), guid.toLower());
    harness.answerNextMessageBox(kYes, context.text(700, QStringLiteral("Sign up")));
    harness.whenShown(QStringLiteral("frmUseCaseList"), cancelWindow);
    EXPECT_FALSE(events().ProcessUseCaseFromReq(requirement, launched));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(item(*secondUseCase)->GetPropertyValue(mc::VELTRAREQUIREMENTID), QString());
    EXPECT_EQ(item(*secondUseCase)->GetPropertyValue(mc::REQUIREMENT), QString());
    // The document value was set along with the two requirement values just so that its survival
    // could be checked here.
    EXPECT_EQ(item(*secondUseCase)->GetPropertyValue(mc::VELTRADOCUMENTGUID), QStringLiteral("{D}"));

    // No model path: straight to the window.
    ASSERT_TRUE(modelling::backlink::clear(requirement, 0));
    // No message box answer is queued: without a back link there is no model to ask about.
    harness.whenShown(QStringLiteral("frmUseCaseList"), cancelWindow);
    EXPECT_FALSE(events().ProcessUseCaseFromReq(requirement, launched));
    EXPECT_EQ(shown, 3);
}

// Each row sets the requirement's flags and text and the use case's name and documentation, calls
// UpdateNameText and compares the outcome.
TEST_P(Requests, ARequirementTakesItsUseCasesNameAndText) {
    const QString name128 = QString(128, u'n');
    // A null expectedName means that the name must stay as it was. In the flags, 1 says the text
    // changed, 4 and 8 are set by an update, and 2 is a bit the method does not touch, there to
    // show that other bits are kept.
    struct Case {
        const char* what;
        int32_t flags;
        QString text;
        QString name;
        QString documentation;
        QString expectedName;
        QString expectedText;
        int32_t expectedFlags;
    };
    const QString empty = context.text(976);
    // In the third row the name has 130 characters and 129 after trimming, so it is cut to 128:
    // the blank and 127 letters. Its text already equals the documentation, so bit 1 stays off and
    // the flags are 4 + 8 = 12. The last row also gives 12: the comparison sees the raw blanks on
    // both sides as equal, although the text then becomes the placeholder.
    const Case cases[] = {
        {"marked already", 8 | 2, QStringLiteral("old"), QStringLiteral("New"), QStringLiteral("Doc"),
         QString(), QStringLiteral("old"), 8 | 2},
        {"128 after trimming", 2, QStringLiteral("old"), name128, QStringLiteral("Doc"), name128,
         QStringLiteral("Doc"), 2 | 1 | 4 | 8},
        {"129 cut from the start", 0, QStringLiteral("Doc"), u' ' + name128 + u'n', QStringLiteral("Doc"),
         u' ' + name128.left(127), QStringLiteral("Doc"), 4 | 8},
        {"130 with four blanks", 0, QStringLiteral("x"), QStringLiteral("  ") + name128.left(126) + QStringLiteral("  "),
         QStringLiteral("Doc"), QStringLiteral("  ") + name128.left(126) + QStringLiteral("  "), QStringLiteral("Doc"),
         1 | 4 | 8},
        {"blank documentation", 0, QStringLiteral("old"), QStringLiteral("N"), QStringLiteral("  "),
         QStringLiteral("N"), empty, 1 | 4 | 8},
        {"blank documentation the text already was", 0, QStringLiteral("  "), QStringLiteral("N"),
         QStringLiteral("  "), QStringLiteral("N"), empty, 4 | 8},
    };
    const mc::Ptr<mc::IMorvaneItem> useCase = item(*secondUseCase);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one requirement, so the flags must be reset here; bit 8 left by the row
        // before would end the call at once.
        requirement.let("TableFlag", c.flags);
        requirement.let("Text", c.text);
        // The name is not reset between rows, so what the row before left is read ahead of the
        // call for the row that expects no change.
        const QString nameBefore = requirement.get("Name").toString();
        user->rename(*model, const_cast<morvane::Element&>(*secondUseCase), c.name);
        user->editDocumentation(*model, const_cast<morvane::Element&>(*secondUseCase), c.documentation);
        events().UpdateNameText(useCase, requirement);
        EXPECT_EQ(requirement.get("Name").toString(), c.expectedName.isNull() ? nameBefore : c.expectedName);
        EXPECT_EQ(requirement.get("Text").toString(), c.expectedText);
        EXPECT_EQ(requirement.get("TableFlag").toLong(), c.expectedFlags);
        // The row marked already returns before the reason is written, so the reason is checked
        // just for the rows that update.
        if (!c.expectedName.isNull()) {
            EXPECT_EQ(requirement.get("VersionReason").toString(), context.text(977));
            EXPECT_EQ(requirement.get("VersionReason").toString(), QStringLiteral("Updated from the Morvane model"));
        }
        // A second call changes nothing: the first one marked it.
        user->rename(*model, const_cast<morvane::Element&>(*secondUseCase), QStringLiteral("Other"));
        events().UpdateNameText(useCase, requirement);
        EXPECT_EQ(requirement.get("Name").toString(), c.expectedName.isNull() ? nameBefore : c.expectedName);
    }
}

// Runs every test of the fixture once per database engine, with engineName supplying the engine's
// part of the test name.
INSTANTIATE_TEST_SUITE_P(Engines, Requests, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         engineName);

}  // namespace
}  // namespace morvaneaddin
