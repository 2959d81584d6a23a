// Main's schema names and the per-thread module data.
#include "main.h"

#include "linkstoragemodule.h"

#include "testing/testmodule.h"

#include "dovrel/trackerschema.h"

#include <gtest/gtest.h>

#include <thread>

namespace plexorlinkstorage {
namespace {

class LinkStorageMain : public ::testing::Test {
protected:
    static void SetUpTestSuite() { common::testing::registerComponents(); }
};

TEST_F(LinkStorageMain, SchemaNamesAreTheTrackerSchemasAndTheEngines) {
    EXPECT_EQ(schemaName(schema::kRepositoryProjectType), dovrel::trackerschema::kRepositoryProject);
    EXPECT_EQ(schemaName(schema::kSetupType), dovrel::trackerschema::kSetup);
    // 5227 and 5228 stand as plain numbers because they lie inside the run from kSetupFirstField
    // (5216) to kSetupLastField (5229), whose inner fields have no constants.
    const std::pair<int32_t, const char*> names[] = {
        {schema::kRepositoryProjectName, "Name"}, {schema::kRepositoryProjectPath, "KA_Project_Path"},
        {schema::kProxyGuid, "Req_GUID"},         {schema::kProxyKey, "Req_Key"},
        {schema::kProxyModifyAction, "Modify"},   {schema::kSetupDeleteAction, "Delete"},
        {5227, "YLReqTypeGUID"},                  {5228, "YLAttrGUID"},
        {schema::kProxyReferenceLabel, "Change-Request Proxy"},
    };
    for (const auto& [id, name] : names)
        EXPECT_EQ(schemaName(id), QString::fromLatin1(name)) << id;
}

TEST_F(LinkStorageMain, ModuleDataIsKeptPerThread) {
    // Run here first, because a later first run on this thread would switch the trace on again and
    // spoil the last check.
    runMain();
    LinkStorageModule::setTraceOn(false);
    common::TraceSwitches other;
    QString name;
    // The join comes before name and other are read, so the new thread has finished writing them.
    std::thread([&] {
        name = schemaName(schema::kProxyGuid);  // Main runs again on this thread
        other = LinkStorageModule::traceSwitches();
    }).join();
    EXPECT_EQ(name, QStringLiteral("Req_GUID"));
    EXPECT_TRUE(other.on);
    EXPECT_FALSE(other.topDown);
    EXPECT_FALSE(LinkStorageModule::traceSwitches().on);
    // Puts back the state runMain leaves; runMain does its work once per thread and would not
    // restore it for a later test.
    LinkStorageModule::setTraceOn(true);
}

}  // namespace
}  // namespace plexorlinkstorage
