// Requirement::RichText written like the text: held until Save, stored as the requirement's
// "RichText" resource in the save's transaction, dropped by Revert and Refresh, refused without
// the text right.
#include "repository/model/requirement.h"

#include "repository/database/database.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/requirements.h"
#include "repository/model/revisions.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/testing/printers.h"

#include <gtest/gtest.h>

namespace repository {
namespace {

using testing::errorOf;

// Runs the rich text of a requirement through its life on SQLite and PostgreSQL: set on an object,
// held as a pending change, then stored by Save or dropped. Results are checked from two sides, by
// SQL directly on VLRESOURCES and through a second session that shares no pending state with the
// first. The fixture supplies a sample database and an open project, and the tests look up their
// requirements in it by tag or by stored row. This sample text mixes non-ASCII letters, quotes and
// CRLF line ends, the last one trailing, so a change of encoding, trimming or newline conversion
// shows up as a mismatch.
const QString kHtml = QStringLiteral("<html><body><p>Gr\u00f6\u00dfe \u2264 5 \u00b5m</p>\r\n<img src=\"/r?id={G}\"></body></html>\r\n");

class RequirementRichTextTest : public ::testing::TestWithParam<Engine> {
protected:
    int32_t keyOf(const char* tag) const { return sample.main().requirements.value(QString::fromLatin1(tag)); }
    // The stored RichText rows of a requirement, in the order stored.
    QStringList storedRows(int32_t key) {
        // No LIMIT and no aggregate: comparing the whole list with a one-element list also proves
        // that Save left exactly one row.
        const ResultSet rows = sample.mainDatabase().run(
            QStringLiteral("SELECT RESOURCEOBJ FROM VLRESOURCES WHERE REQUIREMENTID = ? AND TYPE = 'RichText' ORDER BY ID"), {key});
        QStringList texts;
        for (qsizetype i = 0; i < rows.rowCount(); ++i)
            texts << QString::fromUtf8(rows.at(i, 0).toByteArray());
        return texts;
    }
    int32_t richTextRows() {
        return sample.mainDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM VLRESOURCES WHERE TYPE = 'RichText'")).toInt();
    }
    // What another session reads.
    QString readElsewhere(int32_t key) {
        // A missing argument makes richText skip its output parameter, so only the returned text
        // counts.
        com::Variant none = com::Variant::missing();
        return sample.open()->getRequirement(key, 1)->richText(none);
    }
    // MIN over no rows is NULL, which toInt turns into 0; the round-trip test asserts a key above
    // 0 for that reason.
    int32_t withStoredRichText() {
        return sample.mainDatabase().scalar(QStringLiteral("SELECT MIN(REQUIREMENTID) FROM VLRESOURCES WHERE TYPE = 'RichText'")).toInt();
    }

    // sample must stay declared before project: members are initialised in this order, and project
    // is opened from sample.
    testing::SampleModel sample{GetParam()};
    com::Ptr<Project> project = sample.open();
};

// Created where none is stored, replaced where one is (its row kept), kept empty for an empty
// text; read back by another session as written, through the member's late-bound Let too.
TEST_P(RequirementRichTextTest, WritesRoundTripThroughTheRequirementsResourceRow) {
    const int32_t replaced = withStoredRichText();
    ASSERT_GT(replaced, 0);
    // The row's ID is remembered to show at the end that Save updated the row in place instead of
    // deleting it and inserting another.
    const QVariant replacedRow = sample.mainDatabase().scalar(
        QStringLiteral("SELECT ID FROM VLRESOURCES WHERE REQUIREMENTID = ? AND TYPE = 'RichText'"), {replaced});
    struct Case {
        const char* what;
        int32_t key;
        QString text;
    };
    const int32_t created = keyOf("TC3");
    // Without this the "created" case could pass by replacing a row that was already there.
    ASSERT_TRUE(storedRows(created).isEmpty());
    // The order matters, as the four cases on TC3 build on each other: no row, then kHtml,
    // emptied, emptied once more, then refilled. Each step must leave one row.
    for (const Case& c : {Case{"created", created, kHtml}, Case{"replaced", replaced, kHtml + kHtml},
                          Case{"emptied", created, QString()}, Case{"emptied again", created, QString()},
                          Case{"refilled", created, QStringLiteral("<p>again</p>")}}) {
        const com::Ptr<Requirement> r = project->getRequirement(c.key, 1);
        com::letProperty(*r, "RichText", com::Variant(c.text));
        r->save();
        EXPECT_EQ(storedRows(c.key), QStringList{c.text}) << c.what;
        EXPECT_EQ(readElsewhere(c.key), c.text) << c.what;
        // This variant is not missing, so richText has to fill it as well as return the text.
        com::Variant out;
        EXPECT_EQ(r->richText(out), c.text) << c.what;
        EXPECT_EQ(out.toString(), c.text) << c.what;
    }
    EXPECT_EQ(sample.mainDatabase().scalar(QStringLiteral("SELECT ID FROM VLRESOURCES WHERE REQUIREMENTID = ? AND TYPE = 'RichText'"),
                                           {replaced}),
              replacedRow);
    // The rich text is no embedded resource of the requirement.
    const com::Variant list = project->resourcesList(created);
    EXPECT_EQ(list.toArray().elementCount(), 0);
}

// Follows one pending text on a stored requirement and one on a new requirement. Before Save the
// object itself answers with the new text, while the table and another session still show none.
TEST_P(RequirementRichTextTest, ARichTextWaitsForSaveWhichWritesOneRevision) {
    const int32_t key = keyOf("TC4");
    const com::Ptr<Requirement> r = project->getRequirement(key, 1);
    const int32_t revisions = r->revisions()->count();
    r->setRichText(kHtml);
    EXPECT_TRUE(r->isModified());
    EXPECT_EQ(r->dbState(), QStringLiteral("Modified"));
    com::Variant none = com::Variant::missing();
    EXPECT_EQ(r->richText(none), kHtml);
    EXPECT_TRUE(storedRows(key).isEmpty());
    EXPECT_EQ(readElsewhere(key), QString());
    r->save();
    EXPECT_EQ(r->dbState(), QStringLiteral("InSync"));
    EXPECT_EQ(storedRows(key), QStringList{kHtml});
    EXPECT_EQ(r->revisions()->count(), revisions + 1);

    // A new requirement's rich text reaches the database with its first Save only.
    const int32_t before = richTextRows();
    const com::Ptr<Requirement> fresh =
        project->createRequirement(QString(), QStringLiteral("Holds a table"), sample.main().requirementTypes.value(QStringLiteral("TC")), 1);
    fresh->setRichText(kHtml);
    EXPECT_EQ(fresh->richText(none), kHtml);
    EXPECT_EQ(richTextRows(), before);
    fresh->save();
    EXPECT_EQ(storedRows(fresh->key()), QStringList{kHtml});
}

// A collection's Save stores all or nothing: a later refusal takes the rich text back and leaves
// it pending on its object.
TEST_P(RequirementRichTextTest, ARefusedCollectionSaveStoresNoRichText) {
    const int32_t a = keyOf("TC5"), b = keyOf("TC6");
    const com::Ptr<Requirements> list = project->getRequirements(QStringLiteral("%1,%2").arg(a).arg(b), 12, 2);
    const com::Ptr<Requirement> first = list->item(a, 1);
    const com::Ptr<Requirement> second = list->item(b, 1);
    first->setRichText(kHtml);
    second->setText(QStringLiteral("changed here"));
    // The other session saves b after this one has read it, so the version held by second is out
    // of date when the list is saved. Nothing is wrong with first, which makes its missing row the
    // proof that the whole save was undone.
    const com::Ptr<Requirement> theirs = sample.open()->getRequirement(b, 1);
    theirs->setText(QStringLiteral("changed elsewhere"));
    theirs->save();
    EXPECT_EQ(errorOf([&] { list->save(); }), modelerr::Stale);
    EXPECT_TRUE(storedRows(a).isEmpty());
    com::Variant none = com::Variant::missing();
    // The pending text outlives the failed save, so the caller can try again without setting it
    // anew.
    EXPECT_EQ(first->richText(none), kHtml);
    EXPECT_TRUE(first->isModified());
}

// Revert and Refresh (everything, or name and text) drop a pending rich text; other scopes keep it.
TEST_P(RequirementRichTextTest, RevertAndRefreshDropAPendingRichText) {
    const int32_t key = withStoredRichText();
    const QString stored = storedRows(key).value(0);
    com::Variant none = com::Variant::missing();
    struct Case {
        const char* what;
        // Takes both objects because Revert is called on the collection and Refresh on the
        // requirement.
        std::function<void(Requirements&, Requirement&)> drop;
        bool dropped;
    };
    // The numbers are the weight bits: 1 is Core, 4 is Values and 32 is Revisions. Of these three,
    // only Core drops the pending text.
    for (const Case& c : {Case{"Revert", [](Requirements& l, Requirement&) { l.revert(); }, true},
                          Case{"Refresh", [](Requirements&, Requirement& r) { r.refresh(); }, true},
                          Case{"Refresh 1", [](Requirements&, Requirement& r) { r.refresh(1); }, true},
                          Case{"Refresh 4", [](Requirements&, Requirement& r) { r.refresh(4); }, false},
                          Case{"Refresh 32", [](Requirements&, Requirement& r) { r.refresh(32); }, false}}) {
        const com::Ptr<Requirements> list = project->getRequirements(QString::number(key), 12, 2);
        const com::Ptr<Requirement> r = list->item(key, 1);
        r->setRichText(kHtml);
        c.drop(*list, *r);
        EXPECT_EQ(r->richText(none), c.dropped ? stored : kHtml) << c.what;
        EXPECT_EQ(r->isModified(), !c.dropped) << c.what;
    }
    // No case saves, so the stored row must be the one found at the start.
    EXPECT_EQ(storedRows(key), QStringList{stored});
}

// Covers a session that may not write at all, a user who lacks only the text right, and a
// document's requirement whose plain text is closed to edits but whose rich text is not.
TEST_P(RequirementRichTextTest, WritesNeedTheTextRight) {
    const int32_t inDatabase = keyOf("SR40"), inDocument = keyOf("SR1");
    const QStringList before = storedRows(inDatabase) + storedRows(inDocument);
    const com::Ptr<Project> readOnly = sample.open(QStringLiteral("admin"), QString(), 4);
    EXPECT_EQ(errorOf([&] { readOnly->getRequirement(inDatabase, 1)->setRichText(kHtml); }), modelerr::WriteRefused);

    sample.secureMainProject();
    const int32_t users = sample.main().groups.value(QStringLiteral("Users"));
    const int32_t sr = sample.main().requirementTypes.value(QStringLiteral("SR"));
    // Users may change SR requirements but not their texts.
    sample.mainDatabase().run(QStringLiteral("UPDATE VLREQUIREMENTTYPEUSERS SET REQTEXTACCESSRIGHTS = 1 WHERE REQUIREMENTTYPEID = ? AND USERGROUPID = ?"),
                              {sr, users});
    // Opened after the rights were changed, so this session starts with them in place.
    const com::Ptr<Project> ann = sample.open(QStringLiteral("ann"), QStringLiteral("ann-pw"));
    for (const int32_t key : {inDatabase, inDocument}) {
        const com::Ptr<Requirement> r = ann->getRequirement(key, 1);
        // Shows that ann may change the requirement itself, so the refusals below come from the
        // text right that setRichText asks for separately.
        ASSERT_TRUE(r->isPermitted(3)) << key;
        EXPECT_EQ(errorOf([&] { r->setRichText(kHtml); }), modelerr::WriteRefused) << key;
        EXPECT_EQ(errorOf([&] { com::letProperty(*r, "RichText", com::Variant(kHtml)); }), modelerr::WriteRefused) << key;
        // The checks raise before the pending text is assigned, so a refused call leaves the
        // object unmodified.
        EXPECT_FALSE(r->isModified()) << key;
    }
    EXPECT_EQ(storedRows(inDatabase) + storedRows(inDocument), before);

    // A document's requirement takes its rich text (the document's own content) also where
    // the project keeps its text from repository edits.
    const com::Ptr<Requirement> held = project->getRequirement(inDocument, 1);
    // Both conditions are needed for the contrast that follows: the same requirement refuses
    // setText and accepts setRichText.
    ASSERT_TRUE(held->isDocBased());
    ASSERT_FALSE(project->docTextEditEnabled());
    EXPECT_EQ(errorOf([&] { held->setText(QStringLiteral("x")); }), modelerr::WriteRefused);
    held->setRichText(kHtml);
    held->save();
    EXPECT_EQ(storedRows(inDocument), QStringList{kHtml});
}

// Each test runs once per engine, with the engine's label as the suffix of its name.
INSTANTIATE_TEST_SUITE_P(, RequirementRichTextTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
