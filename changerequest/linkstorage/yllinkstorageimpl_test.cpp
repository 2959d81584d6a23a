// The requirement side on the sample project and the tracker stand-in, on both engines: link
// lists written through link operations and read back after Commit from a fresh read.
#include "yllinkstorageimpl.h"

#include "testing/testmodule.h"

#include "dovrel/dovrelentity.h"
#include "dovrel/dovrelfaults.h"
#include "dovrel/testing/trackerfixture.h"
#include "dovrel/trackerschema.h"
#include "repository/model/attrvalue.h"
#include "repository/model/modelerrors.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/testing/testdatabases.h"

#include <gtest/gtest.h>

namespace plexorlinkstorage {
namespace {

using dovrel::testing::commitRecord;
using dovrel::testing::fieldText;
using repository::Engine;
namespace trackerschema = dovrel::trackerschema;

class YLLinkStorageOnTheSample : public ::testing::TestWithParam<Engine> {
protected:
    static void SetUpTestSuite() { common::testing::registerComponents(); }
    void SetUp() override {
        dovrel::DovrelFaults::instance().clear();
        for (int i = 0; i < 3; ++i)
            defects.push_back(commitRecord(*session, trackerschema::kDefect, {{"Headline", QStringLiteral("D%1").arg(i)}}));
        storage.setVeltraProject(project);
    }
    void TearDown() override { dovrel::DovrelFaults::instance().clear(); }

    com::Ptr<repository::Requirement> requirement(const char* tag, repository::Project& in) {
        return in.getRequirement(sample.main().requirements.value(QString::fromLatin1(tag)), 1);
    }
    QString guidOf(const char* tag) { return requirement(tag, *project)->guid(); }
    QString attrGuid() {
        const auto value = requirement("FEAT1", *project)->attrValue(QStringLiteral("Defect"), 4);
        return com::getProperty(*com::getProperty(*value, u"Attr").toObject(), u"GUID").toString();
    }
    // The link list as stored, read by another project object.
    QString stored(const char* tag) {
        const com::Ptr<repository::Project> reader = sample.open();
        return requirement(tag, *reader)->attrValue(QStringLiteral("Defect"), 4)->text();
    }
    void store(const char* tag, const QString& text) {
        const auto req = requirement(tag, *project);
        req->attrValue(QStringLiteral("Defect"), 4)->setText(text);
        req->save();
    }
    QString id(size_t i) const { return fieldText(*defects.at(i), QStringLiteral("id")); }
    com::Ptr<com::Dispatchable> defect(size_t i) const { return defects.at(i); }

    repository::testing::SampleModel sample{GetParam()};
    dovrel::testing::TrackerFixture tracker{GetParam()};
    com::Ptr<repository::Project> project = sample.open();
    com::Ptr<dovrel::DovrelSession> session = tracker.logon();
    std::vector<com::Ptr<com::Dispatchable>> defects;
    YLLinkStorageImpl storage;
};

TEST_P(YLLinkStorageOnTheSample, LinkListsAreReadBackAfterCommit) {
    // "#n" stands for the ID of defect n; "N" for a number of this database no defect has.
    const auto expand = [&](const char* text) {
        QString result = QString::fromLatin1(text);
        for (size_t i = 0; i < defects.size(); ++i)
            result.replace(QStringLiteral("#%1").arg(i), id(i));
        return result.replace(QLatin1Char('N'), QStringLiteral("CQ00000999"));
    };
    struct Case {
        const char* before;
        std::vector<std::pair<bool, size_t>> links;  // (store, defect)
        const char* after;
    };
    const Case cases[] = {
        {"", {{true, 1}}, "#1"},
        {"", {{true, 2}, {true, 0}}, "#0,#2"},
        {"#2,N", {{true, 1}}, "#1,#2,N"},
        {"#1", {{true, 1}}, "#1"},
        {"#1,#1", {{true, 0}}, "#0,#1,#1"},
        {" #2 ,, XY00000001,", {{true, 0}}, "#0,#2,XY00000001"},
        {"#0,#1,#2", {{false, 1}}, "#0,#2"},
        {"#0", {{false, 0}}, ""},
        {"#2,#0", {{false, 1}}, "#0,#2"},
        {"#0", {{true, 1}, {false, 0}}, "#1"},
    };
    const QString attr = attrGuid();
    for (const Case& c : cases) {
        store("FEAT1", expand(c.before));
        QString keys;
        for (const auto& [add, which] : c.links) {
            EXPECT_TRUE(add ? storage.createLink(defect(which), guidOf("FEAT1"), attr, keys)
                            : storage.removeLink(defect(which), guidOf("FEAT1"), attr));
        }
        EXPECT_EQ(stored("FEAT1"), expand(c.before)) << "nothing stored before Commit: " << c.before;
        EXPECT_TRUE(storage.commit(defect(0)));
        EXPECT_EQ(stored("FEAT1"), expand(c.after)) << c.before;
        EXPECT_TRUE(storage.bookkeeping().recordInfos().empty());
    }
    EXPECT_TRUE(storage.testLink(defect(1), guidOf("FEAT1"), attr));
    EXPECT_FALSE(storage.testLink(defect(0), guidOf("FEAT1"), attr));
}

TEST_P(YLLinkStorageOnTheSample, RollbackKeepsTheStoredListAndAProxyIsMadeOnce) {
    const QString attr = attrGuid();
    store("FEAT1", id(2));
    QString keys;
    ASSERT_TRUE(storage.createLink(defect(0), guidOf("FEAT1"), attr, keys));
    ASSERT_TRUE(storage.createLink(defect(1), guidOf("FEAT1"), attr, keys));
    const QStringList proxyKeys = keys.split(QLatin1Char(','));
    ASSERT_EQ(proxyKeys.size(), 2);
    EXPECT_EQ(proxyKeys[0], proxyKeys[1]);  // the same proxy both times
    EXPECT_TRUE(storage.rollback(defect(0)));
    EXPECT_EQ(stored("FEAT1"), id(2));
    EXPECT_TRUE(storage.commit(defect(0)));  // nothing left to save
    EXPECT_EQ(stored("FEAT1"), id(2));
}

TEST_P(YLLinkStorageOnTheSample, AConcurrentSaveOfTheSameListKeepsBothLinks) {
    const QString attr = attrGuid();
    YLLinkStorageImpl other;
    other.setVeltraProject(sample.open());
    QString keys;
    ASSERT_TRUE(storage.createLink(defect(0), guidOf("FEAT1"), attr, keys));
    ASSERT_TRUE(other.createLink(defect(2), guidOf("FEAT1"), attr, keys));
    ASSERT_TRUE(other.commit(defect(2)));
    ASSERT_TRUE(storage.commit(defect(0)));
    EXPECT_EQ(stored("FEAT1"), id(0) + QLatin1Char(',') + id(2));
}

TEST_P(YLLinkStorageOnTheSample, ARefusedSaveRevertsTheTouchedRequirementsAndIsRaised) {
    const QString attr = attrGuid();
    store("FEAT1", id(2));
    QString keys;
    ASSERT_TRUE(storage.createLink(defect(0), guidOf("FEAT1"), attr, keys));
    ASSERT_TRUE(storage.createLink(defect(1), guidOf("FEAT2"), attr, keys));
    project->faults().refuseSaves(repository::modelerr::TextRuleRefused, QStringLiteral("refused"));
    const com::Error e = common::testing::raised([&] { storage.commit(defect(0)); });
    project->faults().allowSaves();
    EXPECT_EQ(e.number(), repository::modelerr::TextRuleRefused);
    EXPECT_TRUE(e.source().contains(QStringLiteral("PlexorLinkStorage.LinkStorage.Commit"))) << e.source().toStdString();
    EXPECT_EQ(stored("FEAT1"), id(2));
    EXPECT_EQ(stored("FEAT2"), QString());
    EXPECT_TRUE(storage.bookkeeping().recordInfos().empty());
    EXPECT_TRUE(storage.commit(defect(0)));  // nothing of the failed commit is saved later
    EXPECT_EQ(stored("FEAT1"), id(2));
    ASSERT_TRUE(storage.createLink(defect(1), guidOf("FEAT1"), attr, keys));
    EXPECT_TRUE(storage.commit(defect(0)));
    EXPECT_EQ(stored("FEAT1"), id(1) + QLatin1Char(',') + id(2));
}

TEST_P(YLLinkStorageOnTheSample, MembersNeedTheProjectAndTheRequirement) {
    YLLinkStorageImpl without;
    QString keys;
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { without.createLink(defect(0), guidOf("FEAT1"), attrGuid(), keys); },
             [&] { without.removeLink(defect(0), guidOf("FEAT1"), attrGuid()); },
             [&] { without.testLink(defect(0), guidOf("FEAT1"), attrGuid()); },
         }) {
        const com::Error e = common::testing::raised(call);
        EXPECT_EQ(e.number(), com::kObjectErrorBase | 5109);
    }
    const QString unknown = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
    EXPECT_FALSE(storage.createLink(defect(0), unknown, attrGuid(), keys));
    EXPECT_TRUE(storage.removeLink(defect(0), unknown, attrGuid()));
    EXPECT_FALSE(storage.testLink(defect(0), unknown, attrGuid()));
    EXPECT_TRUE(storage.bookkeeping().recordInfos().empty());
    EXPECT_EQ(keys, QString());
}

INSTANTIATE_TEST_SUITE_P(, YLLinkStorageOnTheSample, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace plexorlinkstorage
