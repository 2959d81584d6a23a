// The model items a document links to: read, added (a key again updates it), saved, deleted.
#include "repository/model/calderitems.h"

#include "repository/database/database.h"
#include "repository/model/document.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/testing/samplemodel.h"

#include <gmock/gmock.h>

namespace repository {
namespace {

using testing::errorOf;

// Runs on each engine; project and useCase are initialised from sample, so sample must stay
// declared first.
class CalderItemsTest : public ::testing::TestWithParam<Engine> {
protected:
    // Counts the rows in the database itself, so a stale list in the collection cannot hide a
    // missing write.
    int rowsOf(int32_t documentKey) {
        return sample.mainDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM VLCALDERITEMS WHERE DOCUMENTID = ?"), {documentKey}).toInt();
    }

    testing::SampleModel sample{GetParam()};
    com::Ptr<Project> project = sample.open();
    com::Ptr<Document> useCase = project->document(QStringLiteral("Login Use Case"), 3);
};

TEST_P(CalderItemsTest, AddSaveAndDeleteAreStoredAtOnce) {
    ASSERT_TRUE(useCase);
    // Goes through the property by name, so the dispatch table is exercised as well as the method.
    const com::Ptr<CalderItems> items = com::getProperty(*useCase, "CalderItems").toObject().query<CalderItems>();
    ASSERT_TRUE(items);
    ASSERT_EQ(items->count(), 1);
    const QString existing = items->item(int32_t(1), 2)->itemKey();
    // The stored key in lower case must still find the item.
    EXPECT_EQ(items->item(existing.toLower(), 1)->ctlUnitFile(), QStringLiteral("login.cat"));

    const QString key = QStringLiteral("{0D1E2F30-4152-4637-8899-AABBCCDDEEFF}");
    com::callMethod(*items, "Add", QStringLiteral("models/checkout.cat"), key, int32_t(1));
    EXPECT_EQ(items->count(), 2);
    items->add(QStringLiteral("models/checkout2.cat"), key.toLower(), 1);  // the same key: updated
    // One row from the sample plus one added: the second Add, with the key in lower case, made no
    // third row.
    EXPECT_EQ(rowsOf(useCase->key()), 2);
    const com::Ptr<CalderItem> item = useCase->calderItems()->item(key, 1);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->ctlUnitFile(), QStringLiteral("models/checkout2.cat"));
    // The let changes the item only; Save stores it.
    com::letProperty(*item, "CtlUnitFile", QStringLiteral("Checkout Model"));
    com::callMethod(*item, "Save");
    // A newly opened project has to read the new value from the database.
    EXPECT_EQ(sample.open()->document(QStringLiteral("Login Use Case"), 3)->calderItems()->item(key, 1)->ctlUnitFile(),
              QStringLiteral("Checkout Model"));

    items->remove(key, 1);
    EXPECT_EQ(rowsOf(useCase->key()), 1);
    // The key is gone after the first Delete, so a second one raises instead of passing silently.
    EXPECT_EQ(errorOf([&] { items->remove(key, 1); }), modelerr::NotFound);
    EXPECT_EQ(errorOf([&] { items->item(key, 3); }), com::kErrInvalidProcedureCall);

    const com::Ptr<Project> readOnly = sample.open(QStringLiteral("admin"), QString(), 4);
    const com::Ptr<CalderItems> locked = readOnly->document(QStringLiteral("Login Use Case"), 3)->calderItems();
    EXPECT_EQ(errorOf([&] { locked->add(QStringLiteral("x.cat"), QStringLiteral("{X}"), 1); }), modelerr::WriteRefused);
    // The refused Add must leave no row behind.
    EXPECT_EQ(rowsOf(useCase->key()), 1);
}

INSTANTIATE_TEST_SUITE_P(, CalderItemsTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
