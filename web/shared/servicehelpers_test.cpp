/*
 * Tests the helpers that start outside objects, share the resource object of a thread, look up its
 * texts and test for files. The resource service is registered on demand and stays registered for
 * the tests that follow. The resource object and the instance count live per thread, so a test
 * that needs a known state sets it first.
 */
#include "shared/filetest.h"
#include "shared/instancecount.h"
#include "shared/resourceobject.h"
#include "shared/resourcetext.h"
#include "shared/startservice.h"

#include "com/callermistakes.h"
#include "com/activation.h"
#include "com/error.h"
#include "testing/regsvr.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kResourceProgId = QStringLiteral("vlresourceservices.resource");

// An empty result means the object was created, so callers check that the text is not empty before
// using it.
QString creationError(const QString& progId) {
    try {
        com::createObject(progId);
    } catch (const com::Error& e) {
        return e.description();
    }
    return {};
}

// Error number 0 stands for a start that succeeded, which then fails the callers' comparison with
// 1000.
com::Error startFailure(const QString& progId, const QString& server, const QString& fileName) {
    try {
        web::startService(progId, server, fileName);
    } catch (const com::Error& e) {
        return e;
    }
    return com::Error(0);
}

void registerResourceService() {
    // Registers at most once. The assertion leaves only this helper, so a calling test goes on
    // after a failure.
    if (!com::clsidFromProgId(kResourceProgId)) {
        ASSERT_EQ(testing_env::regsvr({QString::fromLocal8Bit(VL_RESOURCESERVICES_LIBRARY)}), 0);
    }
}

TEST(StartService, OneMessageNamingLibraryOrIdentifier)
{
    // The expected reason comes from a direct creation, so the test does not fix the wording of
    // the activation error.
    const QString reason = creationError("VlMissing.Thing");
    ASSERT_FALSE(reason.isEmpty());
    // The file name wins over the identifier, which is used only when the file name is empty. With
    // a server the fixed reason replaces the creation error.
    const struct { const char* server; const char* fileName; QString description; } cases[] = {
        {"", "VlMissing.dll", "Unable to start service VlMissing.dll.\r\n" + reason},
        {"", "", "Unable to start service VlMissing.Thing.\r\n" + reason},
        {"farhost", "VlMissing.dll", "Unable to start service VlMissing.dll on machine farhost.\r\n"
                                     "Objects are not created on other machines."},
    };
    for (const auto& c : cases) {
        const com::Error e = startFailure("VlMissing.Thing", QString::fromUtf8(c.server), QString::fromUtf8(c.fileName));
        EXPECT_EQ(e.number(), 1000);
        EXPECT_EQ(e.source(), "VlWebServices.modMain.startService");
        EXPECT_EQ(e.description(), c.description) << c.server << c.fileName;
    }
    EXPECT_EQ(web::serviceStartText("Id", "", "", ""), "Unable to start service Id.");
}

TEST(StartService, RegisteredServiceOnAnotherMachineIsNotCreated)
{
    registerResourceService();
    EXPECT_TRUE(web::startService(kResourceProgId, "", "VlResourceServices.dll"));
    // The same identifier was created just above, so the server name alone causes this failure.
    EXPECT_EQ(startFailure(kResourceProgId, "otherhost", "").number(), 1000);
}

TEST(ResourceText, WithoutResourceServiceTheInternalErrorText)
{
    // With the service registered, the lookup would start a real object and the internal error
    // text could not appear.
    if (com::clsidFromProgId(kResourceProgId))
        GTEST_SKIP() << "the resource service was registered by an earlier test of this process";
    // Drops an object left on this thread, so that the lookup has to try a start.
    web::setResourceObject({});
    EXPECT_EQ(web::getResourceString(10013), "Internal error: Resource services object not created.");
}

TEST(ResourceText, TextsOfTheWebComponentsLibrary)
{
    registerResourceService();
    EXPECT_EQ(web::getResourceString(10013), "The web session has no repository application.");
    EXPECT_EQ(web::getResourceString(10015, {"/srv/CATALOG.TXT", "web01"}),
              "The project catalogue /srv/CATALOG.TXT cannot be found on web01.");
    // The resource service refuses an unknown id with a negative number: no text.
    com::ProbingScope probing(QStringLiteral("9"), com::ProbingScope::Excused::AnyMistake);
    EXPECT_EQ(web::getResourceString(9), "");
    EXPECT_EQ(probing.excused(), 1);
}

TEST(ResourceText, UninitialisedObjectReplaced)
{
    registerResourceService();
    // Created without LoadResources, so it reports itself uninitialised and resourceObject has to
    // replace it.
    const com::LateBound unloaded(com::createObject(kResourceProgId));
    web::setResourceObject(unloaded);
    const com::LateBound used = web::resourceObject();
    EXPECT_FALSE(used == unloaded);
    EXPECT_TRUE(used.get("IsInitialized").toBool());
}

TEST(InstanceCount, LastSessionObjectReleasesTheResourceObject)
{
    registerResourceService();
    web::registerInstance();
    web::registerInstance();
    const com::LateBound first = web::resourceObject();
    // The count falls from 2 to 1, so the shared object stays. The second call finds 1 and
    // releases it.
    web::unregisterInstance();
    EXPECT_TRUE(web::resourceObject() == first);
    web::unregisterInstance();
    EXPECT_EQ(web::instanceCount(), 0);
    const com::LateBound next = web::resourceObject();
    // The variable first still refers to the old object, so the new one cannot be mistaken for it.
    EXPECT_FALSE(next == first);
    EXPECT_TRUE(next.get("IsInitialized").toBool());
}

TEST(FileTest, OnlyNormalFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"plain.vls", ".hidden.vls"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.vls"));
    // The result is the bare file name, not a flag. A hidden file, a folder, a missing file and an
    // empty path all give the empty text.
    const struct { QString path; const char* found; } cases[] = {
        {dir.filePath("plain.vls"), "plain.vls"},
        {dir.filePath(".hidden.vls"), ""},
        {dir.filePath("folder.vls"), ""},
        {dir.filePath("missing.vls"), ""},
        {QString(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(web::fileExists(c.path), c.found) << c.path.toStdString();
}

}  // namespace
