// The small components by ProgID and class id: templates of the configured folder, the
// product's version, the timer object and the running-object-table service.
#include "testing/regsvr.h"
#include "com/activation.h"
#include "com/callermistakes.h"
#include "com/dispatch.h"
#include "com/error.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/generalservices/faultplan.h"
#include "repository/smallcomponents/classids.h"
#include "win/registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace repository {
namespace {

using testing::errorOf;

// Registers the component libraries once for the whole suite, because the tests create their
// objects through activation, by ProgID or class id, and not by constructing the C++ classes.
class SmallComponentsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Each library gets a regsvr run of its own, so a failure message names the library
        // concerned.
        for (const QString& library : QStringLiteral(VL_COMPONENTS).split(u','))
            ASSERT_EQ(testing_env::regsvr({library}), 0) << library.toStdString();
    }
};

TEST_F(SmallComponentsTest, TemplatesOfTheConfiguredFolder) {
    QTemporaryDir dir;
    // Only the path is formed here. The folder itself must not exist yet, since the first Refresh
    // checks that a missing folder counts as empty.
    const QString folder = dir.path() + QStringLiteral("/templates");
    // Must be set before TemplateList is first read: the manager gives its list the folder
    // configured at that moment and keeps that list.
    win::writeString(win::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Sefton\\Veltra\\4.0\\Templates"),
                     QStringLiteral("Folder"), folder);
    const QString project = dir.path() + QStringLiteral("/Fuel.vls");
    QFile file(project);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Project]\r\nName=Fuel\r\n");
    file.close();

    const com::Ptr<com::Dispatchable> manager = com::createObject(com::Guid::literal("{2EFAD9A5-B66B-4499-8AEF-9ED7C44420BC}"));
    const com::Ptr<com::Dispatchable> list = com::getProperty(*manager, "TemplateList").toObject();
    com::callMethod(*list, "Refresh");
    EXPECT_EQ(com::getProperty(*list, "Count").toLong(), 0) << "a folder not made yet is empty";

    // Created out of alphabetical order on purpose, so that finding Automotive at position 1 and
    // Safety at position 3 proves the sorting.
    for (const char* name : {"Safety", "Automotive", "Railway"})
        com::callMethod(*manager, "CreateTemplate", QString::fromLatin1(name), QStringLiteral("from Fuel"), project,
                        QStringLiteral("ann"), QString(), false, false);
    // The list is a snapshot and still holds nothing until it is refreshed.
    com::callMethod(*list, "Refresh");
    ASSERT_EQ(com::getProperty(*list, "Count").toLong(), 3);
    EXPECT_EQ(com::getProperty(*com::getProperty(*list, "Item", 1).toObject(), "Name").toString(), QStringLiteral("Automotive"));
    EXPECT_EQ(com::getProperty(*com::getProperty(*list, "Item", 3).toObject(), "Name").toString(), QStringLiteral("Safety"));
    // With three templates, position 4 is the first one past the end.
    EXPECT_EQ(errorOf([&] { com::getProperty(*list, "Item", 4); }), 9);

    struct Case {
        QString name;
        QString source;
        bool replace;
        int error;
    };
    // In turn: an existing name without replace, the same name with replace, a name holding a
    // separator, a name that is empty once trimmed, and a source that does not exist.
    for (const Case& c : {Case{QStringLiteral("Safety"), project, false, 58}, Case{QStringLiteral("Safety"), project, true, 0},
                          Case{QStringLiteral("../escape"), project, false, 5}, Case{QStringLiteral("  "), project, false, 5},
                          Case{QStringLiteral("New"), dir.path() + QStringLiteral("/none.vls"), false, int32_t(0x80042CFC)}}) {
        EXPECT_EQ(errorOf([&] {
                      com::callMethod(*manager, "CreateTemplate", c.name, QString(), c.source, QString(), QString(), c.replace, false);
                  }),
                  c.error)
            << c.name.toStdString();
    }
    // Still three files: replacing Safety overwrote its file, and the refused calls wrote none.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3);
    // Had "../escape" been accepted, its file would have landed here, one level above the template
    // folder.
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/escape.vlt")));
}

TEST_F(SmallComponentsTest, ProductVersionTimerAndRunningObjects) {
    const com::Ptr<com::Dispatchable> version = com::createObject(QStringLiteral("KordanPkgInfoCom.PkgVersion"));
    com::callMethod(*version, "ForProduct", QStringLiteral("com.kordan.sefton.veltra"));
    EXPECT_EQ(com::callMethod(*version, "GetVersion").toString(), QStringLiteral(VL_BUILD_VERSION));
    com::callMethod(*version, "ForProduct", QStringLiteral("com.other.product"));
    EXPECT_EQ(com::callMethod(*version, "GetVersion").toString(), QString());

    const com::Ptr<com::Dispatchable> timer = com::createObject(QStringLiteral("VlTimer.Timer"));
    ASSERT_TRUE(timer);
    {
        // The timer offers no Start member, so the call raises 438. The scope names that member,
        // and its count shows that the one failed call was excused as a probe.
        com::ProbingScope probing(QStringLiteral("Start"));
        EXPECT_EQ(errorOf([&] { com::callMethod(*timer, "Start"); }), 438);
        EXPECT_EQ(probing.excused(), 1);
    }

    // A second timer serves merely as an object to register; nothing of its own is called.
    const com::Ptr<com::Dispatchable> controller = com::createObject(QStringLiteral("VlTimer.Timer"));
    com::Variant registration;
    {
        // The factory is released at the end of this block, so the lookups below go through
        // another instance and show that the registration does not depend on its maker.
        const com::Ptr<com::Dispatchable> factory = com::createObject(QStringLiteral("VlObjectFactory.ObjectFactory"));
        registration = com::callMethod(*factory, "Register", com::Variant(controller), QStringLiteral("VlMorvaneAddin.AddinController"));
    }
    const com::Ptr<com::Dispatchable> other = com::createObject(QStringLiteral("VlObjectFactory.ObjectFactory"));
    // Looked up in lower case to show that names match regardless of case. Comparing pointers
    // proves that the very object registered comes back.
    EXPECT_EQ(com::callMethod(*other, "GetRunningObject", QStringLiteral("vlmorvaneaddin.addincontroller")).toObject().get(),
              controller.get());
    EXPECT_TRUE(com::callMethod(*other, "GetRunningObject", QStringLiteral("Veltra40.GUIApp")).isNothing());
    com::callMethod(*other, "Revoke", registration.toLong());
    EXPECT_TRUE(com::callMethod(*other, "GetRunningObject", QStringLiteral("VlMorvaneAddin.AddinController")).isNothing());
    // The number was withdrawn just above, so using it again must raise an error.
    EXPECT_NE(errorOf([&] { com::callMethod(*other, "Revoke", registration.toLong()); }), 0);
}

TEST_F(SmallComponentsTest, TheFaultPlanRefusesCreation) {
    ScopedFaultPlan plan;
    // The refusal applies to this ProgID alone, which the timer's creation below confirms.
    plan->refuseCreation(QStringLiteral("VlObjectFactory.ObjectFactory"));
    EXPECT_EQ(errorOf([] { com::createObject(QStringLiteral("VlObjectFactory.ObjectFactory")); }), 429);
    EXPECT_TRUE(com::createObject(QStringLiteral("VlTimer.Timer")));
}

}  // namespace
}  // namespace repository
