#include "bridges/core/bridgeobject.h"
#include "bridges/core/results.h"

#include "jeltan/javahelper.h"

#include "com/classfactory.h"
#include "com/registration.h"

#include "testing/regsvr.h"
#include "win/registry.h"

#include <gtest/gtest.h>

namespace {

struct Identity {
    static const bridge::BridgeIdentity& identity() {
        static const bridge::BridgeIdentity id{u"TestBridge", u" 1/2/2003 4:05:06 AM"};
        return id;
    }
};

class Outer final : public com::Object {};

TEST(BridgeObject, AggregatedItAnswersUnknownAndLeavesTheRestToTheOuterObject) {
    const com::Ptr<com::Unknown> outer(com::makeObject<Outer>());
    const com::Ptr<com::Dispatchable> inner = com::makeClassFactory<bridge::BridgeClass<Identity>>()->createInstance(outer);
    ASSERT_TRUE(inner);
    EXPECT_NE(inner->queryInterface(com::kIidUnknown), nullptr);
    EXPECT_EQ(inner->queryInterface(jeltan::IJeltanBridgeObject::kIid), nullptr);

    const com::Ptr<com::Dispatchable> plain = com::makeClassFactory<bridge::BridgeClass<Identity>>()->createInstance();
    EXPECT_NE(plain->queryInterface(jeltan::IJeltanBridgeObject::kIid), nullptr);
    EXPECT_EQ(plain->queryInterface(com::kIidDispatch), nullptr);
}

TEST(BridgeObject, RaiseErrorSetsTheBridgeAsSourceAndAlwaysFails) {
    const auto bridge = com::makeObject<bridge::BridgeClass<Identity>>();
    com::Ptr<jeltan::IJeltanBridgeObject> object(bridge.get());
    EXPECT_EQ(object->raiseError(u"text"), com::E_FAIL);
    const std::optional<com::ErrorInfo> info = com::takeErrorInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->source, u"TestBridge");
    EXPECT_EQ(info->description, u"text");
    EXPECT_EQ(object->shutdown(0), com::S_OK);
}

TEST(BridgeObject, LongStampsAreNotCut) {
    const QString stamp(400, u'x');
    const auto bridge = com::makeObject<bridge::BridgeClass<Identity>>();
    com::Ptr<jeltan::IJeltanBridgeObject> object(bridge.get());
    EXPECT_EQ(object->initialize(0, nullptr, 1, 11, reinterpret_cast<const char16_t*>(stamp.utf16())), com::E_FAIL);
    EXPECT_TRUE(com::takeErrorInfo()->description.endsWith(stamp + u'"'));
}

TEST(BridgeRegistration, VersionedProgIdWithCurVerAndThreadingModelBoth) {
    ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_TEST_BRIDGE_PATH)}), 0);
    const std::optional<com::ClassRegistration> versioned = com::findClassRegistration(u"VlTestBridge.VlTestBridge.1");
    ASSERT_TRUE(versioned);
    EXPECT_EQ(versioned->progId, u"VlTestBridge.VlTestBridge.1");
    EXPECT_EQ(versioned->versionIndependentProgId, u"VlTestBridge.VlTestBridge");
    EXPECT_EQ(versioned->threadingModel, u"both");
    EXPECT_EQ(com::findClassRegistration(u"VlTestBridge.VlTestBridge")->clsid, versioned->clsid);
    EXPECT_EQ(win::readString(win::HKEY_CLASSES_ROOT, QStringLiteral("VlTestBridge.VlTestBridge\\CurVer"), QString()),
              u"VlTestBridge.VlTestBridge.1");

    ASSERT_EQ(testing_env::regsvr({QStringLiteral("-u"), QStringLiteral(VL_TEST_BRIDGE_PATH)}), 0);
    EXPECT_FALSE(com::findClassRegistration(u"VlTestBridge.VlTestBridge"));
    EXPECT_FALSE(com::findClassRegistration(u"VlTestBridge.VlTestBridge.1"));
}

}  // namespace

namespace {

// Truth values the JVM does not make from Java code: a jboolean of 2 and a
// Boolean-typed 1 both count as true.
TEST(BridgeConversions, AnyNonZeroTruthValueIsTrue) {
    const bridge::Context context{nullptr, jeltan::JavaHelper::instance()};
    const com::Variant passed = bridge::BooleanIn(context, jboolean(2)).argument();
    EXPECT_EQ(passed.type(), com::VarType::Boolean);
    EXPECT_EQ(passed.toInteger(), -1);
    EXPECT_EQ(bridge::BooleanResult::convert(context, com::Variant(int16_t(1))), JNI_TRUE);
    EXPECT_EQ(bridge::BooleanResult::convert(context, com::Variant(false)), JNI_FALSE);
}

}  // namespace
