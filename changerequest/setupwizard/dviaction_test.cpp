// DVIAction on the sample project ("FEAT" and its link attributes) and the tracker stand-in's
// out-of-box schema, both engines: marks, statuses, messages, lookups and conflicts.
#include "dviaction.h"
#include "plexorsetupinfo.h"
#include "sampleassociation_test.h"
#include "seftonadminterface.h"
#include "wizardmodule.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace setupwizard {
namespace {

using repository::Engine;

// Fixture whose cases run once per engine. Each call of sound() builds a fresh association, so a
// case may change its copy freely. Actions keep a reference to the fixture's admin and must not
// outlive it.
class ActionOnTheSample : public testing::WizardOnTheSample {
protected:
    std::unique_ptr<DVIAction> sound() const { return testing::defectAssociation(admin); }
};

TEST_P(ActionOnTheSample, ANewRecordStartsUnchangedNotStoredOnTheWizardsProject) {
    const DVIAction action(admin);
    EXPECT_EQ(action.actionType(), DVIAction::Unchanged);
    EXPECT_EQ(action.dbId(), -1);
    EXPECT_FALSE(action.isExisting());
    EXPECT_EQ(action.dvKAProjRefField(), QStringLiteral("KAProject"));
    // Without this check the next comparison would also pass with two empty names.
    EXPECT_FALSE(admin.vlProjName().isEmpty());
    EXPECT_EQ(action.ylProjName(), admin.vlProjName());
}

TEST_P(ActionOnTheSample, AnEmptyRecordHasEveryMissingPieceInOrder) {
    DVIAction action(admin);
    // 159 is 1 + 2 + 4 + 8 + 16 + 128: no type, no attribute, no record type, both fields bad and
    // no modify action. 512 stays off because there is no attribute to judge, and 256 because the
    // project is still the wizard's own.
    EXPECT_EQ(action.actionProblem(), 159);
    EXPECT_EQ(action.actionStatus(), DVIAction::WithProblems);
    // The heading keeps its separators even with nothing to name, and the six marks yield six
    // texts after it.
    EXPECT_EQ(action.getActionProblemCollection(),
              (QStringList{text(11050) + QStringLiteral(".<->."), text(11052), text(11053), text(11054), text(11055), text(11056),
                           text(11058)}));
    EXPECT_FALSE(action.getActionProblemString().isEmpty());
    // Seven entries are joined, so there are six line breaks.
    EXPECT_EQ(action.getActionProblemString().count(QStringLiteral("\r\n")), 6);

    action.setYLProjName(QStringLiteral("Elsewhere"));
    EXPECT_EQ(action.actionProblem(), 159 + 256);
    // Entry 0 is the heading. The project text leads the problems although its mark, 256, is
    // higher than those of the others.
    EXPECT_EQ(action.getActionProblemCollection().at(1), text(11061));
    EXPECT_TRUE(action.isExpertProblem());
}

// NewWithoutProblems needs both the Create type and an id of -1. The same sound action reports
// WithoutProblems while Unchanged, and again once it has id 7.
TEST_P(ActionOnTheSample, ASoundAssociationIsNewOnlyWhileNotStored) {
    const auto action = sound();
    EXPECT_EQ(action->ylReqTypePrefix(), QStringLiteral("FEAT"));
    EXPECT_EQ(action->ylAttrLabel(), QStringLiteral("Defect"));
    EXPECT_EQ(action->dvEntityDefName(), QStringLiteral("Defect"));
    EXPECT_EQ(action->actionProblem(), 0);
    EXPECT_EQ(action->getActionProblemCollection(),
              (QStringList{text(11050) + action->ylReqTypeName() + QStringLiteral(".Defect<->Defect.Requirements_List"), text(11051)}));
    EXPECT_EQ(action->actionStatus(), DVIAction::WithoutProblems);
    action->setActionType(DVIAction::Create);
    EXPECT_EQ(action->actionStatus(), DVIAction::NewWithoutProblems);
    action->setDBID(7);
    EXPECT_EQ(action->actionStatus(), DVIAction::WithoutProblems);
    // The field name comparison ignores letter case.
    action->setDVReqListField(QStringLiteral("requirements_list"));
    EXPECT_EQ(action->actionProblem(), 0);
}

TEST_P(ActionOnTheSample, EachProblemHasItsMarkAndText) {
    // Each change is applied to an association whose marks are 0, so exactly one mark must appear.
    // The two conflict cases share mark 64 and differ only in their text. Bad field and action
    // names are appended to the message as they were entered, blanks included.
    const struct {
        const char* name;
        std::function<void(DVIAction&)> change;
        int32_t marks;
        QString message;
        bool expert;
    } cases[] = {
        {"a plain attribute", [](DVIAction& a) { a.resetAttrToLabel(QStringLiteral("Priority")); }, 512, text(11062), false},
        {"no attribute", [](DVIAction& a) { a.setYLAttr({}); }, 2, text(11053), false},
        {"a text field as the list", [](DVIAction& a) { a.setDVReqListField(QStringLiteral("Headline")); }, 8,
         text(11055) + QStringLiteral("Headline"), false},
        {"an empty back reference", [](DVIAction& a) { a.setDVBackReqListField(QStringLiteral("  ")); }, 16, text(11056) + QStringLiteral("  "),
         true},
        {"another type's back reference", [](DVIAction& a) { a.setDVBackReqListField(QStringLiteral("EnhancementRequests_list")); }, 16,
         text(11056) + QStringLiteral("EnhancementRequests_list"), true},
        {"a back reference that is part of a name", [](DVIAction& a) { a.setDVBackReqListField(QStringLiteral("Defects")); }, 16,
         text(11056) + QStringLiteral("Defects"), true},
        {"a delete action", [](DVIAction& a) { a.setDVAction(QStringLiteral("Delete")); }, 128, text(11058) + QStringLiteral("Delete"), true},
        {"an unknown action", [](DVIAction& a) { a.setDVAction(QStringLiteral("Nope")); }, 128, text(11058) + QStringLiteral("Nope"), true},
        {"another project", [](DVIAction& a) { a.setYLProjName(QStringLiteral("Elsewhere")); }, 256, text(11061), true},
        {"a repository conflict", [](DVIAction& a) { a.setYLConflict(true); }, 64, text(11059), false},
        {"a tracker conflict", [](DVIAction& a) { a.setDVConflict(true); }, 64, text(11060), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto action = sound();
        c.change(*action);
        // This call also refreshes the marks that isExpertProblem reads, since that method runs no
        // check of its own.
        EXPECT_EQ(action->actionProblem(), c.marks);
        EXPECT_EQ(action->actionStatus(), DVIAction::WithProblems);
        // Dropping entry 0, the heading, leaves exactly one problem text.
        EXPECT_EQ(action->getActionProblemCollection().mid(1), QStringList{c.message});
        EXPECT_EQ(action->isExpertProblem(), c.expert);
    }
}

TEST_P(ActionOnTheSample, LookupsClearWhatDependsOnThem) {
    const auto action = sound();
    // Both GUIDs are read first because the type lookup below clears the attribute.
    const QString attrGuid = com::getProperty(*action->ylAttr(), u"GUID").toString();
    const QString typeGuid = com::getProperty(*action->ylReqType(), u"GUID").toString();

    // The lower-case form shows that the lookup ignores letter case. The attribute goes even
    // though the same type is found again, so a caller has to set the type before the attribute.
    action->resetReqTypeToGuid(typeGuid.toLower());
    EXPECT_EQ(action->ylReqTypePrefix(), QStringLiteral("FEAT"));
    EXPECT_FALSE(action->ylAttr());
    action->resetAttrToGuid(attrGuid.toLower());
    EXPECT_EQ(action->ylAttrLabel(), QStringLiteral("Defect"));
    // A lookup that finds nothing clears the attribute already set instead of keeping it.
    action->resetAttrToGuid(QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
    EXPECT_FALSE(action->ylAttr());
    EXPECT_EQ(action->ylAttrLabel(), QString());

    // The list field, the back reference and the action belong to the former record type, so all
    // three must be filled in again after this call.
    action->resetEDToName(QStringLiteral("EnhancementRequest"));
    EXPECT_EQ(action->dvEntityDefName(), QStringLiteral("EnhancementRequest"));
    EXPECT_EQ(action->dvReqListField(), QString());
    EXPECT_EQ(action->dvBackReqListField(), QString());
    EXPECT_EQ(action->dvAction(), QString());

    DVIAction bare(admin);
    bare.resetAttrToGuid(attrGuid);  // no requirement type: nothing happens
    EXPECT_FALSE(bare.ylAttr());
    EXPECT_EQ(bare.ylReqTypeName(), QString());
}

TEST_P(ActionOnTheSample, ConflictsCompareBothSides) {
    const auto one = sound();
    const auto other = sound();
    // Two separately built but equal associations collide on both sides, so the comparison does
    // not depend on object identity.
    EXPECT_TRUE(one->isYLConflict(other.get()));
    EXPECT_TRUE(one->isDVConflict(other.get()));
    other->setDVReqListField(QStringLiteral("REQUIREMENTS_LIST"));
    EXPECT_TRUE(one->isDVConflict(other.get()));
    other->resetEDToName(QStringLiteral("EnhancementRequest"));
    // The reset has just emptied the list field. Setting it again leaves the record type as the
    // only difference on this side.
    other->setDVReqListField(QStringLiteral("Requirements_List"));
    EXPECT_FALSE(one->isDVConflict(other.get()));
    // The requirement type stays the same here; a different link attribute alone is enough to end
    // the conflict.
    other->resetAttrToLabel(QStringLiteral("EnhancementRequest"));
    EXPECT_FALSE(one->isYLConflict(other.get()));
    EXPECT_FALSE(one->isYLConflict(nullptr));
    // A record without a record type conflicts with nothing, just as a null other does above.
    EXPECT_FALSE(DVIAction(admin).isDVConflict(one.get()));

    // The conflicts are bits, not counters: the value goes 1, 1, 3 and then 2, so a mark set twice
    // is gone after one clearing.
    one->setYLConflict(true);
    one->setYLConflict(true);
    one->setDVConflict(true);
    one->setYLConflict(false);
    EXPECT_EQ(one->actionConflict(), DVIAction::TrackerConflict);
    one->setDVConflict(false);
    // With both bits cleared the recomputed marks drop back to 0; no earlier 64 is left behind.
    EXPECT_EQ(one->actionProblem(), 0);
}

TEST_P(ActionOnTheSample, SchemaChecksOfTheAdministrationInterface) {
    const com::Ptr<com::Dispatchable> defect =
        com::callMethod(*admin.dovrelOleSession(), u"EntityDefByName", QStringLiteral("Defect")).toObject();
    const com::Ptr<com::Dispatchable> requirement =
        com::callMethod(*admin.dovrelOleSession(), u"EntityDefByName", QStringLiteral("Requirement")).toObject();
    // Defect has a usable reference list and Requirement has none; a null record type answers
    // false instead of raising.
    EXPECT_TRUE(SeftonAdmInterface::isDVRefListValid(defect));
    EXPECT_FALSE(SeftonAdmInterface::isDVRefListValid(requirement));
    EXPECT_FALSE(SeftonAdmInterface::isDVRefListValid({}));
    // The action name is matched without regard to letter case. An action that is not a modify
    // action fails even though it is given by name.
    const QString modify = QStringLiteral("MODIFY"), remove = QStringLiteral("Delete");
    EXPECT_TRUE(SeftonAdmInterface::isEDModifyActionPresent(defect, &modify));
    EXPECT_FALSE(SeftonAdmInterface::isEDModifyActionPresent(defect, &remove));
    // A null name asks about the record type without naming an action; a null record type still
    // answers false.
    EXPECT_TRUE(SeftonAdmInterface::isEDModifyActionPresent(defect, nullptr));
    EXPECT_FALSE(SeftonAdmInterface::isEDModifyActionPresent({}, nullptr));
    // The result carries a bar in front of the field name even for a single match, and it is empty
    // when nothing refers to the record type.
    EXPECT_EQ(admin.findBackRefEDToEDName(QStringLiteral("Defect")), QStringLiteral("|Defects_List"));
    EXPECT_EQ(admin.findBackRefEDToEDName(QStringLiteral("Nothing")), QString());
    EXPECT_FALSE(SeftonAdmInterface::isAttrDVCustom({}));
}

TEST_P(ActionOnTheSample, TheReviewLineNamesBothSides) {
    const auto action = sound();
    action->setActionType(DVIAction::Create);
    // The review line shows the type's prefix, FEAT, whereas the heading of the problem list shows
    // the type's name.
    EXPECT_EQ(PlexorSetupInfo::reviewAction(*action), text(12042) + QStringLiteral("\r\n\tFEAT.Defect <-> Defect.Requirements_List"));
}

TEST_P(ActionOnTheSample, AnEditTurnsKeptRowsIntoChanges) {
    // The pairs are ActionType values before and after an edit. The results 5 and 2 map to
    // themselves, so further edits change nothing, and a row marked Remove stays one.
    const std::pair<int32_t, int32_t> cases[] = {{1, 5}, {2, 2}, {3, 3}, {4, 2}, {5, 5}};
    for (const auto& [before, after] : cases) {
        DVIAction action(admin);
        action.setActionType(before);
        action.resetActionAfterDataChange();
        EXPECT_EQ(action.actionType(), after) << before;
    }
}

// TEST_P cases run only through this instantiation. The engine's label becomes part of each case
// name, so a failure tells which engine it came from.
INSTANTIATE_TEST_SUITE_P(, ActionOnTheSample, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace setupwizard
