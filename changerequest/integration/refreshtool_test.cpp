// The batch refresh end to end on the sample project and the tracker stand-in, both engines: the
// stops (not associated, project not opened), the three passes with their log lines in order, a
// clear-text stored password; the single refreshes.
#include "connector.h"
#include "integration.h"
#include "linksfixture_test.h"
#include "refreshtool.h"

#include "componentsecurity.h"
#include "testing/keyinstallation.h"

#include "testing/testmodule.h"

#include "dovrel/dovrelentity.h"
#include "dovrel/dovrelhooks.h"
#include "dovrel/trackerschema.h"
#include "repository/model/attrvalue.h"
#include "repository/model/requirement.h"
#include "repository/testing/testdatabases.h"

#include "com/activation.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace plexorintegration {
namespace {

using dovrel::testing::commitRecord;
using dovrel::testing::fieldText;
using repository::Engine;
using testing::kAdminName;
using testing::text;
namespace trackerschema = dovrel::trackerschema;

class RefreshToolOnTheSample : public testing::LinksOnTheSample {
protected:
    void SetUp() override {
        LinksOnTheSample::SetUp();
        tool = connector->getUniqueInstance()->getRefreshTool().query<RefreshTool>();
        logFile = folder.filePath(QStringLiteral("refresh.log"));
    }
    // The requirement linked to the defect and committed, from the change-request side.
    void link(const char* tag, const QString& id) {
        const com::Ptr<com::Dispatchable> storage = com::createObject(u"PlexorLinkStorage.DVLinkStorage");
        com::setProperty(*storage, u"DovrelOleServerSession", session);
        com::Variant value(linkValue(tag));
        ASSERT_TRUE(com::callMethod(*storage, u"CreateLink", com::Variant::byRef(value), id, trackerschema::kDefect,
                                    QStringLiteral("Requirements_List"), QStringLiteral("RepoProject"),
                                    QStringLiteral("Modify"), kAdminName, adminFile)
                        .toBool());
        ASSERT_TRUE(com::callMethod(*storage, u"Commit", com::Variant()).toBool());
    }
    // The log's texts without their date and time.
    QStringList logLines() const {
        QFile file(logFile);
        QStringList lines;
        if (!file.open(QIODevice::ReadOnly))
            return lines;
        static const QRegularExpression stamp(QStringLiteral("^\\S+ \\S+( [AP]M)? "));
        for (QString line : QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            lines << line.remove(stamp);
        return lines;
    }
    void run(const QString& path, const QString& user = QStringLiteral("admin"), const QString& password = QString()) {
        EXPECT_TRUE(tool->refreshAllYLRequirements(com::Variant(session), path, user, password, logFile).isEmpty());
    }

    com::Ptr<Connector> connector = com::makeObject<Connector>();
    com::Ptr<RefreshTool> tool;
    QString logFile;
};

TEST_P(RefreshToolOnTheSample, TheThreePassesAndTheirLogLinesInOrder) {
    link("FEAT1", ids[0]);
    // A proxy whose requirement is gone, and a linked requirement without a proxy reference.
    const QString goneGuid = QStringLiteral("{0BADF00D-0000-4000-8000-000000000001}");
    const QString goneKey =
        fieldText(*commitRecord(*session, trackerschema::kRequirement, {{"Req_GUID", goneGuid}, {"Req_AdminProject", kAdminName}}),
                  QStringLiteral("dbid"));
    const auto stale = requirement("FEAT2");
    stale->attrValue(QStringLiteral("Defect"), 4)->setText(ids[1]);
    stale->save();
    const QString staleProxy = proxyKey("FEAT2");  // its proxy exists, its reference is empty

    run(sample.mainPath());
    EXPECT_EQ(logLines(), QStringList({text(22046).arg(goneGuid), text(22047).arg(goneGuid)}));
    EXPECT_EQ(dovrel::testing::errorNumberOf([&] { session->getEntity(trackerschema::kRequirement, goneKey); }), 18028);
    // Pass 1 wrote FEAT1's proxy reference, pass 3 gave the linked FEAT2 its proxy.
    const auto reference = [&](const char* tag) {
        return sample.open()->getRequirement(sample.main().requirements.value(QString::fromLatin1(tag)), 1)
            ->attrValue(text(22308), 4)->text();
    };
    EXPECT_EQ(reference("FEAT1"), proxyKey("FEAT1"));
    EXPECT_EQ(reference("FEAT2"), staleProxy);
    EXPECT_EQ(session->getSessionVariable(QStringLiteral("DVI_Integration")).toString(), QString());
}

// The repair reaches every linked requirement of the project without a reference, whatever
// order their values were stored in; each gets the reference of its own proxy.
TEST_P(RefreshToolOnTheSample, TheRepairReachesEveryLinkedRequirementWithoutAReference) {
    std::vector<std::pair<int32_t, QString>> proxies;  // requirement key, its proxy's dbid
    for (const char* tag : {"FEAT3", "FEAT2"}) {  // values stored in the opposite order of the keys
        const auto linked = requirement(tag);
        linked->attrValue(QStringLiteral("Defect"), 4)->setText(ids[0]);
        linked->save();
        proxies.emplace_back(linked->key(), proxyKey(tag));
    }

    run(sample.mainPath());
    EXPECT_EQ(logLines(), QStringList());
    for (const auto& [key, proxy] : proxies)
        EXPECT_EQ(sample.open()->getRequirement(key, 1)->attrValue(text(22308), 4)->text(), proxy) << key;
}

// A later run refreshes what changed on either side since the one before, and nothing else.
TEST_P(RefreshToolOnTheSample, ALaterRunRefreshesWhatChangedOnEitherSide) {
    link("FEAT1", ids[0]);
    link("FEAT2", ids[1]);
    link("FEAT3", ids[2]);
    run(sample.mainPath());
    const auto fresh = [&](const char* tag) {
        return sample.open()->getRequirement(sample.main().requirements.value(QString::fromLatin1(tag)), 1);
    };
    const auto proxyField = [&](const char* tag, const char* field) {
        return fieldText(*session->getEntity(trackerschema::kRequirement, proxyKey(tag)), QString::fromLatin1(field));
    };
    ASSERT_EQ(fresh("FEAT1")->attrValue(text(22308), 4)->text(), proxyKey("FEAT1"));

    // The tracker side: FEAT1's proxy lists a second defect. The repository side: FEAT2 renamed.
    const auto proxy = session->getEntity(trackerschema::kRequirement, proxyKey("FEAT1"));
    session->editEntity(proxy, QStringLiteral("Modify"));
    ASSERT_EQ(proxy->setFieldValue(QStringLiteral("Defects_List"), com::Variant(ids[0] + u'\n' + ids[2])), QString());
    proxy->commit();
    const auto renamed = fresh("FEAT2");
    renamed->setName(QStringLiteral("Renamed in the repository"));
    renamed->save();
    const QString untouchedVersion = proxyField("FEAT3", "Req_Version");
    const QString untouchedName = fresh("FEAT3")->name();

    QFile::remove(logFile);
    run(sample.mainPath());
    EXPECT_EQ(logLines(), QStringList());
    EXPECT_EQ(fresh("FEAT1")->attrValue(QStringLiteral("Defect"), 4)->text(), ids[0] + u',' + ids[2]);
    EXPECT_EQ(proxyField("FEAT2", "Name"), QStringLiteral("Renamed in the repository"));
    EXPECT_EQ(proxyField("FEAT2", "Req_Version"), fresh("FEAT2")->versionNumber());
    EXPECT_EQ(proxyField("FEAT3", "Req_Version"), untouchedVersion);
    EXPECT_EQ(fresh("FEAT3")->name(), untouchedName);
    for (const char* tag : {"FEAT1", "FEAT2", "FEAT3"})
        EXPECT_EQ(fresh(tag)->attrValue(text(22308), 4)->text(), proxyKey(tag)) << tag;
}

// Rows are told apart a chunk at a time. A proxy in a later chunk that changes after the rows
// were read, here set off by the run's own write of an earlier proxy (a tracker hook), is
// refreshed in the same run.
TEST_P(RefreshToolOnTheSample, AProxyChangedWhileThePassRunsIsRefreshedInItsChunk) {
    link("FEAT1", ids[0]);
    for (int i = 0; i < 500; ++i)  // rows without a GUID, left alone: FEAT2's proxy comes in the next chunk
        commitRecord(*session, trackerschema::kRequirement, {{"Req_AdminProject", kAdminName}});
    link("FEAT2", ids[1]);
    run(sample.mainPath());
    const QString first = proxyKey("FEAT1");
    const QString later = proxyKey("FEAT2");
    ASSERT_LT(first.toLongLong(), later.toLongLong());

    const auto renamed = requirement("FEAT1");  // a new version: FEAT1's proxy is written
    renamed->setName(QStringLiteral("Renamed in the repository"));
    renamed->save();
    int changes = 0;
    const int hook = dovrel::DovrelHooks::add(trackerschema::kRequirement, dovrel::HookEvent::Commit,
                                              [&](dovrel::DovrelSession&, dovrel::DovrelEntity& record) {
        if (changes > 0 || fieldText(record, QStringLiteral("dbid")) != first)
            return;
        ++changes;
        const auto other = tracker.logon(QStringLiteral("bob"));
        const auto proxy = other->getEntity(trackerschema::kRequirement, later);
        other->editEntity(proxy, QStringLiteral("Modify"));
        ASSERT_EQ(proxy->setFieldValue(QStringLiteral("Defects_List"), com::Variant(ids[1] + u'\n' + ids[2])), QString());
        proxy->commit();
    });
    const auto removeHook = qScopeGuard([&] { dovrel::DovrelHooks::remove(hook); });
    QFile::remove(logFile);
    run(sample.mainPath());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(logLines(), QStringList());
    EXPECT_EQ(sample.open()->getRequirement(sample.main().requirements.value(QStringLiteral("FEAT2")), 1)
                  ->attrValue(QStringLiteral("Defect"), 4)->text(),
              ids[1] + u',' + ids[2]);
}

TEST_P(RefreshToolOnTheSample, StopsAreOneLogLineEach) {
    run(folder.filePath(QStringLiteral("nowhere.vls")));
    // One line each: the project that did not open and, beside it, why.
    const QString nowhere = folder.filePath(QStringLiteral("nowhere.vls"));
    const QStringList missing = logLines();
    ASSERT_EQ(missing.size(), 1) << missing.join(u'\n').toStdString();
    EXPECT_TRUE(missing.front().startsWith(QStringLiteral("The repository project %1 could not be opened. The project %1 cannot be opened: ").arg(nowhere)))
        << missing.front().toStdString();
    EXPECT_TRUE(missing.front().endsWith(QStringLiteral("the project file does not exist."))) << missing.front().toStdString();
    QFile::remove(logFile);

    sample.secureMainProject();
    run(sample.mainPath(), QStringLiteral("admin"), QStringLiteral("wrong"));
    const QStringList wrong = logLines();
    ASSERT_FALSE(wrong.isEmpty());
    EXPECT_EQ(wrong.last(), QStringLiteral("The repository project %1 could not be opened. The user name or password is not valid for "
                                           "this project.").arg(sample.mainPath()));
    QFile::remove(logFile);

    // With the key texts installed, a clear-text stored password works, with a warning that
    // names only the project.
    const common::testing::KeyInstallation keys;
    run(sample.mainPath(), QStringLiteral("admin"), QStringLiteral("admin-pw"));
    const QStringList clear = logLines();
    ASSERT_FALSE(clear.isEmpty());
    EXPECT_EQ(clear.first(), text(22062).arg(sample.mainPath()));
    EXPECT_FALSE(clear.join(u'\n').contains(QStringLiteral("admin-pw")));
    EXPECT_FALSE(clear.contains(text(22044).arg(sample.mainPath())));
}

// Without the installation's key texts a stored password cannot be deciphered: the log says
// so (which settings are missing), not that the password is in clear text.
TEST_P(RefreshToolOnTheSample, WithoutTheKeyTextsTheLogNamesTheMissingSettings) {
    sample.secureMainProject();
    QString stored;
    {
        const common::testing::KeyInstallation keys;
        stored = common::ComponentSecurity(QStringLiteral("PlexorIntegration")).encrypt(QStringLiteral("admin-pw"));
        ASSERT_TRUE(QFile::remove(keys.settingsPath));
    }
    run(sample.mainPath(), QStringLiteral("admin"), stored);
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 2) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("key settings file"))) << lines[0].toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("The repository project %1 could not be opened. The user name or password is not valid for "
                                       "this project.").arg(sample.mainPath()));
}

TEST_P(RefreshToolOnTheSample, TrackerPackagesThatStopTheRefreshBeforeTheProject) {
    link("FEAT1", ids[0]);
    const struct {
        const char* what;
        QString veltra;  // the "Veltra" package's revision
        int32_t line;
    } cases[] = {
        {"not compliant", QStringLiteral("1.5"), 22018},
        {"compliant, too old for the refresh", QStringLiteral("1.7"), 22045},
    };
    for (const auto& c : cases) {
        tracker.store().database().run(QStringLiteral("DELETE FROM DV_PACKAGE"));
        tracker.store().addPackage({QStringLiteral("Repository"), QStringLiteral("2.1")});
        tracker.store().addPackage({QStringLiteral("Veltra"), c.veltra});
        QFile::remove(logFile);
        run(sample.mainPath());
        EXPECT_EQ(logLines(), QStringList({text(c.line)})) << c.what;
        // Pass 1 did not run: FEAT1 has no proxy reference.
        EXPECT_EQ(sample.open()->getRequirement(sample.main().requirements.value(QStringLiteral("FEAT1")), 1)
                      ->attrValue(text(22308), 4)
                      ->text(),
                  QString())
            << c.what;
        EXPECT_EQ(session->getSessionVariable(QStringLiteral("DVI_Integration")).toString(), QString()) << c.what;
    }
}

TEST_P(RefreshToolOnTheSample, AProjectTheDatabaseDoesNotKnow) {
    const auto record = session->getEntity(trackerschema::kRepositoryProject, kAdminName);
    session->editEntity(record, QStringLiteral("Modify"));
    ASSERT_EQ(record->setFieldValue(QStringLiteral("YLProjectPath"), com::Variant(QStringLiteral("/elsewhere.vls"))), QString());
    record->commit();
    run(sample.mainPath());
    EXPECT_EQ(logLines(), QStringList({text(22049).arg(sample.mainPath(), dovrel::testing::TrackerFixture::kSet, QStringLiteral("CQ"))}));
    EXPECT_EQ(session->getSessionVariable(QStringLiteral("DVI_Integration")).toString(), QString());
}

TEST_P(RefreshToolOnTheSample, RefreshFromDVForAnUnknownGuidIsFalse) {
    link("FEAT1", ids[0]);
    // As the tracker's hook holds it: the proxy record open for editing.
    const com::Ptr<dovrel::DovrelEntity> proxy = session->getEntity(trackerschema::kRequirement, proxyKey("FEAT1"));
    session->editEntity(proxy, QStringLiteral("Modify"));
    com::Variant record{com::Ptr<com::Dispatchable>(proxy)};
    com::Variant error{QString()};
    EXPECT_FALSE(tool->refreshFromDV(record, sample.mainPath(), QStringLiteral("admin"), QString(),
                                     QStringLiteral("{0BADF00D-0000-4000-8000-000000000002}"), error));
    EXPECT_TRUE(tool->refreshFromDV(record, sample.mainPath(), QStringLiteral("admin"), QString(),
                                    requirement("FEAT1")->guid(), error));
}

INSTANTIATE_TEST_SUITE_P(, RefreshToolOnTheSample, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace plexorintegration
