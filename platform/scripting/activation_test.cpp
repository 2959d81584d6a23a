// The classes of the scripting run time created by programmatic identifier
// from the registered component library.
#include "testing/regsvr.h"

#include "com/activation.h"
#include "com/dispatch.h"
#include "com/error.h"
#include "com/hresult.h"

#include <gtest/gtest.h>

namespace scripting {
namespace {

class ScriptingActivation : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_SCRIPTING_LIBRARY)}), 0); }
};

TEST_F(ScriptingActivation, DictionaryByProgId) {
    const com::Ptr<com::Dispatchable> d = com::createObject(u"Scripting.Dictionary");
    ASSERT_TRUE(d);
    com::callMethod(*d, "Add", "k", 1);
    EXPECT_TRUE(com::callMethod(*d, "Exists", "k").toBool());
    EXPECT_EQ(d->typeName(), "Dictionary");
}

TEST_F(ScriptingActivation, TheEncoderIsNotImplemented) {
    const com::Ptr<com::Dispatchable> encoder = com::createObject(u"Scripting.Encoder");
    ASSERT_TRUE(encoder);
    try {
        com::callMethod(*encoder, "EncodeScriptFile", ".asp", "x", 0, "VBScript");
        FAIL();
    } catch (const com::Error& e) {
        EXPECT_EQ(e.hresult(), com::E_NOTIMPL);
    }
}

}  // namespace
}  // namespace scripting
