// New requirements, synchronisation and the whole model's traceability update as the user runs
// them, on both engines: the requirement's properties dialog answered in its window.
#include "addinmenucontroller_linksfixture.h"

#include "morvane/metamodel.h"

#include "ui/form.h"

#include <functional>

namespace morvaneaddin {
namespace {

using repository::Engine;

// Stored as an element's requirement id to stand for a requirement that is gone, so no requirement
// in the sample project may carry this GUID.
constexpr char kDeadGuid[] = "{00000000-0000-4000-8000-00000000DEAD}";
const QString kPropertiesDialog = QStringLiteral("frmVozOvaperty");

// Runs on top of the links fixture, once per engine. Its two helpers cover what these tests
// repeat: queueing the answer to a dialog before the command that opens it, and following an
// element's stored id back to its requirement.
class MorvaneAddinMenuRequirements : public MorvaneAddinMenuLinks {
protected:
    void SetUp() override {
        MorvaneAddinMenuLinks::SetUp();
        // The base set-up has to come first, since this override replaces it; the components
        // behind the dialogs are registered afterwards, again for each test.
        dialogs::testing::registerComponents({dialogs::testing::Component::RequirementGUI,
                                              dialogs::testing::Component::Utilities,
                                              dialogs::testing::Component::PackagesGUI});
    }
    // The next properties dialog answered with that button.
    void answerDialog(const QString& button) {
        // Call this before the menu command, because the dialog opens while the command is
        // running. The button is captured by value: the lambda runs after this function has
        // returned.
        harness.whenShown(kPropertiesDialog, [this, button](ui::Form& form) { harness.click(form, button); });
    }
    // The requirement of the fixed type the element's back link names; Nothing.
    com::LateBound ownRequirementOf(const morvane::Element& element) {
        // An element without the value gives an empty string and so an empty object, which callers
        // catch with ASSERT_TRUE before reading from it. No lookup is made with an empty GUID.
        const QString guid = propsOf(element).value(mc::VELTRAREQUIREMENTID);
        return guid.isEmpty() ? com::LateBound() : requirementOf(guid);
    }
};

TEST_P(MorvaneAddinMenuRequirements, TheSelectedElementIsSynchronisedWithItsRequirement) {
    const com::LateBound requirement = newRequirement(QStringLiteral("Old name"), QStringLiteral("Old text"));
    const QString guid = requirement.get("GUID").toString();
    // The requirement starts with a name and text that differ from the element's, so the
    // comparisons below can hold only if the command copied the element's values over.
    link(*invoice, requirement);
    select(invoice);
    EXPECT_EQ(menu->SynchAssociation(), AddinMenuController::kTrue);
    // Looked up again by GUID, so the values compared come from a fresh lookup after the command
    // and not from the object created before it.
    const com::LateBound written = requirementOf(guid);
    EXPECT_EQ(written.get("Name").toString(), invoice->name());
    EXPECT_EQ(written.get("Text").toString(), item(*invoice)->Documentation());
    EXPECT_EQ(propsOf(*invoice).value(mc::REQUIREMENT), written.get("Tag", 2).toString());

    // An element that shows no tag keeps showing none.
    ASSERT_TRUE(item(*invoice)->CreateProperty(mc::REQUIREMENT, QString()));
    // The property was just set to an empty string. Synchronising still succeeds, but it must not
    // fill in the tag as it did above.
    EXPECT_TRUE(menu->SynchElement(item(*invoice), false, {}, true));
    EXPECT_FALSE(propsOf(*invoice).contains(mc::REQUIREMENT));

    // Use cases, packages, the model and nothing are not synchronised here.
    for (const morvane::Element* other : {logOn, requirements, static_cast<const morvane::Element*>(nullptr)}) {
        // The list holds a use case, a package and an empty selection. The cast gives the null
        // entry a pointer type, without which the type of the braced list could not be deduced.
        select(other);
        EXPECT_EQ(menu->SynchAssociation(), AddinMenuController::kFalse);
    }
    // The refusals above are silent: the user sees no message for an element that is not
    // synchronised here.
    EXPECT_TRUE(harness.messageBoxes().shown().isEmpty());
}

TEST_P(MorvaneAddinMenuRequirements, AnotherElementsRequirementGivesTheElementOneOfItsOwn) {
    // The id is a function because it is asked for twice per case: when the back link is written
    // and when it is checked to be unchanged. The second case shows that ids are compared by exact
    // letters: the element's own id in lower case counts as somebody else's.
    struct Case {
        const char* what;
        std::function<QString()> otherId;  // the id the old requirement's back link holds
    };
    const Case cases[] = {
        {"another element", [this] { return actor->uniqueId(); }},
        {"the same id in other letter case", [this] { return invoice->uniqueId().toLower(); }},
    };
    // The second time the element's own requirement of the first is found again by its name and link.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The requirement is named after the case, for example "another element", so it cannot be
        // mistaken for the element's own requirement, which carries the element's name.
        const com::LateBound old = newRequirement(QLatin1String(c.what));
        const QString oldGuid = old.get("GUID").toString();
        link(*invoice, old);
        // Written after link(), so that this id is the one that stands in the requirement while
        // the element still names that requirement.
        ASSERT_TRUE(modelling::backlink::write(requirementOf(oldGuid), c.otherId(), currentModel()->getFileName(),
                                               QStringLiteral("Actor")));
        select(invoice);
        // False is the expected result even though the element ends up with a requirement: the one
        // it was linked to was not synchronised. What happened has to be read from the element.
        EXPECT_FALSE(menu->SynchElement(item(*invoice), false, {}, false));
        const com::LateBound own = ownRequirementOf(*invoice);
        ASSERT_TRUE(own);
        EXPECT_NE(own.get("GUID").toString(), oldGuid);
        EXPECT_EQ(own.object("ReqType").get("ReqPrefix").toString(), context.text(1120));
        EXPECT_EQ(own.get("Name").toString(), invoice->name());
        EXPECT_EQ(backLinkOf(own.get("GUID").toString()), invoice->uniqueId());
        // The old requirement belongs to the other id, so its back link must survive the element's
        // move to a new one.
        EXPECT_EQ(backLinkOf(oldGuid), c.otherId());
        EXPECT_NE(linkAction(*invoice, own.get("GUID").toString()), nullptr);
    }
    // The fixed type was made once, with the back-link attributes.
    EXPECT_EQ(project.object("ReqType", context.text(1120), 4).get("Name").toString(), context.text(1121));
    EXPECT_TRUE(harness.messageBoxes().shown().isEmpty());
}

TEST_P(MorvaneAddinMenuRequirements, AGoneRequirementUnlinksTheElement) {
    link(*invoice, newRequirement(QStringLiteral("Gone")));
    // Overwrites the id that link() stored, leaving the element's other values in place. That is
    // the state after a requirement has been deleted from the project.
    ASSERT_TRUE(item(*invoice)->CreateProperty(mc::VELTRAREQUIREMENTID, QLatin1String(kDeadGuid)));
    harness.answerNextMessageBox(kOk, context.text(1162));
    EXPECT_FALSE(menu->SynchElement(item(*invoice), false, {}, false));
    // The whole set of values has to go, not just the id that led nowhere.
    EXPECT_TRUE(propsOf(*invoice).isEmpty());
    EXPECT_EQ(harness.messageBoxes().shown().size(), 1);
}

TEST_P(MorvaneAddinMenuRequirements, TheWholeModelIsUpdatedThenSummarised) {
    const com::LateBound uc = project.object("ReqType", QStringLiteral("UC"), 4);
    // The model is tied without a document type (the empty third argument) and with the use-case
    // requirement type.
    ASSERT_TRUE(mediator().setModelProjectPath(path, projectGuid, QString(), uc.get("GUID").toString()));
    const com::LateBound kept = newRequirement(QStringLiteral("Invoice's"), QStringLiteral("Old"));
    link(*invoice, kept);
    const com::LateBound taken = newRequirement(QStringLiteral("User's"));
    link(*actor, taken);
    // The actor names this requirement, but the requirement now names the invoice. The update must
    // therefore give the actor a requirement of its own, as in the single-element test above.
    ASSERT_TRUE(modelling::backlink::write(requirementOf(taken.get("GUID").toString()), invoice->uniqueId(),
                                           currentModel()->getFileName(), QStringLiteral("Class")));
    // A use case is left to the use-case commands; an element of a project the model does not name
    // is passed over.
    const com::LateBound useCaseOwn = newRequirement(QStringLiteral("Use case's"), QStringLiteral("Kept"));
    link(*logOn, useCaseOwn);

    // With nothing to report, the summary is this text alone; the second run below adds to it.
    harness.answerNextMessageBox(kOk, context.text(1163));
    // False comes back from a run that did its work, so the result says nothing about success; the
    // requirements are inspected instead.
    EXPECT_EQ(menu->UpdateAllTraceability(), AddinMenuController::kFalse);
    EXPECT_EQ(harness.messageBoxes().shown().size(), 1);
    EXPECT_EQ(requirementOf(kept.get("GUID").toString()).get("Text").toString(), item(*invoice)->Documentation());
    EXPECT_EQ(requirementOf(useCaseOwn.get("GUID").toString()).get("Text").toString(), QStringLiteral("Kept"));
    const com::LateBound actorsOwn = ownRequirementOf(*actor);
    ASSERT_TRUE(actorsOwn);
    EXPECT_NE(actorsOwn.get("GUID").toString(), taken.get("GUID").toString());
    EXPECT_EQ(backLinkOf(actorsOwn.get("GUID").toString()), actor->uniqueId());

    // A package naming a project that cannot be opened: listed in the summary.
    const QString gone = QStringLiteral("/nowhere/Gone.vls");
    ASSERT_TRUE(item(*requirements)->CreateProperty(mc::VeltraProjectPath, gone));
    // Drops the record of the first run, so that the count below is one for the second run and not
    // two for both.
    harness.messageBoxes().clear();
    // The expected summary is the plain text, then the heading for failures, then the path that
    // could not be opened, joined without separators.
    harness.answerNextMessageBox(kOk, context.text(1163) + context.text(1165) + gone);
    EXPECT_EQ(menu->UpdateAllTraceability(), AddinMenuController::kFalse);
    EXPECT_EQ(harness.messageBoxes().shown().size(), 1);
}

TEST_P(MorvaneAddinMenuRequirements, ANewRequirementsDialogCancelledOrConfirmed) {
    // A design element (its own project tie): the dialog cancelled takes its Veltra values off.
    ASSERT_TRUE(item(*invoice)->CreateProperty(mc::VeltraProjectPath, path));
    ASSERT_TRUE(item(*invoice)->CreateProperty(mc::VELTRAPROJECTGUID, projectGuid));
    select(invoice);
    answerDialog(QStringLiteral("cmdCancel"));
    // The invoice is selected while the item passed is the use case. The check that follows is on
    // the invoice, so it is the selected element that loses its values.
    EXPECT_EQ(menu->NewRequirement(false, item(*logOn)), AddinMenuController::kFalse);
    EXPECT_FALSE(propsOf(*invoice).contains(mc::VeltraProjectPath));

    // A use case: its type is the use case's; the dialog cancelled leaves its project values.
    const com::LateBound uc = project.object("ReqType", QStringLiteral("UC"), 4);
    // The first pair is spelled out so that the list's element type can be deduced from it; the
    // bare braces after it take that type.
    for (const auto& [property, value] : {std::pair{mc::VeltraProjectPath, path}, {mc::VELTRAPROJECTGUID, projectGuid},
                                          {mc::VELTRAREQTYPE, uc.get("GUID").toString()}})
        ASSERT_TRUE(item(*logOn)->CreateProperty(property, value));
    select(logOn);
    answerDialog(QStringLiteral("cmdCancel"));
    EXPECT_EQ(menu->NewRequirement(false, {}), AddinMenuController::kFalse);
    EXPECT_EQ(propsOf(*logOn).value(mc::VeltraProjectPath), path);
    EXPECT_FALSE(propsOf(*logOn).contains(mc::VELTRAREQUIREMENTID));

    // Confirmed: the requirement, its back link, the four values and the action; a success.
    answerDialog(QStringLiteral("cmdOK"));
    // Needs no new preparation: the cancelled dialog left the project values on the use case, and
    // this run starts from them.
    EXPECT_EQ(menu->NewRequirement(false, {}), AddinMenuController::kTrue);
    const com::LateBound made = ownRequirementOf(*logOn);
    ASSERT_TRUE(made);
    EXPECT_EQ(made.get("Name").toString(), logOn->name());
    EXPECT_EQ(backLinkOf(made.get("GUID").toString()), logOn->uniqueId());
    EXPECT_EQ(propsOf(*logOn).value(mc::REQUIREMENT), made.get("Tag", 2).toString());
    EXPECT_NE(linkAction(*logOn, made.get("GUID").toString()), nullptr);
}

TEST_P(MorvaneAddinMenuRequirements, AUseCasesNamesakeIsLinkedOnYesOnly) {
    const com::LateBound uc = project.object("ReqType", QStringLiteral("UC"), 4);
    for (const auto& [property, value] : {std::pair{mc::VeltraProjectPath, path}, {mc::VELTRAPROJECTGUID, projectGuid},
                                          {mc::VELTRAREQTYPE, uc.get("GUID").toString()}})
        ASSERT_TRUE(item(*logOn)->CreateProperty(property, value));
    // Same name and same text as the use case, but not linked to it, which is what makes the
    // command ask.
    const com::LateBound namesake = newRequirement(logOn->name(), item(*logOn)->Documentation());
    select(logOn);
    struct Case {
        bool fromOpening;
        int answer;
        qint32 question;
        int16_t result;
    };
    // The order matters. Both No answers leave the use case unlinked, so the next round starts
    // from the same state; Yes links it and has to come last. The flag picks the question: 475
    // without it, 515 with it.
    for (const Case& c : {Case{false, kNo, 475, AddinMenuController::kFalse}, Case{true, kNo, 515, AddinMenuController::kFalse},
                          Case{false, kYes, 475, AddinMenuController::kTrue}}) {
        harness.answerNextMessageBox(c.answer, context.text(c.question, logOn->name()));
        // Only Yes leads on to the properties dialog. Cancelling there does not undo the link: the
        // result is still True and the id is stored.
        if (c.answer == kYes)
            answerDialog(QStringLiteral("cmdCancel"));
        EXPECT_EQ(menu->NewUCRequirement(c.fromOpening, {}), c.result) << c.question << ' ' << c.answer;
        EXPECT_EQ(propsOf(*logOn).value(mc::VELTRAREQUIREMENTID),
                  c.answer == kYes ? namesake.get("GUID").toString() : QString());
    }
    EXPECT_EQ(backLinkOf(namesake.get("GUID").toString()), logOn->uniqueId());
}

// The empty prefix keeps the suite's plain name, and the lambda ends each test's name with its
// engine instead of an index, which gives names such as AGoneRequirementUnlinksTheElement/SQLite.
INSTANTIATE_TEST_SUITE_P(, MorvaneAddinMenuRequirements, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return info.param == Engine::SQLite ? "SQLite" : "PostgreSQL"; });

}  // namespace
}  // namespace morvaneaddin
