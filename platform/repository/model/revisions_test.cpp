// Reading a requirement's revisions: the statement finds each revision's overflowing reason by
// an index on every column it joins on. With the index on (type, owner) alone each revision
// scanned all the requirement's reasons, and the read grew with the square of their number
// (repository_revisions_benchmark shows the figures).
#include "repository/database/database.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/revisions.h"
#include "repository/model/testing/samplemodel.h"

#include <gmock/gmock.h>

#include <QStringList>

namespace repository {
namespace {

TEST(RevisionsPlanTest, TheRevisionReadSearchesReasonsByTheirVersion) {
    testing::SampleModel sample(Engine::SQLite);
    const com::Ptr<Project> project = sample.open();
    const int32_t key = sample.main().requirementKeys.front();
    const com::Ptr<Requirement> requirement = project->getRequirement(key, 1);
    Database& db = project->database();
    QStringList statements;
    db.setStatementObserver([&](const QString& sql) {
        if (sql.contains(QStringLiteral("VLOVERFLOWHISTORY")))
            statements << sql;
    });
    EXPECT_GT(requirement->revisions()->count(), 0);
    db.setStatementObserver({});
    ASSERT_EQ(statements.size(), 1);

    const ResultSet plan = db.runTranslated(QStringLiteral("EXPLAIN QUERY PLAN ") + statements.front(), std::vector<QVariant>{key});
    QStringList steps;
    for (qsizetype r = 0; r < plan.rowCount(); ++r)
        steps << plan.at(r, plan.columnCount() - 1).toString();
    EXPECT_THAT(steps.join(u'\n').toStdString(), ::testing::HasSubstr("OVERFLOWTYPE=? AND OVERFLOWID=? AND OVERFLOWVERSIONNUMBER=?"));
}

}  // namespace
}  // namespace repository
