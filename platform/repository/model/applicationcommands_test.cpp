// Application::Command for trusted callers and the project locks of LockProject / UnlockProject,
// the second holder a real process.
#include "com/activation.h"
#include "com/dispatch.h"
#include "com/safearray.h"
#include "repository/model/application.h"
#include "repository/model/desktopapplication.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/model/testing/sessionholderprocess.h"
#include "repository/model/trustedcallers.h"
#include "repository/testing/printers.h"
#include "win/localesettings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gmock/gmock.h>

namespace repository {
namespace {

using testing::errorOf;

// Drives Command, LockProject and UnlockProject, mostly by name through dispatch as an outside
// tool would call them, on both engines. The Command tests first write a settings file at the
// default path of TrustedCallers, then check who gets in, as which user and with what access. The
// lock tests set two holders against each other, either a second process or a second Application,
// and check that a refusal lasts until the lock is given back. Failures that are hard to bring
// about are injected through the application's fault switches.
const QString kKey = QStringLiteral("{3F2A9C1E-5B7D-4E60-8A1B-C2D3E4F5A6B7}");

class ApplicationCommandsTest : public ::testing::TestWithParam<Engine> {
protected:
    // The settings file lies outside the fixture and survives a test. Left in place, it would
    // admit callers in a test that expects nobody to be trusted.
    ApplicationCommandsTest() { QFile::remove(TrustedCallers::defaultPath()); }

    // Owner-only access is the default because settings that others may read are refused. The
    // permissions are set after closing, since creating the file does not fix them. A failed
    // ASSERT leaves only this helper, not the test that called it.
    void writeCallers(const QString& text, QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner) {
        const QString path = TrustedCallers::defaultPath();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        file.close();
        ASSERT_TRUE(QFile::setPermissions(path, permissions));
    }
    // Sends the full four-element array, with mode 1 for read-write. A caller that is not admitted
    // comes back as an empty pointer; errors pass through as exceptions.
    com::Ptr<Project> command(const QString& key, const QString& caller, int32_t mode = 1) {
        const com::SafeArray args = com::SafeArray::fromList({com::Variant(key), com::Variant(sample.mainPath()),
                                                            com::Variant(caller), com::Variant(mode)});
        return com::callMethod(*sample.application(), u"Command", QString(), args, QString()).toObject().query<Project>();
    }

    testing::SampleModel sample{GetParam()};
};

TEST_P(ApplicationCommandsTest, CommandOpensForATrustedCallerOnly) {
    sample.secureMainProject();
    EXPECT_FALSE(command(kKey, QStringLiteral("Rev Notification")));  // no settings: nobody is trusted
    // The second section has the right key but no user, for the last refused case below.
    writeCallers(QStringLiteral("[Rev Notification]\nKey=%1\nUser=bob\n\n[Other]\nKey=%1\n").arg(kKey));

    // The key is sent in lower case and still matches. The project is secured and no password is
    // given, so the user comes from the settings entry alone.
    const com::Ptr<Project> opened = command(kKey.toLower(), QStringLiteral("Rev Notification"));
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->sessionUser().loginName, QStringLiteral("bob"));
    EXPECT_FALSE(opened->isOpenedReadOnly());
    EXPECT_TRUE(command(kKey, QStringLiteral("Rev Notification"), 0)->isOpenedReadOnly());

    struct Refused {
        QString key;
        QString caller;
    };
    // The first key differs from the right one only in its last digit, 8 instead of 7. All these
    // cases must give Nothing rather than an error, so an exception here would fail the test.
    for (const Refused& r : {Refused{QStringLiteral("{3F2A9C1E-5B7D-4E60-8A1B-C2D3E4F5A6B8}"), QStringLiteral("Rev Notification")},
                             Refused{QString(), QStringLiteral("Rev Notification")},
                             Refused{kKey, QStringLiteral("Someone Else")},
                             Refused{kKey, QString()},
                             Refused{kKey, QStringLiteral("Other")}})  // an entry without a user
        EXPECT_FALSE(command(r.key, r.caller)) << r.key.toStdString() << " " << r.caller.toStdString();

    // A plain text in place of the array is a malformed call, not a refused caller, and therefore
    // raises an error.
    EXPECT_EQ(errorOf([&] { com::callMethod(*sample.application(), u"Command", QString(), kKey, QString()); }),
              com::kErrInvalidProcedureCall);
}

// The notification run's calls on a project that Command opened, all by name.
TEST_P(ApplicationCommandsTest, ACommandOpenedProjectServesTheNotificationRun) {
    // The date in the criteria below is written in United States order, so this locale has to stay
    // in force until the test ends.
    const win::ScopedLocale locale{win::LocaleSettings::unitedStates()};
    writeCallers(QStringLiteral("[Rev Notification]\nKey=%1\nUser=admin\n").arg(kKey));
    const com::Ptr<Project> project = command(kKey, QStringLiteral("Rev Notification"));
    ASSERT_TRUE(project);
    const com::Ptr<Requirement> changed = project->getRequirement(sample.main().requirements.value(QStringLiteral("SR50")), 1);
    changed->setName(QStringLiteral("Changed for the mail"));
    changed->save();

    // One day back puts the save made just above after this moment, so the changed requirement
    // meets the criteria.
    const QString since = QDateTime::currentDateTime().addDays(-1).toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
    const QString criteria = QStringLiteral("Requirement.Criteria(\"-17\" > \"%1\")").arg(since);
    const com::Ptr<com::Dispatchable> cursor = com::callMethod(*project, u"GetRequirements", criteria, 4, 61, 0, 1000, 2).toObject();
    ASSERT_TRUE(cursor);
    QStringList tags;
    // MoveLast in the body followed by MoveNext here steps past the end, so the body runs at most
    // once however many requirements match. The list of tags therefore holds just the first match,
    // which must be SR50.
    for (com::callMethod(*cursor, u"MoveFirst"); !com::getProperty(*cursor, u"IsEOF").toBool(); com::callMethod(*cursor, u"MoveNext")) {
        const com::Ptr<com::Dispatchable> r = com::callMethod(*cursor, u"GetCurrentRequirement").toObject();
        tags << com::getProperty(*r, u"Tag", 2).toString();
        // Item 1 by position is the newest revision, so its version number must equal the
        // requirement's own.
        const com::Ptr<com::Dispatchable> newest =
            com::getProperty(*com::getProperty(*r, u"Revisions").toObject(), u"Item", 1, 2).toObject();
        EXPECT_EQ(com::getProperty(*newest, u"VersionNumber").toString(), com::getProperty(*r, u"VersionNumber").toString());
        com::callMethod(*cursor, u"MoveLast");  // the walk ends after this one
    }
    EXPECT_EQ(tags, QStringList{QStringLiteral("SR50")});

    // The user is stored as "ann"; asking for "ANN" shows that the lookup ignores case.
    const com::Ptr<com::Dispatchable> ann = com::getProperty(*com::getProperty(*project, u"Users").toObject(), u"Item", QStringLiteral("ANN"), 2).toObject();
    EXPECT_EQ(com::getProperty(*ann, u"Name").toString(), QStringLiteral("ann"));
    const com::Ptr<com::Dispatchable> type = com::getProperty(*project, u"ReqType", QStringLiteral("SR"), 4).toObject();
    EXPECT_EQ(com::getProperty(*com::getProperty(*type, u"Attr", QStringLiteral("Owner"), 4).toObject(), u"Label").toString(),
              QStringLiteral("Owner"));
    const com::Ptr<com::Dispatchable> traces = com::getProperty(*changed, u"TracesTo").toObject();
    int walked = 0;
    for (com::callMethod(*traces, u"MoveFirst"); !com::getProperty(*traces, u"IsEOF").toBool(); com::callMethod(*traces, u"MoveNext"), ++walked) {
        const com::Ptr<com::Dispatchable> trace = com::callMethod(*traces, u"GetCurrentRelationship").toObject();
        EXPECT_EQ(com::getProperty(*com::getProperty(*trace, u"SourceRequirement", 0).toObject(), u"Key").toLong(), changed->key());
        EXPECT_TRUE(com::getProperty(*trace, u"DestinationRequirement", 0).toObject());
    }
    // The number of steps must agree with Count, so a cursor that stops early or runs on too long
    // is noticed.
    EXPECT_EQ(walked, com::getProperty(*traces, u"Count").toLong());
}

TEST_P(ApplicationCommandsTest, SettingsOthersMayReadAdmitNobodyAndTheKeyIsNeverShown) {
    // The entry is a complete one with key and user; what makes it unusable is the read right of
    // the group.
    writeCallers(QStringLiteral("[Rev Notification]\nKey=%1\nUser=bob\n").arg(kKey),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    try {
        command(kKey, QStringLiteral("Rev Notification"));
        // Without this line a call that does not throw would let the test pass.
        ADD_FAILURE() << "opened";
    } catch (const com::Error& e) {
        EXPECT_EQ(e.number(), modelerr::LogonRefused);
        EXPECT_THAT(e.description().toStdString(), ::testing::HasSubstr("other users"));
        // Case is ignored because a key in lower case is accepted too, so showing it in that form
        // would give away just as much.
        EXPECT_FALSE(e.description().contains(kKey, Qt::CaseInsensitive));
    }
}

TEST_P(ApplicationCommandsTest, ASecondHolderIsRefusedUntilTheFirstUnlocks) {
    const com::Ptr<Project> mine = sample.open();
    testing::SessionHolderProcess other(QStringLiteral(VL_SESSION_HOLDER_PATH), sample.mainPath(), 0);
    // Waiting for this reply makes sure the other process has the project open before any lock is
    // tried.
    ASSERT_EQ(other.reply(), QStringLiteral("open 0"));

    ASSERT_EQ(other.send(QStringLiteral("lock")), QStringLiteral("locked"));
    // The refusal comes from a lock held in another process, so locks reach beyond the application
    // that took them.
    EXPECT_EQ(errorOf([&] { com::callMethod(*sample.application(), u"LockProject", mine, 5); }), modelerr::ProjectLocked);
    EXPECT_EQ(other.send(QStringLiteral("lock")), QStringLiteral("locked"));  // its own lock again
    ASSERT_EQ(other.send(QStringLiteral("unlock")), QStringLiteral("unlocked"));

    // The lock is taken by GUID and asked for again by object; both ways of naming the project
    // must give the same id.
    const QString id = com::callMethod(*sample.application(), u"LockProject", mine->guid(), 3).toString();
    EXPECT_EQ(sample.application()->lockProject(com::Variant(mine), 5), id);  // one lock per holder
    EXPECT_EQ(other.send(QStringLiteral("lock")), QStringLiteral("error 80040482"));
    sample.application()->unlockProject(QStringLiteral("{00000000-0000-0000-0000-000000000000}"), com::Variant(mine), 5);
    EXPECT_EQ(other.send(QStringLiteral("lock")), QStringLiteral("error 80040482"));  // an unknown id does nothing
    // One unlock is enough although LockProject was called twice, so repeated locking by the same
    // holder is not counted.
    com::callMethod(*sample.application(), u"UnlockProject", id, mine, 5);
    EXPECT_EQ(other.send(QStringLiteral("lock")), QStringLiteral("locked"));

    other.kill();  // a holder that dies gives its lock back
    EXPECT_FALSE(sample.application()->lockProject(com::Variant(mine), 5).isEmpty());
}

TEST_P(ApplicationCommandsTest, ClosingTheProjectGivesItsLockBackAndLockErrorsAreInjectable) {
    com::Ptr<Project> first = sample.open();
    sample.application()->lockProject(com::Variant(first), 5);
    // A second Application in the same process is a holder of its own: locks belong to the
    // application, not to the process.
    const com::Ptr<Application> otherApplication = com::makeObject<Application>();
    const com::Ptr<Project> second = otherApplication->openProject(sample.mainPath(), 1, QStringLiteral("ann"), QString(), 0, 2);
    EXPECT_EQ(errorOf([&] { otherApplication->lockProject(com::Variant(second), 5); }), modelerr::ProjectLocked);
    // UnlockProject is not called; closing the project alone must free the lock for the other
    // application.
    first->closeProject();
    EXPECT_FALSE(otherApplication->lockProject(com::Variant(second), 5).isEmpty());

    // The second application already holds the lock here, and still gets the injected number,
    // because lockProject looks at the fault before it asks for the lock. The cast is needed since
    // 0x80042CFC does not fit a signed 32-bit literal and would give the list mixed types.
    for (const int32_t number : {-1024, modelerr::OpenedExclusively, int32_t(0x80042CFC)}) {
        otherApplication->faults().refuseLocks(number);
        EXPECT_EQ(errorOf([&] { otherApplication->lockProject(com::Variant(second), 5); }), number);
    }
    otherApplication->faults().allowLocks();
    // Kind 4 is neither a GUID (3) nor an object (5), so the call fails while the project is being
    // resolved.
    EXPECT_EQ(errorOf([&] { otherApplication->lockProject(com::Variant(second), 4); }), com::kErrInvalidProcedureCall);
}

// The schedule wizard's way in: it takes over the desktop's project, locks it, switches the
// trace entries on and has the desktop show the changed requirements; its open and lock
// failures are injected.
TEST_P(ApplicationCommandsTest, TheScheduleWizardTakesOverTheDesktopsProject) {
    const com::Ptr<Project> project = sample.open();
    const com::Ptr<DesktopApplication> desktop = project->desktopApplication();
    // With no path given, this attaches to the running desktop object instead of making a new one.
    const com::Ptr<com::Dispatchable> running = com::getObject(std::nullopt, u"Veltra40.GUIApp");
    const com::Ptr<com::Dispatchable> current = com::getProperty(*running, u"CurrentProject").toObject();
    // The application is reached through the project, so the lock is taken by the one that has the
    // project open.
    const com::Ptr<com::Dispatchable> application = com::getProperty(*current, u"Application").toObject();
    const QString id = com::callMethod(*application, u"LockProject", current, 5).toString();
    EXPECT_FALSE(id.isEmpty());
    com::letProperty(*current, u"LogRelationshipRevisions", true);
    // Set by name through the desktop's current project and read from the test's own pointer,
    // which shows that both are the same project.
    EXPECT_TRUE(project->logRelationshipRevisions());
    EXPECT_FALSE(com::getProperty(*current, u"IsOpenedExclusive").toBool());
    com::callMethod(*running, u"RefreshRequirements");
    // The desktop keeps a list of the calls it receives, and the newest entry proves that the
    // request arrived.
    EXPECT_EQ(desktop->calls().last(), QStringLiteral("RefreshRequirements()"));
    com::callMethod(*application, u"UnlockProject", id, current, 5);
    com::callMethod(*application, u"CloseProject", current, 5);
    EXPECT_FALSE(project->isProjectOpen());

    for (const int32_t number : {-1024, modelerr::ProjectLocked, modelerr::OpenedExclusively, int32_t(0x80042CFC), int32_t(0x800407F8),
                                 int32_t(0x80040481), int32_t(0x8004040A)}) {
        // Each round replaces the refusal set before it, and the number must reach the caller of
        // open unchanged.
        sample.application()->faults().refuseLogons(number, QStringLiteral("injected"));
        EXPECT_EQ(errorOf([&] { sample.open(); }), number);
    }
}

INSTANTIATE_TEST_SUITE_P(, ApplicationCommandsTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
