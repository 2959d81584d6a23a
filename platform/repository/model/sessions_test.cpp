// Project sessions: exclusive access and the session markers other processes see, logon
// refusals (also injected), and the end of an application (ForceToDie, CloseServer).
#include "com/dispatch.h"
#include "repository/model/application.h"
#include "repository/model/errors.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/testing/printers.h"

#include <QDir>
#include <QProcess>

#include <gmock/gmock.h>

namespace repository {
namespace {

using testing::errorOf;

class SessionsTest : public ::testing::TestWithParam<Engine> {
protected:
    // The session markers in the sample's folder (what a "*.usr" search finds).
    QStringList markers() const { return QDir(sample.folder()).entryList({QStringLiteral("*.usr")}, QDir::Files); }
    // The users the markers name ("<user>.<process>.usr").
    QStringList markerUsers() const {
        QStringList users;
        for (const QString& name : markers())
            users << name.section(u'.', 0, 0);
        return users;
    }

    testing::SampleModel sample{GetParam()};
};

TEST_P(SessionsTest, AnExclusiveOpenKeepsOtherSessionsOutUntilItCloses) {
    com::Ptr<Project> first = sample.open(QStringLiteral("admin"), QString(), 2);
    EXPECT_TRUE(first->isOpenedExclusive());
    EXPECT_EQ(markerUsers(), QStringList{QStringLiteral("admin")});
    EXPECT_EQ(errorOf([&] { sample.open(QStringLiteral("ann")); }), modelerr::OpenedExclusively);
    EXPECT_EQ(errorOf([&] { sample.open(QStringLiteral("ann"), QString(), 2); }), modelerr::OpenedExclusively);
    // The partner project in the same folder is another project: not held by the exclusive open.
    const com::Ptr<Project> partner = sample.openPartner();
    EXPECT_TRUE(partner);

    first->closeProject();
    EXPECT_FALSE(first->isOpenedExclusive());
    const com::Ptr<Project> second = sample.open(QStringLiteral("ann"));
    EXPECT_FALSE(second->isOpenedExclusive());
    EXPECT_EQ(markers().size(), 2);  // ann's session of the main project and admin's of the partner
}

TEST_P(SessionsTest, ExclusiveAccessIsGrantedOnlyWhileNoOtherSessionIsIn) {
    const com::Ptr<Project> first = sample.open();
    com::Ptr<Project> second = sample.open(QStringLiteral("ann"), QString(), 2);
    EXPECT_FALSE(second->isOpenedExclusive());  // asked for, not granted: the caller checks
    EXPECT_EQ(errorOf([&] { first->setExclusiveAccess(true); }), modelerr::ProjectLocked);
    EXPECT_FALSE(first->isOpenedExclusive());

    second = {};  // its last reference goes: the session ends
    com::callMethod(*first, u"SetExclusiveAccess", true);
    EXPECT_TRUE(com::getProperty(*first, u"IsOpenedExclusive").toBool());
    EXPECT_EQ(errorOf([&] { sample.open(QStringLiteral("ann")); }), modelerr::OpenedExclusively);
    first->setExclusiveAccess(false);
    EXPECT_TRUE(sample.open(QStringLiteral("ann")));
}

TEST_P(SessionsTest, RefusesLogonsAsTheCallersExpect) {
    sample.secureMainProject();
    sample.application()->setLogonRefusalDescription(QStringLiteral("Logon failed (text 795)"));
    // An account with a password is not opened with an empty one (nor a blank one).
    for (const QString& password : {QString(), QStringLiteral(" ")})
        EXPECT_EQ(errorOf([&] { sample.open(QStringLiteral("ann"), password); }), modelerr::LogonRefused);
    EXPECT_TRUE(markers().isEmpty());

    struct Case {
        int32_t number;
        QString description;
        QString expected;
    };
    for (const Case& c : {Case{modelerr::LogonRefused, {}, QStringLiteral("Logon failed (text 795)")},
                          Case{modelerr::UserInactive, QStringLiteral("inactive"), QStringLiteral("inactive")},
                          Case{modelerr::LogonExpired, QStringLiteral("expired"), QStringLiteral("expired")},
                          Case{modelerr::ApplicationGone, QStringLiteral("gone"), QStringLiteral("gone")}}) {
        sample.application()->faults().refuseLogons(c.number, c.description);
        try {
            sample.open(QStringLiteral("ann"), QStringLiteral("ann-pw"));
            ADD_FAILURE() << "no refusal " << std::hex << c.number;
        } catch (const com::Error& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_EQ(e.description(), c.expected);
        }
    }
    sample.application()->faults().allowLogons();
    EXPECT_TRUE(sample.open(QStringLiteral("ann"), QStringLiteral("ann-pw")));
}

TEST_P(SessionsTest, AnEndedApplicationClosesItsProjectsAndRefusesEveryCall) {
    for (const char16_t* end : {u"ForceToDie", u"CloseServer"}) {
        const com::Ptr<Application> application = com::makeObject<Application>();
        const com::Ptr<com::Dispatchable> errors = com::getProperty(*application, u"Errors").toObject();
        com::letProperty(*errors, u"ShowCallStack", com::Variant(true));
        EXPECT_TRUE(com::getProperty(*errors, u"ShowCallStack").toBool());
        const com::Ptr<Project> project =
            application->openProject(sample.mainPath(), 1, QStringLiteral("admin"), QString(), 2, 1);
        ASSERT_TRUE(project->isOpenedExclusive());

        com::callMethod(*application, end);
        EXPECT_FALSE(project->isProjectOpen());
        EXPECT_TRUE(markers().isEmpty());
        EXPECT_EQ(errorOf([&] { com::callMethod(*application, u"OpenProject", sample.mainPath(), 1); }),
                  modelerr::ApplicationGone);
        for (const char16_t* member : {u"Errors", u"Projects", u"ServerInformation", u"GUI"}) {
            EXPECT_EQ(errorOf([&] { com::getProperty(*application, member); }), modelerr::ApplicationGone)
                << QString::fromUtf16(member).toStdString();
        }
        EXPECT_EQ(errorOf([&] { com::callMethod(*application, end); }), 0);  // ending twice is harmless
    }
}

// A second process holding a session of the sample project (testing/sessionholder.cpp).
class SessionHolder {
public:
    SessionHolder(const QString& path, int32_t flags) {
        m_process.start(QStringLiteral(VL_SESSION_HOLDER_PATH),
                        {path, QStringLiteral("ann"), QString(), QString::number(flags)});
        if (m_process.waitForStarted(20000))
            while (!m_process.canReadLine() && m_process.waitForReadyRead(20000)) {
            }
        m_reply = QString::fromUtf8(m_process.readLine()).trimmed();
    }
    ~SessionHolder() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(20000);
        }
    }
    const QString& reply() const { return m_reply; }
    void end() {
        m_process.closeWriteChannel();
        m_process.waitForFinished(20000);
    }
    void kill() {
        m_process.kill();
        m_process.waitForFinished(20000);
    }

private:
    QProcess m_process;
    QString m_reply;
};

TEST_P(SessionsTest, SessionsOfAnotherProcessAreSeenAndADeadOnesMarkerIsCleared) {
    {
        SessionHolder shared(sample.mainPath(), 0);
        ASSERT_EQ(shared.reply(), QStringLiteral("open 0"));
        const com::Ptr<Project> mine = sample.open(QStringLiteral("admin"), QString(), 2);
        EXPECT_FALSE(mine->isOpenedExclusive());
        EXPECT_EQ(errorOf([&] { mine->setExclusiveAccess(true); }), modelerr::ProjectLocked);
        shared.end();  // the other session ends properly and takes its marker with it
        EXPECT_EQ(markers().size(), 1);
        mine->setExclusiveAccess(true);
        EXPECT_TRUE(mine->isOpenedExclusive());
        SessionHolder refused(sample.mainPath(), 0);
        EXPECT_EQ(refused.reply(), QStringLiteral("error 80040484"));
    }
    EXPECT_TRUE(markers().isEmpty());

    SessionHolder exclusive(sample.mainPath(), 2);
    ASSERT_EQ(exclusive.reply(), QStringLiteral("open 1"));
    EXPECT_EQ(markers().size(), 1);
    EXPECT_EQ(errorOf([&] { sample.open(); }), modelerr::OpenedExclusively);
    exclusive.kill();  // a killed session leaves its marker behind, unlocked
    EXPECT_EQ(markers().size(), 1);
    const com::Ptr<Project> after = sample.open(QStringLiteral("admin"), QString(), 2);
    EXPECT_TRUE(after->isOpenedExclusive());
    EXPECT_EQ(markerUsers(), QStringList{QStringLiteral("admin")});
}

INSTANTIATE_TEST_SUITE_P(, SessionsTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
