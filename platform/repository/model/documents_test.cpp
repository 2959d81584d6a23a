// Documents and their requirements: bookmark lookups, document-based requirements created,
// saved and deleted, the requirement cursor's Save and Revert, document versions and the
// requirements' embedded resources, on both engines.
#include "repository/model/document.h"

#include "com/safearray.h"
#include "repository/database/database.h"
#include "repository/dataservices/variantvalues.h"
#include "repository/model/bringonlinerecord.h"
#include "repository/model/doctype.h"
#include "repository/model/documents.h"
#include "repository/model/modelerrors.h"
#include "repository/model/package.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/requirements.h"
#include "repository/model/resource.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/testing/printers.h"

#include "win/filelock.h"

#include <QFile>
#include <QFileInfo>

#include <gmock/gmock.h>

namespace repository {
namespace {

using testing::errorOf;

// Each test gets its own fixture object, and with it its own sample model and open project, once
// for each engine. Tests act by two routes: through project, as a caller of the model would, and
// through db(), which runs plain SQL that the model's objects are not party to. The second route
// serves to check what was stored and to play another session.
class DocumentsTest : public ::testing::TestWithParam<Engine> {
protected:
    int32_t docKey(const char* name) const { return sample.main().documents.value(QString::fromLatin1(name)); }
    Database& db() { return sample.mainDatabase(); }
    // The scalar is turned into an int whatever it is, so the tests also use this to read one
    // integer column, such as DOCUMENTPOSITION. A null or non-numeric result reads as 0.
    int count(const QString& sql, std::initializer_list<QVariant> params) { return db().scalar(sql, params).toInt(); }
    com::Ptr<Requirements> requirementsOf(int32_t doc) {
        return project->getRequirements(QStringLiteral("requirement.criteria(-7 in %1)").arg(doc), 4, 2, 1, 1000, 2);
    }
    // Doc-based requirements of a document that have hierarchy children, by key.
    std::vector<int32_t> parentsIn(int32_t doc) {
        // A parent has one relationship row for each child, so DISTINCT keeps it from being listed
        // several times. The order by key makes parentsIn(core)[0], [1] and [2] the same
        // requirements on both engines.
        const ResultSet rows = db().run(QStringLiteral(
            "SELECT DISTINCT R.ID FROM VLREQUIREMENTS R JOIN VLTORELATIONSHIPS H ON H.REQUIREMENTID = R.ID AND H.TYPE = 1 "
            "WHERE R.BOOKMARKDOCUMENTID = ? ORDER BY R.ID"), {doc});
        std::vector<int32_t> keys;
        for (qsizetype i = 0; i < rows.rowCount(); ++i)
            keys.push_back(rows.at(i, 0).toInt());
        return keys;
    }

    // The order of these two members matters: project is initialised by a call on sample, so
    // sample must be declared first. Members are destroyed in reverse, so the project reference is
    // released before the sample goes.
    testing::SampleModel sample{GetParam()};
    com::Ptr<Project> project = sample.open();
};

TEST_P(DocumentsTest, ADocumentsRequirementsByCriteriaBookmarkAndFlags) {
    const int32_t core = docKey("Core Requirements");
    const com::Ptr<Requirements> reqs = requirementsOf(core);
    ASSERT_EQ(reqs->count(), count(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS WHERE BOOKMARKDOCUMENTID = ?"), {core}));
    ASSERT_GT(reqs->count(), 0);

    // Counting starts after the collection has been opened and counted, so it covers just what the
    // loop adds. Each pass makes one lookup by bookmark and two by flags; were each lookup a
    // statement of its own, the limit of two would be passed within the first requirement.
    testing::StatementCounter counter(db());
    for (reqs->moveFirst(); !reqs->isEOF(); reqs->moveNext()) {
        const com::Ptr<Requirement> r = reqs->getCurrentRequirement();
        EXPECT_EQ(r->document()->key(), core);
        // Kind 7 takes the bookmark and the document key joined by a semicolon, so bookmark REQ5
        // in document 12 is asked for as "REQ5;12". The checks after the loop show that both
        // halves are required.
        const com::Ptr<Requirement> byBookmark = project->getRequirement(r->bookmark() + u';' + QString::number(core), 7, 2, 0);
        ASSERT_TRUE(byBookmark) << r->bookmark().toStdString();
        EXPECT_EQ(byBookmark->key(), r->key());
        EXPECT_EQ(project->getRequirementFlags(core, r->bookmark()), r->tableFlag());
        EXPECT_EQ(project->getRequirementFlags(core, r->bookmark().toLower()), r->tableFlag());  // names compare without case
    }
    EXPECT_LE(counter.count(), 2) << "one read of the document's requirements (plus its row for Document)";

    const QString someBookmark = reqs->item(1, 3)->bookmark();
    EXPECT_EQ(project->getRequirementFlags(core, QStringLiteral("REQ999999")), -1);
    EXPECT_EQ(project->getRequirementFlags(docKey("Product Vision"), someBookmark), -1);  // another document's bookmark
    // An unknown bookmark, a document part that is no number and a missing document part all give
    // a null object, not an error. Callers must test the pointer, just as they must test
    // getRequirementFlags for -1.
    EXPECT_FALSE(project->getRequirement(QStringLiteral("REQ999999;%1").arg(core), 7, 2, 0));
    EXPECT_FALSE(project->getRequirement(someBookmark + QStringLiteral(";x"), 7, 2, 0));
    EXPECT_FALSE(project->getRequirement(someBookmark, 7, 2, 0));
    // Late bound with the argument set of the callers.
    EXPECT_EQ(com::callMethod(*project, "GetRequirementFlags", com::Variant(core), com::Variant(someBookmark)).toLong(),
              reqs->item(1, 3)->tableFlag());
}

// The session's own saves, creations, removals and resource writes keep the document's list
// current without reading it again; any other write reads it again.
TEST_P(DocumentsTest, ADocumentsRequirementsFollowTheSessionsOwnWrites) {
    const int32_t core = docKey("Core Requirements");
    const int32_t srType = sample.main().requirementTypes.value(QStringLiteral("SR"));
    const com::Ptr<Requirements> reqs = requirementsOf(core);
    ASSERT_GE(reqs->count(), 3);
    const QString saved = reqs->item(1, 3)->bookmark();
    const QString removed = reqs->item(2, 3)->bookmark();
    const QString kept = reqs->item(3, 3)->bookmark();
    const QString created = QStringLiteral("REQ778001");
    // Lookups go through the project and not through reqs, because what is under test is the list
    // the project keeps for the document. The collection above merely supplies three bookmarks
    // with distinct roles: one to save, one to remove, one to leave.
    const auto lookup = [&](const QString& bookmark) { return project->getRequirement(bookmark + u';' + QString::number(core), 7, 2, 0); };
    // Read before the writes, so that the project has already looked into this document when they
    // happen, and so that there is a value to compare the untouched requirement with afterwards.
    const int32_t keptFlags = project->getRequirementFlags(core, kept);

    const com::Ptr<Requirement> changed = lookup(saved);
    // Toggling a bit changes the flags whatever the sample holds: 2 becomes 34, and 34 becomes 2.
    // A fixed value might equal the old one, and the later check would then pass on an outdated
    // list.
    changed->setTableFlag(changed->tableFlag() ^ 32);
    changed->save();
    const com::Ptr<Requirement> fresh = project->createDocBasedRequirement(QString(), QStringLiteral("New"), srType, core, created, 1, 1);
    fresh->setTableFlag(2);
    fresh->save();
    lookup(removed)->deleteDocBasedRequirement(0);
    // The resource belongs to the kept requirement, so this is a write that concerns a listed
    // requirement without altering its flags or bookmark. The list must survive it with both
    // intact.
    const com::Ptr<Resource> picture = sample.application()->createResource();
    com::callMethod(*picture, "Initialize", com::Variant(QStringLiteral("p.gif")), com::Variant(QStringLiteral("image/gif")),
                    com::Variant(lookup(kept)->key()), toComVariant(QVariant(QByteArray("GIF89a"))), com::Variant(project),
                    com::Variant(int32_t(0)));
    picture->save();

    // Zero statements must cover all four outcomes: the changed flags, the new bookmark, the
    // removed one and the untouched one. The removed bookmark is the strict case, since even the
    // answer "not there" has to come without asking the database.
    testing::StatementCounter counter(db());
    EXPECT_EQ(project->getRequirementFlags(core, saved), changed->tableFlag());
    EXPECT_EQ(lookup(saved)->key(), changed->key());
    EXPECT_EQ(project->getRequirementFlags(core, created.toLower()), 2);
    EXPECT_EQ(lookup(created)->key(), fresh->key());
    EXPECT_EQ(project->getRequirementFlags(core, removed), -1);
    EXPECT_FALSE(lookup(removed));
    EXPECT_EQ(project->getRequirementFlags(core, kept), keptFlags);
    EXPECT_EQ(counter.count(), 0);

    // A change the session is told of from elsewhere is read.
    db().run(QStringLiteral("UPDATE VLREQUIREMENTS SET FLAGS = 8 WHERE ID = ?"), {lookup(kept)->key()});
    // The UPDATE above went around the model, so the project has to be told that something was
    // written before it reads again. The check on the created bookmark shows that the new reading
    // also holds the row this session saved earlier.
    project->noteWrite();
    EXPECT_EQ(project->getRequirementFlags(core, kept), 8);
    EXPECT_EQ(project->getRequirementFlags(core, created), 2);
}

TEST_P(DocumentsTest, ADocBasedRequirementReachesTheDatabaseOnlyBySave) {
    const int32_t core = docKey("Core Requirements");
    const int32_t srType = sample.main().requirementTypes.value(QStringLiteral("SR"));
    const QString bookmark = QStringLiteral("REQ777001");
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS"), {});
    // Called by name with all eleven arguments, where the direct calls in this test pass seven.
    // The sixth, 4200 here, is the position in the document, as docPosition() and the stored
    // column confirm.
    const com::Variant created = com::callMethod(
        *project, "CreateDocBasedRequirement", com::Variant(QString()), com::Variant(QStringLiteral("The text")), com::Variant(srType),
        com::Variant(core), com::Variant(bookmark), com::Variant(int32_t(4200)), com::Variant(int32_t(1)), com::Variant(QString()),
        com::Variant(QString()), com::Variant(int16_t(0)), com::Variant(int32_t(0)));
    const com::Ptr<Requirement> r = created.toObject().query<Requirement>();
    ASSERT_TRUE(r);
    // Key 0 marks a requirement that has not been stored. Its getters already answer from the
    // values given at creation, but neither the table nor a lookup by bookmark knows of it until
    // save() assigns a key.
    EXPECT_EQ(r->key(), 0);
    EXPECT_EQ(r->bookmark(), bookmark);
    EXPECT_EQ(r->docPosition(), 4200);
    EXPECT_EQ(r->document()->key(), core);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS"), {}), before);
    EXPECT_EQ(project->getRequirementFlags(core, bookmark), -1);
    // A second creation for the same type (a caller changing its mind) leaves nothing behind.
    project->createDocBasedRequirement(QString(), QStringLiteral("dropped"), srType, core, QStringLiteral("REQ777002"), 1, 1);

    r->setTableFlag(32);
    r->save();
    EXPECT_GT(r->key(), 0);
    // The exact difference of one also proves that the dropped creation of REQ777002 was not
    // written along with this Save.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS"), {}), before + 1);
    const ResultSet row = db().run(QStringLiteral("SELECT BOOKMARKNAME, BOOKMARKDOCUMENTID, DOCUMENTPOSITION FROM VLREQUIREMENTS WHERE ID = ?"),
                                   {r->key()});
    EXPECT_EQ(row.at(0, 0).toString(), bookmark);
    EXPECT_EQ(row.at(0, 1).toInt(), core);
    EXPECT_EQ(row.at(0, 2).toInt(), 4200);
    EXPECT_EQ(project->getRequirementFlags(core, bookmark), 32);
    EXPECT_EQ(project->getRequirement(bookmark + u';' + QString::number(core), 7, 2, 0)->key(), r->key());
    EXPECT_EQ(r->package()->key(), project->document(core, 1)->package()->key());  // the document's package

    // Refusals.
    EXPECT_EQ(errorOf([&] { project->createDocBasedRequirement(QString(), QString(), srType, core, bookmark, 1, 1); }),
              modelerr::AlreadyExists);
    EXPECT_EQ(errorOf([&] { project->createDocBasedRequirement(QString(), QString(), srType, 99999, bookmark, 1, 1); }),
              modelerr::NotFound);
    EXPECT_EQ(errorOf([&] { project->createDocBasedRequirement(QString(), QString(), srType, core, QString(), 1, 1); }),
              modelerr::NotFound);
    // An unknown requirement type gives a null object, whereas an unknown document or an empty
    // bookmark raises NotFound. A caller therefore has to handle both forms of refusal.
    EXPECT_FALSE(project->createDocBasedRequirement(QString(), QString(), 99999, core, QStringLiteral("REQ777003"), 1, 1));
    // Since the call before created nothing, REQ777003 is still free and the type and document are
    // valid. The last argument, 3, is thus the sole reason for the error.
    EXPECT_EQ(errorOf([&] { project->createDocBasedRequirement(QString(), QString(), srType, core, QStringLiteral("REQ777003"), 1, 3); }),
              com::kErrInvalidProcedureCall);
}

TEST_P(DocumentsTest, TheCursorSavesAllOrNothingAndReverts) {
    const int32_t core = docKey("Core Requirements");
    const com::Ptr<Requirements> reqs = requirementsOf(core);
    ASSERT_GE(reqs->count(), 2);
    const com::Ptr<Requirement> first = reqs->item(1, 3);
    const com::Ptr<Requirement> second = reqs->item(2, 3);
    // The comparison is between pointers: the collection hands out the same object for the same
    // requirement, whichever lookup finds it. The rest of the test relies on this, because edits
    // made through first and second must be the ones the collection saves and reverts.
    EXPECT_EQ(reqs->item(first->guid().toLower(), 9), first);
    EXPECT_FALSE(reqs->item(QStringLiteral("{00000000-0000-0000-0000-000000000000}"), 9));
    EXPECT_FALSE(reqs->item(QStringLiteral("not a guid"), 9));

    const int32_t firstPosition = first->docPosition();
    const QString secondText = second->text();
    const auto historyOf = [&](int32_t key) {
        return count(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTHISTORY WHERE ID = ?"), {key});
    };
    const int firstHistory = historyOf(first->key());
    first->setDocPosition(firstPosition + 7);
    second->setTextWithNonText(QStringLiteral("Changed with a table"));
    // Another session changes the second meanwhile: the whole Save is refused.
    db().run(QStringLiteral("UPDATE VLREQUIREMENTS SET VERSIONNUMBER = '9.0000' WHERE ID = ?"), {second->key()});
    // The stored version number is no longer the one second was read with, which makes it stale.
    // Nothing is wrong with first, so its unchanged position and history count are what show that
    // one stale member holds back the writes of the others.
    EXPECT_EQ(errorOf([&] { com::callMethod(*reqs, "Save"); }), modelerr::Stale);
    EXPECT_EQ(count(QStringLiteral("SELECT DOCUMENTPOSITION FROM VLREQUIREMENTS WHERE ID = ?"), {first->key()}), firstPosition);
    EXPECT_EQ(historyOf(first->key()), firstHistory);
    EXPECT_EQ(first->docPosition(), firstPosition + 7);  // the changes are still held
    EXPECT_EQ(first->dbState(), QStringLiteral("Modified"));
    EXPECT_EQ(second->text(), QStringLiteral("Changed with a table"));

    // Revert acts on the objects already handed out: first and second stay valid and show the
    // stored values again, without being fetched anew from the collection.
    com::callMethod(*reqs, "Revert", com::Variant(true));
    EXPECT_EQ(first->dbState(), QStringLiteral("InSync"));
    EXPECT_EQ(first->docPosition(), firstPosition);
    EXPECT_EQ(second->text(), secondText);

    first->setDocPosition(firstPosition + 7);
    reqs->save();
    EXPECT_EQ(count(QStringLiteral("SELECT DOCUMENTPOSITION FROM VLREQUIREMENTS WHERE ID = ?"), {first->key()}), firstPosition + 7);
    EXPECT_EQ(historyOf(first->key()), firstHistory + 1);
    reqs->save();  // nothing pending: nothing written
    EXPECT_EQ(historyOf(first->key()), firstHistory + 1);
}

TEST_P(DocumentsTest, DeleteDocBasedRequirementByChildOption) {
    const int32_t core = docKey("Core Requirements");
    // Each case below deletes one parent for good, so three are needed, one for each option.
    const std::vector<int32_t> parents = parentsIn(core);
    ASSERT_GE(parents.size(), 3u);
    const auto childrenOf = [&](int32_t key) {
        const ResultSet rows = db().run(QStringLiteral("SELECT TOID FROM VLTORELATIONSHIPS WHERE REQUIREMENTID = ? AND TYPE = 1"), {key});
        std::vector<int32_t> keys;
        for (qsizetype i = 0; i < rows.rowCount(); ++i)
            keys.push_back(rows.at(i, 0).toInt());
        return keys;
    };
    // Option 0 deletes the children with the parent. Options 1 and 2 both keep them and leave them
    // without a parent, but differ in the tag: under 1 it still starts with the old parent's tag,
    // under 2 it no longer does.
    const struct {
        int32_t option;
        bool childrenStay;
        bool childrenTopLevel;
    } cases[] = {{0, false, false}, {2, true, true}, {1, true, false}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].option);
        const com::Ptr<Requirement> parent = project->getRequirement(parents[i], 1);
        // The tag, the bookmark and the child keys have to be collected before the deletion, as
        // the relationship rows that lead to the children go with the parent and it can no longer
        // be looked up.
        const QString parentTag = parent->tag();
        const QString bookmark = parent->bookmark() + u';' + QString::number(core);
        const std::vector<int32_t> children = childrenOf(parents[i]);
        com::callMethod(*project->getRequirement(bookmark, 7, 2, 0), "DeleteDocBasedRequirement", com::Variant(cases[i].option),
                        com::Variant::missing(), com::Variant(int32_t(1)));
        EXPECT_FALSE(project->getRequirement(bookmark, 7, 2, 0));
        EXPECT_FALSE(project->getRequirement(parents[i], 1));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VLTORELATIONSHIPS WHERE REQUIREMENTID = ? OR TOID = ?"),
                        {parents[i], parents[i]}), 0);
        for (int32_t child : children) {
            const com::Ptr<Requirement> c = project->getRequirement(child, 1);
            EXPECT_EQ(bool(c), cases[i].childrenStay);
            if (!c)
                continue;
            com::Variant n(int32_t(0));
            EXPECT_FALSE(c->hasParent(n));
            // The dot belongs to the prefix being tested. With parent SR5, a child SR5.1 matches,
            // while a top-level SR51 would match too if only "SR5" were compared.
            EXPECT_EQ(c->tag().startsWith(parentTag + u'.'), !cases[i].childrenTopLevel) << c->tag().toStdString();
        }
    }
    // Not a document-based requirement; an unsaved one writes nothing.
    const com::Ptr<Requirement> plain = project->getRequirement(sample.main().requirements.value(QStringLiteral("TC1")), 1);
    EXPECT_EQ(errorOf([&] { plain->deleteDocBasedRequirement(0); }), modelerr::WriteRefused);
    // COALESCE makes a null DELETED count as 0, so rows that never had the column set are included
    // and only those marked as deleted are left out.
    const int rows = count(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS WHERE COALESCE(DELETED, 0) = 0"), {});
    const com::Ptr<Requirement> fresh = project->createDocBasedRequirement(
        QString(), QStringLiteral("x"), sample.main().requirementTypes.value(QStringLiteral("SR")), core, QStringLiteral("REQ888001"), 1, 1);
    // Deleting a requirement that was never saved succeeds and marks the object itself as deleted.
    // A later save() then raises an error and does not store it after all, so the row count stays
    // as it was.
    fresh->deleteDocBasedRequirement(0);
    EXPECT_EQ(errorOf([&] { fresh->save(); }), modelerr::ObjectDeleted);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS WHERE COALESCE(DELETED, 0) = 0"), {}), rows);
}

TEST_P(DocumentsTest, DocumentSaveStoresOneVersionWithTheFileAndOfflineData) {
    const int32_t security = docKey("Security Requirements");  // offline in the sample
    const com::Ptr<Document> doc = project->document(security, 1);
    ASSERT_TRUE(doc->isOffline());
    const QString version = doc->versionNumber();
    const auto history = [&] { return count(QStringLiteral("SELECT COUNT(*) FROM VLDOCUMENTHISTORY WHERE ID = ?"), {security}); };
    const int versionsBefore = history();

    com::letProperty(*doc, "BringingOnline", com::Variant(true));
    EXPECT_TRUE(com::callMethod(*doc, "SetOfflineInfo", com::Variant(QString()), com::Variant(QStringLiteral("Bring Online")),
                                com::Variant(false)).toBool());
    EXPECT_EQ(doc->versionReason(), QStringLiteral("Bring Online"));
    // Reverting drops the pending reason, back to the sample's "Reviewed", but leaves the
    // BringingOnline mark in place. That is why the reason, and not the mark, is set again before
    // the Save.
    doc->revert(false);
    EXPECT_TRUE(doc->bringingOnline());
    EXPECT_EQ(doc->versionReason(), QStringLiteral("Reviewed"));
    doc->setOfflineInfo(QString(), QStringLiteral("Brought online by ann"), false);
    // The date text is read month first: 3/15/2005 is stored as 15 March 2005, which the row check
    // below confirms.
    EXPECT_TRUE(com::callMethod(*doc, "SetFileInfo", com::Variant(QStringLiteral("3/15/2005 2:30:00 PM")), com::Variant(int32_t(12345)),
                                com::Variant(QStringLiteral("32")), com::Variant(int32_t(40))).toBool());
    // A refused call leaves the earlier file data untouched: the Save further down still stores
    // size 12345 and not the 1 passed here.
    EXPECT_EQ(errorOf([&] { doc->setFileInfo(QStringLiteral("not a date"), 1, QStringLiteral("32"), 40); }), com::kErrTypeMismatch);
    // Asking for the next number reserves and writes nothing, as the unchanged stored version
    // shows. The Save must then arrive at exactly this number.
    const QString next = doc->nextVersionNumber();
    EXPECT_NE(next, version);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT VERSIONNUMBER FROM VLDOCUMENTS WHERE ID = ?"), {security}).toString(), version);

    // One Save carries everything pending: the file data, the reason, the new version number and,
    // because BringingOnline is set, the change to online. It adds a single history row and clears
    // the mark, so a further Save would not bring the document online again.
    com::callMethod(*doc, "Save");
    EXPECT_EQ(doc->versionNumber(), next);
    EXPECT_FALSE(doc->isOffline());
    EXPECT_FALSE(doc->bringingOnline());
    EXPECT_EQ(doc->versionReason(), QStringLiteral("Brought online by ann"));
    EXPECT_EQ(history(), versionsBefore + 1);
    const ResultSet row = db().run(QStringLiteral("SELECT FILESIZE, FILEFLAGS, OFFLINESTATUS, FILEDATETIME FROM VLDOCUMENTS WHERE ID = ?"),
                                   {security});
    EXPECT_EQ(row.at(0, 0).toInt(), 12345);
    EXPECT_EQ(row.at(0, 1).toString(), QStringLiteral("32"));
    EXPECT_EQ(row.at(0, 2).toInt(), 0);
    EXPECT_EQ(row.at(0, 3).toDateTime().date(), QDate(2005, 3, 15));

    // Changed by another session since read; a refusal injected: nothing is written either way.
    const com::Ptr<Document> other = sample.open()->document(security, 1);
    // The other project read the document before this save, so its copy still has the older
    // version when it tries to store "second".
    doc->setVersionReason(QStringLiteral("first"));
    doc->save();
    other->setVersionReason(QStringLiteral("second"));
    EXPECT_EQ(errorOf([&] { other->save(); }), modelerr::Stale);
    project->faults().refuseSaves(modelerr::TextRuleRefused);
    doc->setVersionReason(QStringLiteral("third"));
    EXPECT_EQ(errorOf([&] { doc->save(); }), modelerr::TextRuleRefused);
    // The two rows are the bring-online Save and the one with reason "first". Neither the stale
    // save nor the one refused by the injected fault left a trace in the history.
    EXPECT_EQ(history(), versionsBefore + 2);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT VERSIONREASON FROM VLDOCUMENTS WHERE ID = ?"), {security}).toString(),
              QStringLiteral("first"));

    // On a read-only project the refusal comes from setOfflineInfo itself, before any save is
    // attempted.
    const com::Ptr<Project> readOnly = sample.open(QStringLiteral("admin"), QString(), 4);
    EXPECT_EQ(errorOf([&] { readOnly->document(security, 1)->setOfflineInfo(QString(), QStringLiteral("x"), false); }),
              modelerr::WriteRefused);
}

// BeginWork_ .. CommitWork_: the saves inside reach other sessions together at the commit.
TEST_P(DocumentsTest, WorkBegunReachesOthersOnlyWhenCommitted) {
    const int32_t security = docKey("Security Requirements");
    const com::Ptr<Document> doc = project->document(security, 1);
    const QString version = doc->versionNumber();
    // This reads through the fixture's database and not through project, so it sees what another
    // session would see. While the work is open it still returns the old version, although the
    // document object already reports the new one.
    const auto stored = [&] { return db().scalar(QStringLiteral("SELECT VERSIONNUMBER FROM VLDOCUMENTS WHERE ID = ?"), {security}).toString(); };
    // Committing without work begun is an error and not a silent no-op, so every CommitWork_ needs
    // a BeginWork_ before it.
    EXPECT_EQ(errorOf([&] { com::callMethod(*project, "CommitWork_"); }), com::kErrInvalidProcedureCall);
    com::callMethod(*project, "BeginWork_");
    doc->setVersionReason(QStringLiteral("inside the work"));
    doc->save();
    EXPECT_NE(doc->versionNumber(), version);  // this session reads its own work
    EXPECT_EQ(stored(), version);
    com::callMethod(*project, "CommitWork_");
    EXPECT_EQ(stored(), doc->versionNumber());
    const com::Ptr<Project> readOnly = sample.open(QStringLiteral("admin"), QString(), 4);
    EXPECT_EQ(errorOf([&] { com::callMethod(*readOnly, "BeginWork_"); }), modelerr::WriteRefused);
}

TEST_P(DocumentsTest, ResourceBytesRoundTrip) {
    const com::Ptr<Requirement> r = requirementsOf(docKey("Core Requirements"))->item(1, 3);
    const com::Variant list = com::callMethod(*project, "ResourcesList", com::Variant(r->key()));
    ASSERT_TRUE(list.isArray());
    // With no resources the result is still an array, but one without dimensions. Callers have to
    // check isDimensioned() before they ask for bounds or elements.
    EXPECT_FALSE(list.toArray().isDimensioned());  // rich text is no embedded resource

    // The content is chosen to expose any handling as text: line ends, a zero byte in the middle
    // and bytes above 127. The explicit length 8 and the appends give 14 bytes in all, and a copy
    // that stopped at the zero would return 8.
    QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
    bytes.append('\0').append(char(0xFF)).append("tail");
    const com::Variant content = toComVariant(QVariant(bytes));
    const com::Ptr<Resource> created =
        com::callMethod(*sample.application(), "CreateResource").toObject().query<Resource>();
    ASSERT_TRUE(created);
    EXPECT_EQ(errorOf([&] { created->save(); }), modelerr::NotFound);  // not initialised
    com::callMethod(*created, "Initialize", com::Variant(QStringLiteral("picture1.png")), com::Variant(QStringLiteral("png")),
                    com::Variant(r->key()), content, com::Variant(project), com::Variant(int32_t(0)));
    com::callMethod(*created, "Save");
    ASSERT_GT(created->key(), 0);
    EXPECT_FALSE(created->guid().isEmpty());

    const com::SafeArray keys = project->resourcesList(r->key()).toArray();
    ASSERT_EQ(keys.elementCount(), 1);
    EXPECT_EQ(keys.lowerBound(), 0);
    EXPECT_EQ(keys.get(0).toLong(), created->key());
    // The resource is fetched again by key and compared in both forms, as raw bytes and as the
    // variant passed to Initialize, so that neither conversion can lose anything unnoticed.
    const com::Ptr<Resource> read = project->getResource(created->key());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->bytes(), bytes);
    EXPECT_EQ(read->content(), content);
    EXPECT_EQ(read->name(), QStringLiteral("picture1.png"));
    com::letProperty(*read, "Flags", com::Variant(Resource::kFlagKeep));
    read->save();
    EXPECT_EQ(project->getResource(created->key())->flags(), Resource::kFlagKeep);
    com::callMethod(*read, "Delete");
    EXPECT_FALSE(project->getResource(created->key()));
    EXPECT_FALSE(project->resourcesList(r->key()).toArray().isDimensioned());
    EXPECT_FALSE(project->getResource(99999));

    // Refusals: a requirement not of the project, content that is not bytes, a read-only project.
    const com::Ptr<Resource> stray = sample.application()->createResource();
    // An unknown requirement key is accepted by initialize() and refused only by save(), whereas
    // content of the wrong type is refused by initialize() at once.
    stray->initialize(QStringLiteral("x"), QStringLiteral("png"), 99999, content, com::Variant(project), 0);
    EXPECT_EQ(errorOf([&] { stray->save(); }), modelerr::NotFound);
    EXPECT_EQ(errorOf([&] {
                  stray->initialize(QStringLiteral("x"), QStringLiteral("png"), r->key(), com::Variant(QStringLiteral("text")),
                                    com::Variant(project), 0);
              }),
              com::kErrTypeMismatch);
    const com::Ptr<Project> readOnly = sample.open(QStringLiteral("admin"), QString(), 4);
    stray->initialize(QStringLiteral("x"), QStringLiteral("png"), r->key(), content, com::Variant(readOnly), 0);
    EXPECT_EQ(errorOf([&] { stray->save(); }), modelerr::WriteRefused);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VLRESOURCES WHERE REQUIREMENTID = ? AND NAME = 'x'"), {r->key()}), 0);
}

// A bring-online record a process that ended left beside a document's file is settled when the
// model opens the document: before "finishing", or finishing with the version unchanged, the
// backup goes back; committed (the version moved on) the new file stays; a record its process
// still holds is left alone.
TEST_P(DocumentsTest, ABringOnlineRecordLeftBesideTheFileIsSettledWhenTheDocumentIsOpened) {
    const int32_t core = docKey("Core Requirements");
    const QString file = project->document(com::Variant(core), 1)->fullPath();
    const QString version = project->document(com::Variant(core), 1)->versionNumber();
    const QString record = bringonline::recordPathFor(file);
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    };
    // A file that cannot be opened reads as empty, which equals neither "original" nor "returned",
    // so a missing file fails the comparison instead of passing for one of them.
    const auto bytesOf = [](const QString& path) {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    };
    struct Case {
        const char* name;
        const char* step;
        bool versionMoved;
        bool held;
        QByteArray expected;
        bool recordStays;
    };
    // "original" is the backup's content and "returned" that of the file in place, so the expected
    // text tells which of the two won. In the preparing step the file is left as it is and just
    // the record goes, unlike the replacing step, where the backup is put back.
    const Case cases[] = {
        {"replacing", bringonline::kReplacing, false, false, "original", false},
        {"finishing, not committed", bringonline::kFinishing, false, false, "original", false},
        {"finishing, committed", bringonline::kFinishing, true, false, "returned", false},
        {"preparing", bringonline::kPreparing, false, false, "returned", false},
        {"held by its process", bringonline::kReplacing, false, true, "returned", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(file, "returned");
        write(bringonline::backupOf(record), "original");
        // The document is not really saved for the committed case. Writing 0.0001 into the record,
        // which differs from the document's current version, looks the same to the code that
        // settles it: the version has moved on since the record was made.
        write(record, bringonline::entryText(c.step, c.versionMoved ? QStringLiteral("0.0001") : version));
        {
            // The lock has to last through the opening of the document and both checks, hence the
            // inner block. It is released at the end of the block, before the record is removed
            // below.
            const win::ExclusiveFile holder = c.held ? win::ExclusiveFile(record) : win::ExclusiveFile();
            // Fetching the document is the step that settles the record, so the file must be
            // compared only after it.
            ASSERT_TRUE(project->document(com::Variant(core), 1));
            EXPECT_EQ(bytesOf(file), c.expected);
            EXPECT_EQ(QFileInfo::exists(record), c.recordStays);
        }
        // In most cases the record has already gone by now, and QFile::remove then simply returns
        // false. Clearing both files lets the next case start from its own three writes alone.
        QFile::remove(record);
        QFile::remove(bringonline::backupOf(record));
    }
    // A backup that cannot be put back fails the open and the record stays for the next.
    write(record, bringonline::entryText(bringonline::kReplacing, version));
    QFile::remove(bringonline::backupOf(record));
    // The exception is caught by hand because the message is checked as well: it must name both
    // the backup and the file, so that a user can find them.
    try {
        project->document(com::Variant(core), 1);
        ADD_FAILURE() << "the document opened";
    } catch (const com::Error& error) {
        EXPECT_EQ(error.description(), QStringLiteral("The backup %1 cannot be put back over %2: it is missing")
                                           .arg(bringonline::backupOf(record), QFileInfo(file).absoluteFilePath()));
    }
    EXPECT_TRUE(QFileInfo::exists(record));
    QFile::remove(record);
}

TEST_P(DocumentsTest, ProjectDocumentTypeAndPackageSettings) {
    EXPECT_EQ(project->docSaveFormat(),
              db().scalar(QStringLiteral("SELECT DOCUMENTWORDFORMAT FROM VLPROJECTS WHERE ID = ?"), {project->key()}).toInt());
    EXPECT_EQ(com::getProperty(*project, "IsTrackChangesAllowed").toString(), QStringLiteral("1"));
    // Adding the flag is the same as setting it only while the bit is clear, since adding it twice
    // would carry into the next bit. The "1" checked just before shows that it is clear.
    db().run(QStringLiteral("UPDATE VLPROJECTS SET DOCUMENTWORDFORMAT = 2, FLAGS = FLAGS + ? WHERE ID = ?"),
             {Project::kFlagTrackChangesRefused, project->key()});
    // The settings were changed by plain SQL, so the project is refreshed before it is asked for
    // them again.
    project->refresh();
    EXPECT_EQ(com::getProperty(*project, "DocSaveFormat").toLong(), 2);
    EXPECT_EQ(project->isTrackChangesAllowed(), QStringLiteral("0"));

    const com::Ptr<DocType> type = project->document(docKey("Core Requirements"), 1)->docType();
    const ResultSet row = db().run(QStringLiteral("SELECT TEMPLATEFILENAME, DEFAULTREQUIREMENTTYPE FROM VLDOCUMENTTYPES WHERE ID = ?"),
                                   {type->key()});
    EXPECT_EQ(com::getProperty(*type, "TemplateFileName").toString(), row.at(0, 0).toString());
    EXPECT_EQ(com::getProperty(*type, "DefReqTypeKey").toLong(), row.at(0, 1).toInt());

    const com::Ptr<Package> root = project->getRootPackage();
    const com::Ptr<Package> internal = com::getProperty(*root, "InternalPackage").toObject().query<Package>();
    ASSERT_TRUE(internal);
    EXPECT_EQ(internal->key(), root->key());
    const com::Ptr<Package> docs = project->document(docKey("Core Requirements"), 1)->package();
    // The path runs from the root package down, joined by backslashes, and includes the root's own
    // name. The sample keeps this package directly below the root, so two names make up the whole
    // path.
    EXPECT_EQ(com::callMethod(*docs, "GetHierarchyPathName").toString(), root->name() + u'\\' + docs->name());
}

TEST_P(DocumentsTest, ALookupKindACollectionLacksRaises5) {
    const int32_t core = docKey("Core Requirements");
    const com::Ptr<Requirements> reqs = requirementsOf(core);
    // Accepted kinds differ from one lookup to the next: 3 is valid for the collection's item() in
    // the tests above, yet refused by getRequirement here. An unsupported kind raises an error
    // instead of giving null, so it cannot be mistaken for a key that was not found.
    const std::function<void()> calls[] = {
        [&] { project->getRequirement(1, 3); },
        [&] { reqs->item(1, 2); },
        [&] { project->documents()->item(core, 5); },
        [&] { project->document(core, 2); },
    };
    for (const auto& call : calls)
        EXPECT_EQ(errorOf(call), com::kErrInvalidProcedureCall);
}

// With the prefix left empty, test names start with DocumentsTest and end with the engine's label.
// GoogleTest requires these labels to be unique and to consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, DocumentsTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
