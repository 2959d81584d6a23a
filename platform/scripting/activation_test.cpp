// The classes of the scripting run time created by programmatic identifier
// from the registered component library.
#include "testing/regsvr.h"

#include "com/activation.h"
#include "com/dispatch.h"
#include "com/error.h"
#include "com/hresult.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace scripting {
namespace {

// Registers the library again before each test, as SetUp runs once per test; if that fails, the
// fatal assertion keeps the test body from running.
class ScriptingActivation : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_SCRIPTING_LIBRARY)}), 0); }
};

TEST_F(ScriptingActivation, DictionaryByProgId) {
    const com::Ptr<com::Dispatchable> d = com::createObject(u"Scripting.Dictionary");
    // Fatal, because the following calls dereference the pointer.
    ASSERT_TRUE(d);
    com::callMethod(*d, "Add", "k", 1);
    EXPECT_TRUE(com::callMethod(*d, "Exists", "k").toBool());
    EXPECT_EQ(d->typeName(), "Dictionary");
}

TEST_F(ScriptingActivation, FileSystemObjectByProgId) {
    const com::Ptr<com::Dispatchable> fso = com::createObject(u"Scripting.FileSystemObject");
    ASSERT_TRUE(fso);
    // The process id in the name keeps test processes that run at the same time from sharing a
    // file.
    const QString path = QDir::tempPath() + QStringLiteral("/vl-activation-%1.txt").arg(QCoreApplication::applicationPid());
    const com::Ptr<com::Dispatchable> out = com::callMethod(*fso, "CreateTextFile", path, true).toObject();
    com::callMethod(*out, "WriteLine", "line");
    // Closed before the size is read, so that the whole line is in the file.
    com::callMethod(*out, "Close");
    const com::Ptr<com::Dispatchable> file = com::callMethod(*fso, "GetFile", path).toObject();
    // Four characters of "line" and the two of the line end, CR and LF, make 6 bytes.
    EXPECT_EQ(com::getProperty(*file, "Size").toLong(), 6);
    // Reads the file object's default member, which gives its path.
    EXPECT_EQ(file->invoke(com::kDispIdValue, com::InvokeKind::PropertyGet, {}).toString(), path);
    com::callMethod(*fso, "DeleteFile", path);
    EXPECT_FALSE(com::callMethod(*fso, "FileExists", path).toBool());
}

TEST_F(ScriptingActivation, TheEncoderIsNotImplemented) {
    const com::Ptr<com::Dispatchable> encoder = com::createObject(u"Scripting.Encoder");
    ASSERT_TRUE(encoder);
    try {
        com::callMethod(*encoder, "EncodeScriptFile", ".asp", "x", 0, "VBScript");
        // Reached only when the call raises nothing; the test then fails instead of passing
        // silently.
        FAIL();
    } catch (const com::Error& e) {
        EXPECT_EQ(e.hresult(), com::E_NOTIMPL);
    }
}

}  // namespace
}  // namespace scripting
