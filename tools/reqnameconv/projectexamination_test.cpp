/*
 * Runs ProjectExamination::examine on sample projects of both engines. The checker's answer is
 * scripted where a refusal is needed, the security flag is set by SQL, and an oversized project is
 * made by padding its file.
 */
#include "projectexamination.h"

#include "repository/model/application.h"
#include "repository/model/project.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/project/projectchecker.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using reqnameconv::ProjectExamination;

namespace {

class ProjectExaminationTest : public ::testing::TestWithParam<repository::Engine> {
protected:
    // The scripted results are reached through a static function and outlive the fixture, so an
    // answer left unused would otherwise affect a later test.
    void TearDown() override { repository::ProjectChecker::scriptedResults().clear(); }
    void setSecurity(bool on) {
        model.mainDatabase().run(u"UPDATE VLPROJECTS SET SECURITYENABLED = ? WHERE ID = ?"_s, {on ? 1 : 0, model.main().project.projectKey});
    }

    repository::testing::SampleModel model{GetParam()};
};

TEST_P(ProjectExaminationTest, VerdictsOfTheCheckerAndTheSecurityFlag) {
    const struct {
        const char* name;
        int32_t checker;  // -1: not scripted
        bool security;
        bool ok;
        bool upgrade;
    } cases[] = {
        {"accepted, not secured", -1, false, true, false},
        {"accepted, secured", -1, true, true, false},
        {"needs an upgrade", 4, false, false, true},
        {"cannot be opened", 99, false, false, false},
    };
    for (const auto& c : cases) {
        setSecurity(c.security);
        // Cases marked -1 leave the real checker to judge the sample project.
        if (c.checker >= 0)
            repository::ProjectChecker::scriptedResults().script(c.checker);
        const auto verdict = ProjectExamination::examine(model.mainPath());
        EXPECT_EQ(verdict.projectOk, c.ok) << c.name;
        EXPECT_EQ(verdict.needsUpgrade, c.upgrade) << c.name;
        // The kind is stored before the checker runs, so it is expected for refused projects too.
        EXPECT_EQ(verdict.databaseKind, 7) << c.name;
        // The key and the security flag are filled only for an accepted project; otherwise they
        // keep their defaults and say nothing about it.
        if (c.ok) {
            EXPECT_EQ(verdict.securityEnabled, c.security) << c.name;
            EXPECT_NE(verdict.projectKey, 0) << c.name;
        }
    }
}

TEST_P(ProjectExaminationTest, AProjectFileOverTheLimitIsRefusedUnread) {
    QFile file(model.mainPath());
    ASSERT_TRUE(file.open(QIODevice::Append));
    // Pads the file to one byte over the limit: a file of 1000 bytes gets 399001 more and ends at
    // 400001.
    file.write(QByteArray(ProjectExamination::kMaximumProjectFileBytes - QFileInfo(model.mainPath()).size() + 1, ';'));
    // Closing flushes the padding, so that the examination sees the full size on disk.
    file.close();
    const auto verdict = ProjectExamination::examine(model.mainPath());
    EXPECT_TRUE(verdict.tooLarge);
    EXPECT_FALSE(verdict.projectOk);
    // Kind 0 shows that the examination stopped before it opened the database.
    EXPECT_EQ(verdict.databaseKind, 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, ProjectExaminationTest,
                         ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL),
                         [](const auto& info) { return info.param == repository::Engine::SQLite ? "SQLite" : "PostgreSQL"; });

}  // namespace
