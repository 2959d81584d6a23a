/*
 * Checks the project checker's answers on real projects in both engines, and the form helper's
 * record of windows. The checker fixture creates a project on disk, keeps its open database and
 * wraps that in a data-services object. Tests then disturb the file, the database or the object
 * and compare the number that comes back. Scripted results and recorded forms are shared by the
 * process, so the tests that use them also deal with clearing them.
 */
#include "repository/project/projectchecker.h"

#include "repository/dataservices/dataservices.h"
#include "repository/forms/formhelper.h"
#include "repository/project/projectstore.h"
#include "repository/testing/printers.h"
#include "repository/testing/testdatabases.h"

#include <QFile>
#include <QObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace repository {
namespace {

class ProjectCheckerTest : public ::testing::TestWithParam<Engine> {
public:
    // The table-driven test prepares further projects from number 1 on, so number 0 does not
    // collide with them.
    void SetUp() override { prepare(0); }
    // A new project of its own for each number.
    void prepare(int number) {
        std::optional<ConnectionSettings> database;
        // For SQLite the optional stays empty, which leaves the place of the database to
        // createProject.
        if (GetParam() == Engine::PostgreSQL)
            database = databases.newSettings(Engine::PostgreSQL);
        path = folder.filePath(QStringLiteral("Plan%1.vls").arg(number));
        project = createProject(path, {.name = QStringLiteral("Plan"), .prefix = QStringLiteral("PLN")}, database);
        data = com::makeObject<DataServices>(project.database);
    }
    int32_t check(const QString& projectFilePath, const DataServices* services) const {
        // The checker does not answer -1 itself, so a result that was never set would show up in
        // the comparison.
        int32_t result = -1;
        ProjectChecker().CheckProject(projectFilePath, services, result);
        return result;
    }

    // Order matters: members are destroyed from last to first, so data and project give up their
    // hold on the database before QTemporaryDir removes the folder.
    testing::TestDatabases databases;
    QTemporaryDir folder;
    QString path;
    OpenedProject project;
    com::Ptr<DataServices> data;
};

// What the examination answers for each state of project file and database.
TEST_P(ProjectCheckerTest, AnswersFromTheProjectFileAndItsDatabase) {
    struct Case {
        const char* state;
        std::function<void(ProjectCheckerTest&)> arrange;
        int32_t expected;
    };
    const Case cases[] = {
        {"a project as created", [](ProjectCheckerTest&) {}, ProjectChecker::kAccepted},
        {"an older schema version",
         [](ProjectCheckerTest& t) { t.project.database->run(QStringLiteral("UPDATE VLSCHEMA SET SCHEMAVERSION = 1")); },
         ProjectChecker::kNeedsUpgrade},
        {"a table missing",
         [](ProjectCheckerTest& t) { t.project.database->runTranslated(QStringLiteral("DROP TABLE VLSCHEMA")); },
         ProjectChecker::kNeedsUpgrade},
        {"a key the database does not hold",
         [](ProjectCheckerTest& t) {
             // The files are read, changed and written back, so they stay well formed and just the
             // key points to a row that does not exist.
             ProjectFileInfo info = readProjectFile(t.path);
             info.key += 1000;
             writeProjectFiles(info);
         },
         ProjectChecker::kCannotOpen},
        {"no project file", [](ProjectCheckerTest& t) { QFile::remove(t.path); }, ProjectChecker::kCannotOpen},
        {"a data-services object without a database",
         [](ProjectCheckerTest& t) { t.data = com::makeObject<DataServices>(); }, ProjectChecker::kCannotOpen},
    };
    int number = 0;
    for (const Case& c : cases) {
        // Cases drop tables, delete files or replace the data object, so every one starts from a
        // fresh project, Plan1 to Plan6.
        prepare(++number);
        c.arrange(*this);
        EXPECT_EQ(check(path, data.get()), c.expected) << c.state;
    }
    // The null pointer is answered before the project file is read, so the state the last case
    // left behind does not matter.
    EXPECT_EQ(check(path, nullptr), ProjectChecker::kCannotOpen) << "no data-services object";
}

// Scripted answers are given in order, once each, and the examination follows them.
TEST_P(ProjectCheckerTest, ScriptedAnswersComeFirstInOrder) {
    ScopedScriptedResults answers(ProjectChecker::scriptedResults());
    answers->script(ProjectChecker::kNeedsUpgrade);
    // 5 is none of the checker's own answers, which shows that a scripted value is passed on
    // unchanged.
    answers->script(5);
    EXPECT_EQ(check(path, data.get()), ProjectChecker::kNeedsUpgrade);
    EXPECT_EQ(check(path, data.get()), 5);
    EXPECT_EQ(check(path, data.get()), ProjectChecker::kAccepted);
    answers->script(7);
    // Clearing drops the 7 before it is handed out, so the next call examines the project again
    // and accepts it.
    answers->clear();
    EXPECT_EQ(check(path, data.get()), ProjectChecker::kAccepted);
}

INSTANTIATE_TEST_SUITE_P(Engines, ProjectCheckerTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

// An object name is recorded when there is one, else the class name. Repeats are kept: named,
// unnamed, named gives three entries in call order.
TEST(FormHelperTest, RecordsEachWindowHandedOverByNameOrClass) {
    FormHelper::clearPreparedForms();
    QObject named;
    named.setObjectName(QStringLiteral("frmWizard"));
    const QObject unnamed;
    EXPECT_TRUE(FormHelper().PrepareForm(named).isEmpty());
    FormHelper().PrepareForm(unnamed);
    FormHelper().PrepareForm(named);
    EXPECT_EQ(FormHelper::preparedForms(), QStringList({QStringLiteral("frmWizard"), QStringLiteral("QObject"),
                                                        QStringLiteral("frmWizard")}));
    // The list is static, so it is emptied here as well as at the start to keep it from other
    // tests.
    FormHelper::clearPreparedForms();
    EXPECT_TRUE(FormHelper::preparedForms().isEmpty());
}

}  // namespace
}  // namespace repository
