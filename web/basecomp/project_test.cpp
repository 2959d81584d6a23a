// The read-only project objects over the sample project: the collections, their keys and
// positions, the views filter, packages root first, related projects without the project
// itself, caching, and the failures of objects that wrap nothing.
#include "testing/basecompfixture.h"

#include "com/enumerator.h"

#include <gmock/gmock.h>

namespace basecomp {
namespace {

using namespace testing;

class ProjectTest : public ::testing::Test {
protected:
    // Collects names by position from 1 to count, in the collection's order, so the result can
    // also be compared with a walk through the enumerator.
    QStringList names(const com::Variant& collection) const {
        QStringList out;
        for (int32_t i = 1; i <= get(collection, u"count").toLong(); ++i)
            out << get(call(collection, u"GetAt", {com::Variant(i)}), u"Name").toString();
        return out;
    }

    // Must come before project: its constructor registers the components and prepares the sample
    // files that the next initialiser opens.
    BaselineFixture fixture{repository::Engine::SQLite};
    com::Variant project = call(create(QStringLiteral("VlBaseComp.BaseCompYLX")), u"OpenProject",
                                {com::Variant(fixture.sample().mainPath()), com::Variant(QStringLiteral("admin")),
                                 com::Variant(QString())});
};

TEST_F(ProjectTest, DocumentsByKeyTextAndPositionWithTheErrorsOfMissingOnes) {
    const com::Variant documents = get(project, u"Documents");
    EXPECT_EQ(get(documents, u"count").toLong(), fixture.sample().main().documents.size());
    const int32_t key = fixture.sample().main().documents.value(QStringLiteral("Core Requirements"));
    // The key is passed as text, although the Key property answers a number.
    const com::Variant found = call(documents, u"GetWithUniqueID", {com::Variant(QString::number(key))});
    EXPECT_EQ(get(found, u"Name").toString(), QStringLiteral("Core Requirements"));
    EXPECT_EQ(get(found, u"Key").toLong(), key);
    EXPECT_EQ(get(found, u"GUID").toString(), fixture.guidOf("VLDOCUMENTS", key));
    // The two lookups fail differently: an unknown key raises 5, a position outside the collection
    // raises 9.
    EXPECT_EQ(failureOf([&] { call(documents, u"GetWithUniqueID", {com::Variant(QStringLiteral("999999"))}); }).number, 5);
    // Positions count from 1, so 0 and count + 1 are the nearest ones outside on either side.
    for (const int32_t outside : {0, get(documents, u"count").toLong() + 1})
        EXPECT_EQ(failureOf([&] { call(documents, u"GetAt", {com::Variant(outside)}); }).number, 9) << outside;
    // The same object comes back on the second read, which shows that the collection is cached.
    EXPECT_EQ(get(project, u"Documents").toObject(), documents.toObject());
}

TEST_F(ProjectTest, ViewsHoldOnlyStandardViewsOnTheProjectItself) {
    const QStringList views = names(get(project, u"Views"));
    EXPECT_TRUE(views.contains(QStringLiteral("Attributes of the rows")));
    // These views exist in the sample but must be filtered out, either for their type or because
    // their query reads another project.
    for (const char* left : {"Rows to columns", "Trace tree", "Backward trace tree", "Partner requirements"})
        EXPECT_FALSE(views.contains(QString::fromLatin1(left))) << left;
}

TEST_F(ProjectTest, PackagesStartWithTheRootAndAWalkWithNewEnumMeetsThemInOrder) {
    const com::Variant packages = get(project, u"Packages");
    const int32_t rootKey = fixture.sample().main().project.rootPackageKey;
    // Position 1 is the root package, and the count below covers it together with all others.
    EXPECT_EQ(get(call(packages, u"GetAt", {com::Variant(1)}), u"Key").toLong(), rootKey);
    EXPECT_EQ(get(packages, u"count").toLong(), fixture.sample().main().packages.size());

    const com::Ptr<com::EnumVariant> walk = com::enumeratorOf(call(packages, u"NewEnum"));
    ASSERT_TRUE(walk);
    QStringList walked;
    std::vector<com::Variant> next;
    // next returns how many items it delivered, so the walk ends at the first answer other than 1.
    while (walk->next(1, next) == 1) {
        walked << get(next.back(), u"Name").toString();
        next.clear();
    }
    // The enumerator and GetAt must agree in order, not just in content.
    EXPECT_EQ(walked, names(packages));

    const com::Variant root = get(project, u"RootPackage");
    // Unlike the cached collections, the root package is a new object each time, so two reads give
    // different pointers.
    EXPECT_NE(get(project, u"RootPackage").toObject(), root.toObject());  // made on every read
    EXPECT_TRUE(get(root, u"HasChildPackages").toBool());
    EXPECT_TRUE(names(get(root, u"ChildPackages")).contains(QStringLiteral("Features")));
}

TEST_F(ProjectTest, ExternalProjectsLeaveOutTheProjectItselfAndPathsEndWithASeparator) {
    const com::Variant external = get(project, u"ExternalProjects");
    const QString own = get(project, u"GUID").toString();
    // Without at least one related project the loop below would check nothing and pass.
    ASSERT_GT(get(external, u"count").toLong(), 0);
    for (int32_t i = 1; i <= get(external, u"count").toLong(); ++i)
        EXPECT_NE(get(call(external, u"GetAt", {com::Variant(i)}), u"GUID").toString(), own);
    const QString path = get(project, u"VLSFilePath").toString();
    // The expected folder keeps its separator: for /p/Demo.vls the last slash is at index 2, and
    // left(3) gives /p/.
    EXPECT_EQ(get(project, u"VLSPath").toString(), path.left(path.lastIndexOf(u'/') + 1));
}

TEST_F(ProjectTest, ObjectsThatWrapNothingFailWith91OrTheirGetterMessage) {
    // A direct property read passes error 91 on as it is, here and for Key below. A collection
    // getter wraps the same failure in its own message instead.
    EXPECT_EQ(failureOf([] { get(create(QStringLiteral("VlBaseComp.Document")), u"Name"); }).number, 91);
    const com::Variant empty = create(QStringLiteral("VlBaseComp.Project"));
    EXPECT_EQ(failureOf([&] { get(empty, u"Key"); }).number, 91);
    const Failure documents = failureOf([&] { get(empty, u"Documents"); });
    EXPECT_EQ(documents.source, QStringLiteral("VlBaseComp.Project.Documents"));
    // With resource texts switched to their ids, R600 is message 600 of the Documents getter; the
    // cause follows on later lines.
    EXPECT_EQ(documents.lines().front(), QStringLiteral("R600"));
    // Closing is the exception: with nothing wrapped it does nothing and returns Empty.
    EXPECT_TRUE(call(empty, u"CloseProject").isEmpty());
}

}  // namespace
}  // namespace basecomp
