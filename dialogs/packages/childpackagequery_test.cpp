// The child-package query in both forms, as text and as run by the project's
// data services on the sample project.

#include "childpackagequery.h"

#include "dialogstesting.h"

#include "com/dispatch.h"
#include "repository/model/project.h"

#include <gmock/gmock.h>

namespace vlpackagesgui {
namespace {

// The query puts the marker before both table names, so the expected texts are built from the same
// constant.
const QString kTable = QString::fromUtf16(kTableMarker) + QStringLiteral("VlPackages");

// The braces enclose both tables and the join condition; the where clause stays outside them.
TEST(ChildPackageQuery, KindThreeWritesTheOuterJoinAsAnEscape) {
    EXPECT_EQ(buildChildPackageQuery(12, 3),
              QStringLiteral("SELECT distinct(rp1.ID), rp1.Name, rp2.parentid from { oj ") + kTable +
                  QStringLiteral(" rp1 left outer join ") + kTable +
                  QStringLiteral(" rp2 on( rp1.id = rp2.parentid) } where rp1.parentid = 12 Order BY rp1.name"));
}

TEST(ChildPackageQuery, OtherKindsWriteAPlainJoinWithAliases) {
    // The negative key checks that the minus sign reaches the text unchanged.
    for (const int32_t kind : {0, 7, 8})
        EXPECT_EQ(buildChildPackageQuery(-12, kind),
                  QStringLiteral("SELECT distinct(rp1.ID), rp1.Name, rp2.parentid from ") + kTable +
                      QStringLiteral(" as rp1 left outer join ") + kTable +
                      QStringLiteral(" as rp2 on rp1.id = rp2.parentid where rp1.parentid = -12 Order BY rp1.name"));
}

// Rows of a query: (key, name, has children).
std::vector<std::tuple<int32_t, QString, bool>> rowsOf(const com::Ptr<com::Dispatchable>& data, const QString& sql) {
    com::Variant status(int32_t(0));
    const com::Ptr<com::Dispatchable> rs =
        com::callMethod(*data, "OpenRecordset", sql, 0, 1, 0, com::Variant::byRef(status), 0).toObject();
    std::vector<std::tuple<int32_t, QString, bool>> rows;
    // EOF is tested before the first read, so an empty result gives an empty vector.
    while (!com::getProperty(*rs, "EOF").toBool()) {
        const com::Ptr<com::Dispatchable> fields = com::getProperty(*rs, "Fields").toObject();
        // Fields are fetched by index, which makes the order of the select list part of what is
        // tested.
        const auto value = [&](int i) { return com::getProperty(*com::getProperty(*fields, "Item", i).toObject(), "Value"); };
        // Field 2 repeats the child's own key when the join found a grandchild, and is Null
        // otherwise.
        rows.emplace_back(value(0).toLong(), value(1).toString(), !value(2).isNull());
        com::callMethod(*rs, "MoveNext");
    }
    return rows;
}

TEST(ChildPackageQuery, BothFormsGiveEachDirectChildOnceWithItsChildrenFlag) {
    const dialogs::testing::SampleProject sample;
    const com::Ptr<com::Dispatchable> data = sample.project().dataServices(com::Variant());
    const auto& packages = sample.keys().packages;
    const int32_t software = packages.value(QStringLiteral("Software Requirements"));
    // The order counts: it is that of the names. Non-functional may stand here only once, however
    // many children it has, because distinct folds its joined rows.
    const std::vector<std::tuple<int32_t, QString, bool>> expected{
        {packages.value(QStringLiteral("Functional")), QStringLiteral("Functional"), false},
        {packages.value(QStringLiteral("Non-functional")), QStringLiteral("Non-functional"), true},
    };
    EXPECT_EQ(rowsOf(data, buildChildPackageQuery(software, 7)), expected);
    // Both kinds are held to the same rows, so a change made to one form alone shows up here.
    EXPECT_EQ(rowsOf(data, buildChildPackageQuery(software, 3)), expected);
    // The root has six children.
    EXPECT_EQ(rowsOf(data, buildChildPackageQuery(sample.keys().project.rootPackageKey, 7)).size(), 6u);
}

}  // namespace
}  // namespace vlpackagesgui
