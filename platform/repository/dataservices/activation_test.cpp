// The two service classes created by ProgID from their registered component libraries.
#include "testing/regsvr.h"
#include "repository/testing/printers.h"
#include "repository/testing/testdatabases.h"

#include "com/activation.h"
#include "com/dispatch.h"

#include <QFileInfo>

#include <gmock/gmock.h>

namespace repository {
namespace {

using testing_env::regsvr;

// Registers both component libraries anew before each test, since creating an object by ProgID
// depends on that registration. The assertion sits in SetUp, so a library that fails to register
// ends the test before its body runs, and the message names the library.
class ServiceActivation : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* library : {VL_DATASERVICES_LIBRARY, VL_RESOURCESERVICES_LIBRARY})
            ASSERT_EQ(regsvr({QString::fromLocal8Bit(library)}), 0) << library;
    }
};

TEST_F(ServiceActivation, DataServicesAreCreatedByProgIdAndOpenADatabase) {
    testing::TestDatabases databases;
    auto database = databases.newDatabase(Engine::SQLite);
    const com::Ptr<com::Dispatchable> data = com::createObject(u"vldataservices.data");
    ASSERT_TRUE(data);
    // A well-formed text for an unreachable database answers False instead of raising, and the
    // same object can then open another database.
    EXPECT_FALSE(com::callMethod(*data, "OpenDatabase", "DRIVER=QSQLITE;DATABASE=/nonexistent/x.vldb;PWD=").toBool());
    EXPECT_TRUE(com::callMethod(*data, "OpenDatabase", database->settings().toConnectionText()).toBool());
    const auto rs = com::callMethod(*data, "GetRecordset", QStringLiteral("SELECT COUNT(*) FROM \x05\x01\x06VLKEYS")).toObject();
    // The integer argument selects the column by 0-based position, so the test needs no name for
    // the COUNT(*) column.
    EXPECT_EQ(com::getProperty(*rs, "FieldValue", int32_t(0)), com::Variant(int32_t(14)));
}

TEST_F(ServiceActivation, ResourceServicesFindTheTableBesideTheComponent) {
    const com::Ptr<com::Dispatchable> resources = com::createObject(u"VlResourceServices.Resource");
    ASSERT_TRUE(resources);
    // Taken from the library path itself, so the test follows the component to wherever it was
    // built.
    const QString componentFolder = QFileInfo(QString::fromLocal8Bit(VL_RESOURCESERVICES_LIBRARY)).absolutePath();
    EXPECT_TRUE(com::callMethod(*resources, "LoadResources", "VlRequirementGUI", componentFolder + QStringLiteral("\\VlRequirementRes.dll")).toBool());
    EXPECT_EQ(com::callMethod(*resources, "ResourceString", int32_t(16040)), com::Variant(QStringLiteral("Select a package:")));
}

}  // namespace
}  // namespace repository
