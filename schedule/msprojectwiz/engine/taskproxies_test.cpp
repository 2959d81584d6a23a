// Task proxies on the sample project (SQLite and PostgreSQL): the proxy type by its exact
// prefix, creating a proxy, tracing a requirement to it, rebuilding the proxies in use.

#include "clswizardutil.h"
#include "stepoperations.h"
#include "engineprojecttest.h"
#include "wizardstate.h"


#include <gtest/gtest.h>

namespace {

using namespace msprojectwiz;
using com::LateBound;

// Each test starts on a fresh fixture with its own sample project and window, so the counts of
// boxes, status lines and types belong to that test alone.
class VlMSProjectWizTaskProxies : public enginetesting::EngineProjectTest {
protected:
    // Name and prefix are the only arguments given; the six others are passed as missing.
    void addType(const QString& name, const QString& prefix) {
        project.object("ReqTypes").call("Add", name, prefix, com::Variant::missing(), com::Variant::missing(),
                                        com::Variant::missing(), com::Variant::missing(), com::Variant::missing(),
                                        com::Variant::missing());
    }
    LateBound requirement(const QString& tag) {
        return project.object("GetRequirement", model.main().requirements.value(tag), 1);
    }
    // A deleted requirement may show itself as Nothing or as a com::Error; both count as absent.
    bool exists(int32_t key) {
        try {
            return !project.object("GetRequirement", key, 1).isNothing();
        } catch (const com::Error&) {
            return false;
        }
    }

};

TEST_P(VlMSProjectWizTaskProxies, ProxyTypeNeedsTheExactPrefix) {
    // No type with the prefix exists yet, so the key is 0 and the calls below run against a
    // missing type.
    EXPECT_EQ(modReqMSPrj::GetMSPTReqTypeKey(), 0);
    clsWizardUtil util;
    util.BuildTaskProxies();  // asks for the requirements of type 0
    EXPECT_TRUE(util.proxyReqs().empty());
    // Creating a proxy without its type gives Nothing and one message box naming the method;
    // BuildTaskProxies above adds no box, or the count would be 2.
    EXPECT_TRUE(util.CreateProxyReq(project, QStringLiteral("Task for FEAT1")).isNothing());
    ASSERT_EQ(window.boxes.size(), 1);
    EXPECT_TRUE(window.boxes[0].text.contains(QStringLiteral("CreateProxyReq")));

    // Near misses on the prefix: other case, one letter more, one letter less. None may be taken
    // for the proxy type.
    addType(QStringLiteral("Schedule tasks, lower"), QStringLiteral("mspt"));
    addType(QStringLiteral("Schedule tasks, longer"), QStringLiteral("MSPTX"));
    addType(QStringLiteral("Schedule tasks, shorter"), QStringLiteral("MSP"));
    EXPECT_EQ(modReqMSPrj::GetMSPTReqTypeKey(), 0);
}

TEST_P(VlMSProjectWizTaskProxies, ProxiesTracedFromRequirementsAndUnusedOnesDeleted) {
    // The longer prefix is added first, so a lookup that accepted any prefix starting with MSPT
    // could pick the wrong type; the prefix read back below rules that out.
    addType(QStringLiteral("Schedule tasks, longer"), QStringLiteral("MSPTX"));
    addType(QStringLiteral("Schedule tasks"), QStringLiteral("MSPT"));
    const int32_t typeKey = modReqMSPrj::GetMSPTReqTypeKey();
    ASSERT_NE(typeKey, 0);
    EXPECT_EQ(project.object("ReqTypes").object("Item", typeKey, 1).get("ReqPrefix").toString(), QStringLiteral("MSPT"));
    clsWizardUtil util;
    const LateBound traced = util.CreateProxyReq(project, QStringLiteral("Build the plant"));
    const LateBound unused = util.CreateProxyReq(project, QStringLiteral("Unused"));
    const LateBound tracing = util.CreateProxyReq(project, QStringLiteral("Traces out only"));
    ASSERT_FALSE(traced.isNothing());
    ASSERT_FALSE(unused.isNothing());
    ASSERT_FALSE(tracing.isNothing());
    EXPECT_EQ(traced.get("Name").toString(), QStringLiteral("Build the plant"));
    EXPECT_EQ(traced.get("Text").toString(), QStringLiteral("Build the plant"));

    const LateBound feature = requirement(model.main().requirements.keys().first());
    util.SetupTraceToRelation(feature, traced, false);
    util.SetupTraceToRelation(tracing, feature, false);  // the proxy is the source here
    const LateBound relationships = traced.object("TracesFrom");
    ASSERT_EQ(relationships.get("Count").toLong(), 1);
    ASSERT_FALSE(window.statusLines.isEmpty());
    EXPECT_TRUE(window.statusLines[0].startsWith(resourceText(8046) + feature.get("Tag", 2).toString()));

    const int32_t unusedKey = unused.get("Key").toLong();
    clsWizardUtil rebuilt;
    rebuilt.BuildTaskProxies();
    // Two of three proxies remain: a trace in either direction counts as use, and the one without
    // any is deleted from the project too.
    EXPECT_EQ(rebuilt.proxyReqs().size(), 2u);
    EXPECT_FALSE(exists(unusedKey));
    EXPECT_TRUE(exists(traced.get("Key").toLong()));
    EXPECT_TRUE(exists(tracing.get("Key").toLong()));
    // The progress maximum covers all three proxies, the deleted one included.
    EXPECT_EQ(window.progressMaximum, 3);
    EXPECT_TRUE(window.boxes.isEmpty()) << window.boxes.first().text.toStdString();
}

TEST_P(VlMSProjectWizTaskProxies, TypeListLeavesOutTheProxyType) {
    addType(QStringLiteral("Schedule tasks"), QStringLiteral("MSPT"));
    addType(QStringLiteral("Schedule tasks, longer"), QStringLiteral("MSPTX"));
    // A leftover entry proves that the list is cleared before it is filled.
    window.addReqType(QStringLiteral("stale"), 0);
    modReqMSPrj::PrepForSelectReqTypeStep();
    const int32_t count = project.object("ReqTypes").get("Count").toLong();
    // One entry per type except the proxy type; MSPTX stays because only the exact prefix is left
    // out.
    ASSERT_EQ(window.reqTypes.size(), count - 1);
    QStringList texts;
    for (const auto& [text, key] : window.reqTypes) {
        texts.append(text);
        EXPECT_NE(key, 0);
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("MSPTX: Schedule tasks, longer")));
    EXPECT_FALSE(texts.contains(QStringLiteral("MSPT: Schedule tasks")));
    EXPECT_FALSE(texts.contains(QStringLiteral("stale")));
}

INSTANTIATE_TEST_SUITE_P(, VlMSProjectWizTaskProxies,
                         ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL),
                         enginetesting::engineName);

}  // namespace
