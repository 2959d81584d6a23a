// GetRequirements: every kind the dialogs pass, the criteria texts, key arrays in both
// orientations, and a constant number of statements whatever the size of the collection.
#include "repository/model/requirements.h"

#include "repository/database/database.h"
#include "repository/model/attrvalue.h"
#include "repository/model/attrvalues.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/relationships.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/testing/printers.h"

#include <QStringList>

#include <gmock/gmock.h>

#include <iterator>
#include <map>

namespace repository {
namespace {

using testing::errorOf;

// Each test gets its own sample model on the engine given as parameter, with the main project
// opened from it.
class RequirementsTest : public ::testing::TestWithParam<Engine> {
protected:
    int32_t keyOf(const char* tag) const { return sample.main().requirements.value(QString::fromLatin1(tag)); }
    // Reads through Item by position, from 1 to Count, so comparing the result checks both the
    // order and the number of requirements.
    QStringList tags(const com::Ptr<Requirements>& r) {
        QStringList out;
        for (int32_t i = 1; i <= r->count(); ++i)
            out << r->item(i, 3)->tag();
        return out;
    }
    // Gives an expected count that does not pass through getRequirements. The condition is pasted
    // into the statement as SQL text, while the project key is bound as a value.
    int countBySql(const QString& where) {
        return sample.mainDatabase()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS R JOIN VLPROJECTREQUIREMENTS PR ON PR.REQUIREMENTID = R.ID "
                                   "WHERE PR.PROJECTID = ? AND ") + where, {project->key()})
            .toInt();
    }

    // Must stay declared before project, which is opened from it: members are initialized in this
    // order and destroyed in reverse.
    testing::SampleModel sample{GetParam()};
    com::Ptr<Project> project = sample.open();
};

TEST_P(RequirementsTest, KeyListsKeepTheirOrderInEveryForm) {
    // The tags are deliberately out of alphabetical order, so a result sorted by tag would put
    // FEAT1 first and fail the comparison.
    const int32_t a = keyOf("SR3"), b = keyOf("FEAT1"), c = keyOf("TC7");
    com::SafeArray picker(com::VarType::Variant, {com::Bounds{0, 2}, com::Bounds{0, 0}});  // (0..n-1, 0..0)
    com::SafeArray discussion(com::VarType::Variant, {com::Bounds{0, 0}, com::Bounds{0, 2}});  // (0..0, 0..n-1)
    com::SafeArray plain(com::VarType::Long, {com::Bounds{0, 2}});
    int i = 0;
    // Writes the same three keys into a column, a row and a one-dimensional array, so that one
    // expected list serves all forms.
    for (int32_t key : {a, b, c}) {
        picker.at(i, 0) = com::Variant(key);
        discussion.at(0, i) = com::Variant(key);
        plain.put({i}, com::Variant(key));
        ++i;
    }
    const QStringList expected{QStringLiteral("SR3"), QStringLiteral("FEAT1"), QStringLiteral("TC7")};
    EXPECT_EQ(tags(project->getRequirements(com::Variant(picker), 12, 1, 0, 1000, 2)), expected);
    EXPECT_EQ(tags(project->getRequirements(com::Variant(discussion), 12, 2, 0, 1000, 2)), expected);
    EXPECT_EQ(tags(project->getRequirements(com::Variant(plain), 12, 2)), expected);
    EXPECT_EQ(tags(project->getRequirements(QStringLiteral("%1,%2,%3").arg(a).arg(b).arg(c), 12, 2)), expected);

    // Ascending keys (the rows' own order), alone and with a repeated key and one of no requirement.
    std::map<int32_t, QString> ascending{{a, expected[0]}, {b, expected[1]}, {c, expected[2]}};
    // The map sorts by key, so this list holds the tags in ascending key order whatever keys the
    // sample handed out.
    QStringList inOrder;
    for (const auto& [key, tag] : ascending)
        inOrder << tag;
    const auto k = [&](int i) { return std::next(ascending.begin(), i)->first; };
    EXPECT_EQ(tags(project->getRequirements(QStringLiteral("%1,%2,%3").arg(k(0)).arg(k(1)).arg(k(2)), 12, 2)), inOrder);
    // The repeated key yields one requirement and the unknown key none, so five entries give three
    // tags. 2147483000 still fits an int32_t, whose maximum is 2147483647, so it is a well-formed
    // key that merely matches nothing.
    EXPECT_EQ(tags(project->getRequirements(QStringLiteral("%1,%1,%2,2147483000,%3").arg(k(0)).arg(k(1)).arg(k(2)), 12, 2)), inOrder);
    // Spaces after the commas are accepted, and skipping the unknown key leaves the others in the
    // order given.
    EXPECT_EQ(tags(project->getRequirements(QStringLiteral("%1, %2, 999999, %3").arg(a).arg(b).arg(c), 11, 4)), expected);
    EXPECT_EQ(project->getRequirements(com::Variant(), 12, 2)->count(), 0);
    // Unlike an unknown key, an entry that is not a number refuses the whole list, although the 1
    // before it is well formed.
    EXPECT_EQ(errorOf([&] { project->getRequirements(QStringLiteral("1,x"), 12, 2); }), modelerr::NotFound);
}

TEST_P(RequirementsTest, TypeDocumentAndAllKindsListInTagOrder) {
    const int32_t tc = sample.main().requirementTypes.value(QStringLiteral("TC"));
    const com::Ptr<Requirements> tests = project->getRequirements(tc, 1, 2, 0, 1000, 2);
    EXPECT_EQ(tests->count(), 50);
    // Positions 2 and 10 tell numeric order from text order: sorted as text, TC10 would come
    // directly after TC1 and take position 2.
    EXPECT_EQ(tests->item(1, 3)->tag(), QStringLiteral("TC1"));
    EXPECT_EQ(tests->item(2, 3)->tag(), QStringLiteral("TC2"));
    EXPECT_EQ(tests->item(10, 3)->tag(), QStringLiteral("TC10"));
    // Kind 2 names the type by its prefix, here in lower case to show that case does not matter.
    // It must find the same 50 that kind 1 finds by the type's key.
    EXPECT_EQ(project->getRequirements(QStringLiteral("tc"), 2, 4)->count(), 50);
    // A condition that is true for every row leaves just the join on the project, which gives the
    // project's full count.
    const int all = countBySql(QStringLiteral("1 = 1"));
    EXPECT_EQ(project->getRequirements(QString(), 3, 34, 0, 1000, 2)->count(), all);
    const int32_t core = sample.main().documents.value(QStringLiteral("Core Requirements"));
    EXPECT_EQ(project->getRequirements(core, 10, 2)->count(), 25);
    // An unsupported kind raises an error of its own and does not come back as an empty
    // collection.
    EXPECT_EQ(errorOf([&] { project->getRequirements(1, 5, 2); }), com::kErrInvalidProcedureCall);
}

TEST_P(RequirementsTest, CriteriaTextsOfTheDialogsAndTheirBoundValues) {
    struct Case {
        QString criteria;
        QString sqlWhere;  // the same selection written in SQL
    };
    const int32_t core = sample.main().documents.value(QStringLiteral("Core Requirements"));
    const int32_t sr = sample.main().requirementTypes.value(QStringLiteral("SR"));
    const QString srRoot = QString::number(keyOf("SR1"));
    // The SQL beside each text shows what the criteria must select. For the children of SR1, a
    // prefix SR1.2 matches 'SR1.%' but not 'SR1.%.%' and is counted, while SR1.2.3 matches both
    // and is left out, so one level remains. The spellings also vary in letter case, spacing and
    // parentheses.
    const std::vector<Case> cases = {
        {QStringLiteral("Requirement.Criteria(-1 in %1,%2,%3)").arg(keyOf("SR1")).arg(keyOf("SR2")).arg(keyOf("TC1")),
         QStringLiteral("R.ID IN (%1, %2, %3)").arg(keyOf("SR1")).arg(keyOf("SR2")).arg(keyOf("TC1"))},
        {QStringLiteral("requirement.criteria(-7 in %1)").arg(core), QStringLiteral("R.BOOKMARKDOCUMENTID = %1").arg(core)},
        {QStringLiteral("requirement.criteria(-19 = false and -7 in %1)").arg(core),
         QStringLiteral("R.BOOKMARKDOCUMENTID = %1 AND (R.FLAGS & 17) <> 0").arg(core)},
        {QStringLiteral("ReqType.Key(%1) %1.Criteria(-16=0) %1.Sort(-2 order ascending)").arg(sr),
         QStringLiteral("R.REQUIREMENTTYPEID = %1 AND R.REQUIREMENTPREFIX NOT LIKE '%.%'").arg(sr)},
        {QStringLiteral("ReqType.Key(%1) %1.Criteria(-16 = %2)").arg(sr).arg(srRoot),
         QStringLiteral("R.REQUIREMENTPREFIX LIKE 'SR1.%' AND R.REQUIREMENTPREFIX NOT LIKE 'SR1.%.%'")},
        {QStringLiteral("ReqType.Key(%1)  %1.Criteria(( -4 Like \"%%shall%%\" OR -20 Like \"%%zzz%%\") )").arg(sr),
         QStringLiteral("R.REQUIREMENTTYPEID = %1").arg(sr)},
        {QStringLiteral("Requirement.Criteria(NOT -1 = %1)").arg(keyOf("SR1")), QStringLiteral("R.ID <> %1").arg(keyOf("SR1"))},
    };
    // Only the counts are compared, and the criteria text is printed on failure to tell which case
    // broke.
    for (const Case& c : cases)
        EXPECT_EQ(project->getRequirements(c.criteria, 4, 2, 0, 1000, 2)->count(), countBySql(c.sqlWhere)) << c.criteria.toStdString();

    // Literals are values: a quote, an SQL fragment or a wildcard in a name selects only that name.
    const com::Ptr<Requirement> r = project->getRequirement(keyOf("SR40"), 1);
    // The name mixes a single quote, both LIKE wildcards, a double quote, an SQL comment mark and
    // a piece of criteria syntax. It is saved so that the search runs against the stored value.
    r->setName(QStringLiteral("it's 100%_done\") OR 1=1 -- x.Criteria(-1 in 1"));
    r->save();
    // Within a criteria literal a double quote is written twice, so this text stands for the name
    // set above.
    const QString quoted = QStringLiteral("it's 100%_done\"\") OR 1=1 -- x.Criteria(-1 in 1");
    const com::Ptr<Requirements> found =
        project->getRequirements(QStringLiteral("Requirement.Criteria(-20 = \"%1\")").arg(quoted), 4, 2);
    // Asserted, not just expected, because the next line dereferences the first item and an empty
    // result would give null there.
    ASSERT_EQ(found->count(), 1);
    EXPECT_EQ(found->item(1, 3)->key(), r->key());
    // The stored name would match if _ stood for one character and the backslash escaped the first
    // percent sign. A count of 0 shows that the pattern is not read that way.
    EXPECT_EQ(project->getRequirements(QStringLiteral("Requirement.Criteria(-20 Like \"it_s 100\\%%\")"), 4, 2)->count(), 0);
}

TEST_P(RequirementsTest, TextsThatDoNotParseRaiseAndGiveNoPartialResult) {
    // Each text breaks in its own way: a missing parenthesis, an open quote, an unknown field
    // number, two type keys that differ, no subject before Criteria, and words after a complete
    // expression. The last one shows that a valid beginning is not enough.
    for (const char* text : {"Requirement.Criteria(-1 in 1", "Requirement.Criteria(-4 = \"open)", "Requirement.Criteria(-99 = 1)",
                             "ReqType.Key(1) 2.Criteria(-1 = 1)", "Criteria(-1 = 1)", "Requirement.Criteria(-1 in 1) extra"})
        EXPECT_EQ(errorOf([&] { project->getRequirements(QString::fromLatin1(text), 4, 2); }), modelerr::NotFound) << text;
}

TEST_P(RequirementsTest, ItemsByPositionKeyObjectAndGuidAndTheCursor) {
    const int32_t a = keyOf("UC1"), b = keyOf("UC2");
    const com::Ptr<Requirements> list = project->getRequirements(QStringLiteral("%1,%2").arg(a).arg(b), 12, 2);
    const com::Ptr<Requirement> first = list->item(1, 3);
    EXPECT_EQ(list->item(1, 3), first);  // the same position gives the same object
    EXPECT_EQ(list->item(a, 1), first);
    EXPECT_EQ(list->item(com::Variant(first), 1), first);
    EXPECT_EQ(list->item(first->guid(), 9), first);
    // The list has two entries, so position 3 is just past the end and gives null, not an error.
    EXPECT_FALSE(list->item(3, 3));
    EXPECT_TRUE(list->isInKeyset(b));
    const com::SafeArray entries = list->newEnum();
    // The array counts from 0 while Item counts from 1, so index 1 is the second key.
    EXPECT_EQ(entries.get(1).toLong(), b);
    list->moveFirst();
    EXPECT_EQ(list->getCurrentRequirement()->key(), a);
    // The cursor goes from 0 to 2, which equals the count and is therefore past the last
    // requirement.
    list->moveNext();
    list->moveNext();
    EXPECT_TRUE(list->isEOF());
    // The key lookups above have already built the index, with b at position 1. After the removal
    // b is at 0, so an index that was not rebuilt would still find a and would send b past the
    // end.
    list->remove(a, 1);
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(1, 3)->key(), b);
    // Lookups by key follow the removal: the key is gone, the one after it moved up.
    EXPECT_FALSE(list->isInKeyset(a));
    EXPECT_FALSE(list->item(a, 1));
    EXPECT_EQ(list->item(b, 1), list->item(1, 3));
}

// Loading a collection with its values and traces takes the same number of statements for 5
// requirements as for all of them.
TEST_P(RequirementsTest, CollectionsLoadWithAConstantNumberOfStatements) {
    // Called before a counter exists, so that whatever it reads is not charged to the first
    // measurement.
    project->catalog();
    const auto statementsToRead = [&](const com::Variant& criteria, int32_t kind) {
        // Created ahead of the fetch, so the count covers loading the collection as well as
        // reading values, traces and children from it.
        testing::StatementCounter counter(project->database());
        const com::Ptr<Requirements> list = project->getRequirements(criteria, kind, 2 | 4 | 8 | 16);
        int values = 0;
        for (int32_t i = 1; i <= list->count(); ++i) {
            const com::Ptr<Requirement> r = list->item(i, 3);
            const com::Ptr<AttrValues> attrs = r->attrValues();
            for (int32_t j = 1; j <= attrs->count(); ++j)
                values += attrs->item(j, 2)->text().isEmpty() ? 0 : 1;
            values += r->tracesTo()->count() + r->tracesFrom()->count() + r->children()->count();
        }
        // Guards against passing for the wrong reason: with no values or traces to read, equal
        // statement counts would prove nothing.
        EXPECT_GT(values, 0);
        return counter.count();
    };
    const std::vector<int32_t> few(sample.main().requirementKeys.begin(), sample.main().requirementKeys.begin() + 5);
    QStringList fewText;
    for (int32_t k : few)
        fewText << QString::number(k);
    const int forFew = statementsToRead(fewText.join(u','), 12);
    const int forAll = statementsToRead(QString(), 3);
    // A single extra statement per requirement would add 5 on one side and at least 50 on the
    // other, as the project has 50 of type TC alone.
    EXPECT_EQ(forFew, forAll);
    EXPECT_LE(forAll, 4);
}

// Requirements that only moved are saved together with a constant number of
// statements, writing what a single Save writes: the position, the next
// version, an empty reason and a revision; a stale one stops them all.
TEST_P(RequirementsTest, MovesAreSavedTogetherWithAConstantNumberOfStatements) {
    const auto historyRows = [&] { return sample.mainDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTHISTORY")).toInt(); };
    // Moves the first requirements and edits the text of the last, so one save takes both routes:
    // the joint write for moves and the single write for other changes. The list is returned as
    // well, so that the caller can check the very objects that were saved.
    const auto statementsToMove = [&](int32_t moved, int32_t shift) {
        const com::Ptr<Requirements> list = project->getRequirements(QString(), 3, 0);
        for (int32_t i = 1; i <= moved; ++i) {
            const com::Ptr<Requirement> r = list->item(i, 3);
            r->setDocPosition(r->docPosition() + shift);
        }
        // The shift is part of the text so that the second call writes a different text from the
        // first and again counts as a change.
        list->item(list->count(), 3)->setText(QStringLiteral("Changed beside the moves %1.").arg(shift));
        // Starts after the fetch and the edits, so only the statements of the save are counted.
        testing::StatementCounter counter(project->database());
        list->save();
        return std::pair{counter.count(), list};
    };
    const int32_t all = project->getRequirements(QString(), 3, 0)->count();
    // Keeps the two runs apart in size and makes sure the last requirement, which gets the new
    // text, is not among the three moved ones.
    ASSERT_GT(all, 10);
    const int before = historyRows();
    const int forFew = statementsToMove(3, 100).first;
    const auto [forAll, list] = statementsToMove(all - 1, 1000);
    EXPECT_EQ(forFew, forAll);
    // One history row per saved requirement: three moves and a text, then all but one moved and a
    // text. With 60 requirements that is 3 + 1 + 59 + 1 = 64 new rows.
    EXPECT_EQ(historyRows(), before + 3 + 1 + (all - 1) + 1);
    // Stops before the last requirement, whose text was changed and which was not moved.
    for (int32_t i = 1; i < all; ++i) {
        const com::Ptr<Requirement> r = list->item(i, 3);
        EXPECT_FALSE(r->isModified());
        const ResultSet row = sample.mainDatabase().run(
            QStringLiteral("SELECT DOCUMENTPOSITION, VERSIONNUMBER, VERSIONREASON FROM VLREQUIREMENTS WHERE ID = ?"), {r->key()});
        EXPECT_EQ(row.at(0, 0).toInt(), r->docPosition());
        EXPECT_EQ(row.at(0, 1).toString(), r->versionNumber());
        EXPECT_TRUE(row.at(0, 2).toString().isEmpty());
        // Exactly one history row may carry the current version; a second would mean that the move
        // was recorded twice.
        EXPECT_EQ(sample.mainDatabase()
                      .scalar(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTHISTORY WHERE ID = ? AND VERSIONNUMBER = ?"),
                              {r->key(), r->versionNumber()})
                      .toInt(),
                  1);
    }

    // Another session's save of one of them: none is stored, each keeps its move.
    const com::Ptr<Requirements> stale = project->getRequirements(QString(), 3, 0);
    for (int32_t i = 1; i <= 3; ++i)
        stale->item(i, 3)->setDocPosition(7);
    // Changes the version behind the collection's back for the middle one of three, so the refusal
    // must also hold back its neighbours, which are still current.
    sample.mainDatabase().run(QStringLiteral("UPDATE VLREQUIREMENTS SET VERSIONNUMBER = 'other' WHERE ID = ?"), {stale->item(2, 3)->key()});
    const int historyBefore = historyRows();
    EXPECT_EQ(errorOf([&] { stale->save(); }), modelerr::Stale);
    EXPECT_EQ(historyRows(), historyBefore);
    // The objects must still hold their move while the rows do not. The saves above added 100 and
    // then 1000 to the first three positions, so a 7 found here would come from the refused save.
    for (int32_t i = 1; i <= 3; ++i) {
        EXPECT_TRUE(stale->item(i, 3)->isModified());
        EXPECT_NE(sample.mainDatabase().scalar(QStringLiteral("SELECT DOCUMENTPOSITION FROM VLREQUIREMENTS WHERE ID = ?"),
                                                {stale->item(i, 3)->key()}).toInt(), 7);
    }
}

// Runs each test once per engine, with the engine's label in the test name.
INSTANTIATE_TEST_SUITE_P(, RequirementsTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
