// Package contents: FindPackageElements with its kinds, fields and name patterns, KeyList,
// CountWithChildren, Item and IsCreatePermitted, against the fixture's rows, on both engines.
#include "repository/model/packagetree.h"

#include "com/dispatch.h"
#include "com/safearray.h"
#include "repository/database/database.h"
#include "repository/model/document.h"
#include "repository/model/package.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/model/view.h"
#include "repository/testing/printers.h"

#include <gmock/gmock.h>

#include <set>

namespace repository {
namespace {

using testing::errorOf;
using Found = std::set<std::pair<int32_t, int32_t>>;  // (kind, key)

// Compares what the package methods return with rows read by plain SQL from the same database. The
// helpers reduce both sides to sets of (kind, key) where order is irrelevant, or to key lists
// where it matters.
class PackageTreeTest : public ::testing::TestWithParam<Engine> {
protected:
    Database& db() { return sample.mainDatabase(); }
    com::Ptr<Package> package(const char* name) { return project->getPackage(sample.main().packages.value(QString::fromLatin1(name))); }
    // Takes the first column of each row as the key and tags it with `kind`, which is not used to
    // filter anything. Rows repeating a key collapse into one entry.
    Found bySql(int32_t kind, const QString& sql, std::initializer_list<QVariant> params) {
        const ResultSet rows = db().run(sql, params);
        Found out;
        for (qsizetype i = 0; i < rows.rowCount(); ++i)
            out.insert({kind, rows.at(i, 0).toInt()});
        return out;
    }
    // The first array index selects the field (0 key, 1 kind as text) and the second the element.
    // An empty result still has a cell at (0, 0), with an empty value, so that cell is tested
    // before the loop would read it as an element.
    static Found found(const com::SafeArray& a) {
        Found out;
        if (a.get(0, 0).isEmpty())
            return out;
        for (int32_t j = a.lowerBound(2); j <= a.upperBound(2); ++j)
            out.insert({a.get(1, j).toString().toInt(), a.get(0, j).toLong()});
        return out;
    }
    // Compares kind and key together, as elements of different kinds come from different tables
    // and may share a key. Returns -1 when there is no such element, so callers assert on the
    // result before using it as an index.
    static int32_t columnOf(const com::SafeArray& a, int32_t kind, int32_t key) {
        for (int32_t j = a.lowerBound(2); j <= a.upperBound(2); ++j)
            if (a.get(1, j).toString() == QString::number(kind) && a.get(0, j).toLong() == key)
                return j;
        return -1;
    }
    // Keeps the array's order, unlike found(), so that tests can check the display order and
    // address elements by position.
    std::vector<int32_t> keyList(const com::SafeArray& a) {
        std::vector<int32_t> out;
        if (!a.get(0, 0).isEmpty())
            for (int32_t j = a.lowerBound(2); j <= a.upperBound(2); ++j)
                out.push_back(a.get(0, j).toLong());
        return out;
    }

    // Must be declared before `project`: members are initialized in declaration order, and
    // `project` is opened from it.
    testing::SampleModel sample{GetParam()};
    com::Ptr<Project> project = sample.open();
};

TEST_P(PackageTreeTest, EveryElementBelowTheRootWithItsFields) {
    const QString inProject = QStringLiteral("FROM VLPACKAGEELEMENTS PE JOIN VLPACKAGES P ON P.ID = PE.PACKAGEID AND P.PROJECTID = ? ");
    // The root has no parent and is left out here, since a search from the root reports what lies
    // below it and not the root itself.
    Found expected = bySql(1, QStringLiteral("SELECT ID FROM VLPACKAGES WHERE PROJECTID = ? AND PARENTID IS NOT NULL"), {project->key()});
    expected.merge(bySql(2, QStringLiteral("SELECT PE.DOCUMENTID ") + inProject + QStringLiteral("WHERE PE.DOCUMENTID IS NOT NULL"), {project->key()}));
    // Mirrors the visibility rule of the tree: views with visibility 0, plus those belonging to
    // the session's user.
    expected.merge(bySql(4, QStringLiteral("SELECT V.ID ") + inProject + QStringLiteral("JOIN VLVIEWS V ON V.ID = PE.VIEWID "
                                                                                     "WHERE V.VISIBILITY = 0 OR V.VIEWUSERID = ?"),
                         {project->key(), project->userKey()}));
    expected.merge(bySql(8, QStringLiteral("SELECT R.ID ") + inProject + QStringLiteral("JOIN VLREQUIREMENTS R ON R.ID = PE.REQUIREMENTID "
                                                                                     "WHERE COALESCE(R.DELETED, 0) = 0"), {project->key()}));
    const com::Ptr<Package> root = project->getRootPackage(0);
    // Created after the root has been fetched, so that the limit below applies to the search
    // alone. The mask 15 holds four kinds, hence at most four statements.
    testing::StatementCounter counter(project->database());
    const com::SafeArray all = root->findPackageElements(15, QStringLiteral("*"), 0, 0, 0);
    EXPECT_LE(counter.count(), 4) << "one statement per kind";
    // The first dimension runs from 0 to 5, six fields per element, whatever the kind; what fields
    // 2 to 5 hold depends on the kind, as the checks below show.
    EXPECT_EQ(all.lowerBound(1), 0);
    EXPECT_EQ(all.upperBound(1), 5);
    EXPECT_EQ(found(all), expected);
    // Guards the comparison above: if the fixture had no element of some kind, the sets could be
    // equal without that kind being tested at all.
    for (const int32_t kind : {1, 2, 4, 8})
        EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [kind](const auto& e) { return e.first == kind; })) << kind;

    // The view-data service's fields of each kind.
    const int32_t doc = sample.main().documents.value(QStringLiteral("Core Requirements"));
    // For a document, field 2 is the name, field 3 the offline status and field 4 the name of the
    // holding package.
    const int32_t d = columnOf(all, 2, doc);
    ASSERT_GE(d, 0);
    EXPECT_EQ(all.get(2, d).toString(), QStringLiteral("Core Requirements"));
    EXPECT_EQ(all.get(3, d).toString(), db().scalar(QStringLiteral("SELECT OFFLINESTATUS FROM VLDOCUMENTS WHERE ID = ?"), {doc}).toString());
    EXPECT_EQ(all.get(4, d).toString(), QStringLiteral("Documents"));
    const com::Ptr<View> tree = project->view(QStringLiteral("Trace tree"), 3);
    // A view has its type in field 2, which moves the name to field 3; field 4 is the holding
    // package and field 5 the visibility.
    const int32_t v = columnOf(all, 4, tree->key());
    ASSERT_GE(v, 0);
    EXPECT_EQ(all.get(2, v).toString(), QStringLiteral("3"));
    EXPECT_EQ(all.get(3, v).toString(), QStringLiteral("Trace tree"));
    EXPECT_EQ(all.get(4, v).toString(), QStringLiteral("Views"));
    EXPECT_EQ(all.get(5, v).toString(), QStringLiteral("0"));
    const int32_t p = columnOf(all, 1, sample.main().packages.value(QStringLiteral("Performance")));
    ASSERT_GE(p, 0);
    EXPECT_EQ(all.get(3, p).toString(), QStringLiteral("Performance"));
    EXPECT_EQ(all.get(4, p).toString(), QStringLiteral("Non-functional"));
    // Pairs sort by kind and then by key, and 8 is the highest kind, so the last entry is the
    // requirement with the largest key.
    const int32_t reqKey = expected.rbegin()->second;
    const int32_t r = columnOf(all, 8, reqKey);
    ASSERT_GE(r, 0);
    EXPECT_EQ(all.get(3, r).toString(), project->getRequirement(reqKey, 1, 2)->name());
    EXPECT_EQ(all.get(4, r).toString(), project->getRequirement(reqKey, 1, 2)->package()->name());

    // Kinds by bit, the subtree of a package, and no match.
    EXPECT_EQ(found(root->findPackageElements(1, QStringLiteral("*"), 0, 0, false)),
              bySql(1, QStringLiteral("SELECT ID FROM VLPACKAGES WHERE PROJECTID = ? AND PARENTID IS NOT NULL"), {project->key()}));
    // Turns comma-separated package names into the (1, key) pairs that a search for packages
    // should give.
    const auto keysOf = [&](const char* names) {
        Found out;
        for (const QString& n : QString::fromLatin1(names).split(u','))
            out.insert({1, sample.main().packages.value(n)});
        return out;
    };
    // Performance lies inside Non-functional, so this shows that the search goes deeper than the
    // direct children and leaves out the starting package.
    EXPECT_EQ(found(package("Software Requirements")->findPackageElements(1, QStringLiteral("*"), 0, 0, 0)),
              keysOf("Functional,Non-functional,Performance,Security"));
    // The mask 3 searches packages and documents in one call, and the lower-case pattern has to
    // find "Non-functional" because letter case is ignored.
    EXPECT_EQ(found(root->findPackageElements(1 | 2, QStringLiteral("non-*"), 0, 0, 0)), keysOf("Non-functional"));
    const com::SafeArray none = root->findPackageElements(15, QStringLiteral("no element has this name"), 0, 0, 0);
    EXPECT_TRUE(none.get(0, 0).isEmpty());
    // 16 is outside the four kind bits (15 in all) and is refused with an error, whereas a pattern
    // that matches nothing gives an empty array.
    EXPECT_EQ(errorOf([&] { root->findPackageElements(16, QStringLiteral("*"), 0, 0, 0); }), com::kErrInvalidProcedureCall);
    // By name with the argument set of the view-data service.
    const com::Variant late = com::callMethod(*root, "FindPackageElements", com::Variant(8), com::Variant(QStringLiteral("*")),
                                              com::Variant(0), com::Variant(0), com::Variant(0));
    EXPECT_EQ(found(late.toArray()).size(), size_t(std::count_if(expected.begin(), expected.end(), [](const auto& e) { return e.first == 8; })));
}

// Gives requirements names that differ in one critical character, so that a pattern treating "%",
// "_", a quote or a bracket as special would find too many or too few of them.
TEST_P(PackageTreeTest, OnlyStarAndQuestionMarkAreWildcards) {
    const int32_t functional = sample.main().packages.value(QStringLiteral("Functional"));
    const ResultSet rows = db().run(QStringLiteral("SELECT REQUIREMENTID FROM VLPACKAGEELEMENTS WHERE PACKAGEID = ? ORDER BY REQUIREMENTID"),
                                    {functional});
    const QStringList names = {QStringLiteral("100% done"), QStringLiteral("100x done"), QStringLiteral("a_b"),
                               QStringLiteral("axb"), QStringLiteral("O'Brien's plan"), QStringLiteral("OBrien's plan"),
                               QStringLiteral("Hello"), QStringLiteral("jello"), QStringLiteral("[x] (y)")};
    // Nine names are handed out, one per requirement, so the package must hold at least nine; the
    // ORDER BY above makes the assignment the same on each run.
    ASSERT_GE(rows.rowCount(), names.size());
    QHash<QString, int32_t> keyOf;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const int32_t key = rows.at(i, 0).toInt();
        // The names are written by SQL, past the model, so the searches below have to read them
        // from the database.
        db().run(QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTNAME = ? WHERE ID = ?"), {names[i], key});
        keyOf.insert(names[i], key);
    }
    // "100%*" must miss "100x done" and "100_ done" must find nothing, which shows that SQL
    // wildcards are literal here. "a?b" finds both "a_b" and "axb", while "a_b" finds just itself.
    // "[x] (y)" would mean something else as an unescaped regular expression.
    const struct {
        const char* pattern;
        QStringList matches;
    } cases[] = {
        {"100%*", {QStringLiteral("100% done")}},
        {"100_ done", {}},
        {"a_b", {QStringLiteral("a_b")}},
        {"a?b", {QStringLiteral("a_b"), QStringLiteral("axb")}},
        {"O'Brien*", {QStringLiteral("O'Brien's plan")}},
        {"*'s plan", {QStringLiteral("O'Brien's plan"), QStringLiteral("OBrien's plan")}},
        {"?ELLO", {QStringLiteral("Hello"), QStringLiteral("jello")}},
        {"[x] (y)", {QStringLiteral("[x] (y)")}},
        {"hello", {QStringLiteral("Hello")}},
    };
    // The search starts one level above Functional, which holds the renamed requirements, so the
    // other requirements below this package are candidates too and must not match.
    const com::Ptr<Package> software = package("Software Requirements");
    for (const auto& c : cases) {
        Found expected;
        for (const QString& n : c.matches)
            expected.insert({8, keyOf.value(n)});
        EXPECT_EQ(found(software->findPackageElements(8, QString::fromLatin1(c.pattern), 0, 0, 0)), expected) << c.pattern;
    }
}

TEST_P(PackageTreeTest, KeyListCountWithChildrenAndItem) {
    const com::Ptr<Package> root = project->getRootPackage(0);
    const ResultSet children = db().run(QStringLiteral("SELECT ID FROM VLPACKAGES WHERE PARENTID = ? ORDER BY NAME"), {root->key()});
    const std::vector<int32_t> keys = keyList(root->keyList(1));
    ASSERT_EQ(keys.size(), size_t(children.rowCount()));
    // Positions passed to item() start at 1, so keys[j] belongs to position j + 1; the same order
    // has to come from the SQL, keyList and item().
    for (size_t j = 0; j < keys.size(); ++j) {
        EXPECT_EQ(keys[j], children.at(qsizetype(j), 0).toInt());
        const com::Ptr<Package> sub = root->item(int32_t(j + 1), 3, 1).toObject().query<Package>();
        ASSERT_TRUE(sub);
        EXPECT_EQ(sub->key(), keys[j]);
    }
    // One position past the end gives an empty object and not an error, unlike the invalid
    // arguments at the end of this test.
    EXPECT_FALSE(root->item(int32_t(keys.size() + 1), 3, 1).toObject());
    // With false, the direct children are counted; with true, the whole subtree without the
    // package itself, which is why the SQL below leaves out the row with no parent.
    EXPECT_EQ(root->countWithChildren(1, false), int32_t(keys.size()));
    EXPECT_EQ(root->countWithChildren(1, true),
              db().scalar(QStringLiteral("SELECT COUNT(*) FROM VLPACKAGES WHERE PROJECTID = ? AND PARENTID IS NOT NULL"), {project->key()}).toInt());
    EXPECT_EQ(com::callMethod(*root, "CountWithChildren", com::Variant(1), com::Variant(0)).toLong(), int32_t(keys.size()));

    // Documents, views and requirements of one package, and their objects.
    const com::Ptr<Package> documents = package("Documents");
    const std::vector<int32_t> docs = keyList(documents->keyList(2));
    EXPECT_EQ(docs.size(), size_t(sample.main().documents.size()));
    EXPECT_EQ(documents->item(1, 3, 2).toObject().query<Document>()->key(), docs.front());
    EXPECT_EQ(package("Views")->item(1, 3, 4).toObject().query<View>()->key(), keyList(package("Views")->keyList(4)).front());
    const com::Ptr<Package> functional = package("Functional");
    const std::vector<int32_t> reqs = keyList(functional->keyList(8));
    ASSERT_FALSE(reqs.empty());
    EXPECT_EQ(functional->item(1, 3, 8).toObject().query<Requirement>()->key(), reqs.front());
    // Kinds may be combined here: 8 | 1 counts requirements and packages together. Functional has
    // no subpackages, as the empty key list below confirms, so the sum equals the number of
    // requirements.
    EXPECT_EQ(functional->countWithChildren(8 | 1, false), int32_t(reqs.size()));
    // The four are Functional, Non-functional, Performance and Security; counting direct children
    // alone would miss those nested deeper.
    EXPECT_EQ(package("Software Requirements")->countWithChildren(1, true), 4);

    // An empty list has one column with an empty cell, so its upper bound is 0, the same as for a
    // list of one key. Callers have to look at the cell to tell the two apart.
    const com::SafeArray empty = functional->keyList(1);
    EXPECT_TRUE(empty.get(0, 0).isEmpty());
    EXPECT_EQ(empty.upperBound(2), 0);
    // Refused are two kinds at once (3) for keyList, a second argument of 2 for item(), an unknown
    // kind (16) and an empty mask (0).
    for (const auto& call : std::vector<std::function<void()>>{[&] { root->keyList(3); }, [&] { root->item(1, 2, 1); },
                                                               [&] { root->item(1, 3, 16); }, [&] { root->countWithChildren(0, false); }})
        EXPECT_EQ(errorOf(call), com::kErrInvalidProcedureCall);
}

// Held exclusively, the project keeps its packages and their documents between calls until its
// next write: a package made, renamed and deleted shows at once, a document moved past the model
// after a Refresh. Released, every call reads the database again.
TEST_P(PackageTreeTest, ContentsFollowTheProjectsWrites) {
    project->setExclusiveAccess(true);
    ASSERT_TRUE(project->isOpenedExclusive());
    const com::Ptr<Package> root = project->getRootPackage(0);
    const std::vector<int32_t> before = keyList(root->keyList(1));
    // The list of root's children was read just before, so the larger count after this call shows
    // that the write discarded the contents kept from that read.
    const com::Ptr<Package> added = root->createPackage(QStringLiteral("Added"), QString(), 0).toObject().query<Package>();
    ASSERT_TRUE(added);
    EXPECT_EQ(keyList(root->keyList(1)).size(), before.size() + 1);
    ASSERT_TRUE(project->getPackage(added->key()));
    added->setName(QStringLiteral("Renamed"));
    EXPECT_EQ(project->getPackage(added->key())->name(), QStringLiteral("Renamed"));
    added->deletePackage();
    // Looked up by key after the deletion: a package row still kept from an earlier call would
    // make this return an object.
    EXPECT_FALSE(project->getPackage(added->key()));
    EXPECT_EQ(keyList(root->keyList(1)), before);

    const com::Ptr<Package> documents = package("Documents");
    const std::vector<int32_t> docs = keyList(documents->keyList(2));
    ASSERT_FALSE(docs.empty());
    const auto packageOfDocument = [&](int32_t key) { return project->document(com::Variant(key), 1)->packageKey(); };
    EXPECT_EQ(packageOfDocument(docs.front()), documents->key());
    // Moves the document by SQL, which the model does not notice while it holds the project
    // exclusively; the refresh after it is what makes the move visible.
    db().run(QStringLiteral("UPDATE VLPACKAGEELEMENTS SET PACKAGEID = ? WHERE DOCUMENTID = ?"), {root->key(), docs.front()});
    project->refresh(com::Variant());
    // The moved document was the first in the list, so the remaining ones must follow in unchanged
    // order.
    EXPECT_EQ(keyList(documents->keyList(2)), std::vector<int32_t>(docs.begin() + 1, docs.end()));
    EXPECT_THAT(keyList(root->keyList(2)), ::testing::Contains(docs.front()));
    EXPECT_EQ(packageOfDocument(docs.front()), root->key());

    project->setExclusiveAccess(false);
    // Moves the document back by SQL again, this time without a refresh: with exclusive access
    // released, the next calls must see the change by themselves.
    db().run(QStringLiteral("UPDATE VLPACKAGEELEMENTS SET PACKAGEID = ? WHERE DOCUMENTID = ?"), {documents->key(), docs.front()});
    EXPECT_EQ(keyList(documents->keyList(2)), docs);
    EXPECT_EQ(packageOfDocument(docs.front()), documents->key());
    db().run(QStringLiteral("UPDATE VLPACKAGES SET NAME = 'Moved past the model' WHERE ID = ?"), {documents->key()});
    EXPECT_EQ(project->getPackage(documents->key())->name(), QStringLiteral("Moved past the model"));
}

TEST_P(PackageTreeTest, IsCreatePermittedFollowsThePackageRights) {
    EXPECT_TRUE(package("Tests")->isCreatePermitted(8, 0));
    EXPECT_TRUE(com::callMethod(*package("Features"), "IsCreatePermitted", com::Variant(8), com::Variant(0)).toBool());
    const com::Ptr<Project> readOnly = sample.open(QStringLiteral("admin"), QString(), 4);
    // The same package permitted creation above, so the refusal comes from how this project was
    // opened and not from the package.
    EXPECT_FALSE(readOnly->getPackage(sample.main().packages.value(QStringLiteral("Features")))->isCreatePermitted(8, 0));
    // Runs before carol's project is opened, so that her session starts with the secured rights.
    sample.secureMainProject();
    const com::Ptr<Project> carol = sample.open(QStringLiteral("carol"), QStringLiteral("carol-pw"));
    const com::Ptr<Package> tests = carol->getPackage(sample.main().packages.value(QStringLiteral("Tests")));
    EXPECT_FALSE(tests->isCreatePermitted(8, 0));
    // The same kind in the same package passes for this other right, so the refusal above concerns
    // creation and not access as a whole.
    EXPECT_TRUE(tests->isPermitted(8, 3));
    // 3 combines the package and document bits, and the question is answered for one kind at a
    // time.
    EXPECT_EQ(errorOf([&] { tests->isCreatePermitted(3, 0); }), com::kErrInvalidProcedureCall);
}

// Runs each test once per engine; the empty first argument leaves out the prefix, and the label
// puts the engine into the test's name.
INSTANTIATE_TEST_SUITE_P(, PackageTreeTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
