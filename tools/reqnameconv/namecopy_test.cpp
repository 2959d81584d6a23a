/*
 * Runs the name conversion against sample projects, once on SQLite and once on PostgreSQL. The
 * first fixture calls copyAttributeToNames directly, on a project and data services it opens and
 * closes itself. The second goes through convertNames, which is given a path, a connection and a
 * login, and watches it through the observer's callbacks. Each test prepares its rows with SQL in
 * the model's main database and then checks what a reader of the project would find. A completed
 * run, a refused save, a refused commit, a requested stop and the choice of the fallback login are
 * covered.
 */
#include "namecopy.h"

#include "conversionrun.h"
#include "opendatabase.h"
#include "projectlogin.h"

#include "com/error.h"
#include "repository/dataservices/dataservices.h"
#include "repository/generalservices/files.h"
#include "repository/model/application.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/sessionmarker.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/sample/samplebuilder.h"
#include "repository/testing/testdatabases.h"

#include "win/registry.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using reqnameconv::NameAnswer;

namespace {

// The engine parameter must be known when the fixture is constructed, because the member
// initializer passes it to SampleModel. GoogleTest constructs a new fixture, and so a new
// SampleModel, for each test and engine.
class NameCopyTest : public ::testing::TestWithParam<repository::Engine> {
protected:
    repository::testing::SampleModel model{GetParam()};
};

// Every (requirement, value) of one attribute of one type: after a run answering Yes to all,
// each requirement with a non-empty value carries it (cut to 128) as its name, read back through
// the model; requirements without a value keep theirs.
TEST_P(NameCopyTest, CopiesValuesIntoNamesReadBackThroughTheModel) {
    // The join with the non-empty filter ensures that the chosen pair has at least one value to
    // copy, and the ordering makes the choice repeatable.
    const QStringList pairs = repository::testing::rowTexts(model.mainDatabase(),
        u"SELECT R.REQUIREMENTTYPEID, V.FIELDID FROM VLREQUIREMENTS R JOIN VLUSERDEFINEDFIELDVALUES V "
        "ON R.ID = V.REQUIREMENTID WHERE V.FIELDVALUE <> '' GROUP BY R.REQUIREMENTTYPEID, V.FIELDID "
        "ORDER BY R.REQUIREMENTTYPEID, V.FIELDID"_s);
    ASSERT_FALSE(pairs.isEmpty());
    // Each row arrives as one text with its columns separated by a bar: "12|7" would give type 12
    // and attribute 7.
    const int32_t typeKey = pairs[0].section(u'|', 0, 0).toInt();
    const int32_t fieldKey = pairs[0].section(u'|', 1, 1).toInt();
    // Names are unique within a type: one value per requirement, the first one 130 characters.
    model.mainDatabase().run(u"UPDATE VLUSERDEFINEDFIELDVALUES SET FIELDVALUE = 'Value ' || REQUIREMENTID "
                             "WHERE FIELDID = ? AND FIELDVALUE <> ''"_s, {fieldKey});
    // Must follow the update above, which would overwrite the long value. MIN picks a single
    // requirement, and 130 characters are two more than a name can hold, so this is the row behind
    // the truncated count of 1 expected below.
    model.mainDatabase().run(u"UPDATE VLUSERDEFINEDFIELDVALUES SET FIELDVALUE = ? WHERE FIELDID = ? AND REQUIREMENTID = "
                             "(SELECT MIN(REQUIREMENTID) FROM VLUSERDEFINEDFIELDVALUES WHERE FIELDID = ? AND FIELDVALUE <> '')"_s,
                             {QString(130, u'L'), fieldKey, fieldKey});
    // Taken before the run, so the expectation comes from the stored values and not from anything
    // the conversion wrote. The values are still uncut here.
    const QStringList expected = repository::testing::rowTexts(model.mainDatabase(),
        u"SELECT R.ID, V.FIELDVALUE FROM VLREQUIREMENTS R JOIN VLUSERDEFINEDFIELDVALUES V ON R.ID = V.REQUIREMENTID "
        "WHERE R.REQUIREMENTTYPEID = %1 AND V.FIELDID = %2 AND V.FIELDVALUE <> '' ORDER BY R.ID"_s.arg(typeKey).arg(fieldKey));

    const auto project = model.application()->openProject(model.mainPath(), 1, u"admin"_s, QString(), 0, 2);
    const repository::Files files;
    const auto data = com::makeObject<repository::DataServices>();
    // The marker literal holds the same three characters as kTableMarker. The connection string
    // has to be built with it because the data services look for it before table names.
    ASSERT_TRUE(data->openDatabase(files.buildConnectionString(com::Variant(files.retrieveVlsFile(model.mainPath())),
                                                               u"\u0005\u0001\u0006"_s)));
    int asked = 0;
    const auto counts = reqnameconv::copyAttributeToNames(*data, *project, typeKey, fieldKey, u"from the attribute"_s,
                                                          [&](const QString&, const QString&, const QString&) {
                                                              // Counts the questions. Yes to all is remembered for
                                                              // the rest of the type, so a second question would
                                                              // mean that the answer was lost; none at all is
                                                              // possible when no set name differs from its value.
                                                              ++asked;
                                                              return NameAnswer::YesToAll;
                                                          });
    EXPECT_LE(asked, 1);
    EXPECT_EQ(counts.updated, expected.size());
    EXPECT_EQ(counts.truncated, 1);
    for (const QString& row : expected) {
        const int32_t key = row.section(u'|', 0, 0).toInt();
        // Without an end index, section returns everything after the first bar, so a value that
        // contains a bar itself stays whole.
        const QString value = row.section(u'|', 1);
        // left(128) changes nothing for the short values and cuts the 130-character one to the
        // name that the run must have stored.
        EXPECT_EQ(project->getRequirement(com::Variant(key), 1, 1, com::Variant(0))->name(), value.left(128)) << key;
    }
    project->closeProject();
    data->closeDatabase();
}

// The last argument names the instances by engine, so a failure shows which database it happened
// on.
INSTANTIATE_TEST_SUITE_P(Engines, NameCopyTest,
                         ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL),
                         [](const auto& info) { return info.param == repository::Engine::SQLite ? "SQLite" : "PostgreSQL"; });

}  // namespace

namespace reqnameconv {
namespace {

// Fixture for whole runs. The tests hold no open project of their own while convertNames works, so
// the session count reflects the run alone.
class ConversionRunTest : public ::testing::TestWithParam<repository::Engine> {
protected:
    // Builds the string from the project file on each call, with the table marker that
    // OpenDatabase users put before table names.
    QString connection() {
        const repository::Files files;
        return files.buildConnectionString(com::Variant(files.retrieveVlsFile(model.mainPath())), kTableMarker);
    }
    // Counts the sessions currently marked on the project: 1 is expected while a run has it open,
    // 0 once the run has ended by any path.
    int liveSessions() { return repository::SessionMarker::survey(model.mainPath()).count; }

    repository::testing::SampleModel model{GetParam()};
};

// A run that a refused save ends keeps the names saved before it and leaves neither the project
// nor the database open.
TEST_P(ConversionRunTest, ARefusedSaveEndsTheRunWithTheProjectClosed) {
    const int32_t typeKey = model.main().requirementTypes.value(u"SR"_s);
    const int32_t attribute = repository::sample::addTextAttribute(model.mainDatabase(), model.main(), u"Source name"_s, {u"SR"_s});
    const QStringList keys = repository::testing::rowTexts(model.mainDatabase(),
        u"SELECT ID FROM VLREQUIREMENTS WHERE REQUIREMENTTYPEID = %1 ORDER BY ID"_s.arg(typeKey));
    ASSERT_GE(keys.size(), 3);
    // Blank names take their value without a question. The first requirement gets "First", the
    // second and third both get "Twice"; as names are unique within a type, the third save is the
    // one refused, after two have succeeded.
    for (int i = 0; i < 3; ++i) {
        model.mainDatabase().run(u"UPDATE VLREQUIREMENTS SET REQUIREMENTNAME = '' WHERE ID = ?"_s, {keys[i].toInt()});
        model.mainDatabase().run(u"INSERT INTO VLUSERDEFINEDFIELDVALUES (REQUIREMENTID, FIELDID, FIELDVALUE) VALUES (?, ?, ?)"_s,
                                 {keys[i].toInt(), attribute, i == 0 ? u"First"_s : u"Twice"_s});
    }
    const std::vector<ChosenAttribute> chosen{{typeKey, u"SR"_s, attribute, u"Source name"_s}};
    // The left join yields one row per stored value and one for a requirement without values: a
    // requirement with two values and another with none count as three rows. The progress total
    // has to follow the same rule.
    EXPECT_EQ(countWork(connection(), chosen),
              model.mainDatabase().scalar(u"SELECT COUNT(*) FROM VLREQUIREMENTS R LEFT JOIN VLUSERDEFINEDFIELDVALUES V "
                                          "ON R.ID = V.REQUIREMENTID WHERE R.REQUIREMENTTYPEID = ?"_s, {typeKey}).toInt());
    int visited = 0;
    ConversionObserver observer;
    observer.ask = [](const QString&, const QString&, const QString&) { return NameAnswer::YesToAll; };
    // Called from inside the run, so the project must still be open at this point and exactly one
    // session must be marked.
    observer.rowVisited = [&] {
        ++visited;
        EXPECT_EQ(liveSessions(), 1) << "the run's own session";
    };
    EXPECT_NE(repository::testing::errorOf([&] {
                  convertNames({model.mainPath(), connection(), u"admin"_s, QString()}, chosen, observer);
              }),
              0);
    EXPECT_GT(visited, 0);
    // Checked before model.open() below, so that the project opened for reading back cannot be
    // mistaken for a session left by the run.
    EXPECT_EQ(liveSessions(), 0);
    const auto project = model.open();
    // Both names saved ahead of the refusal must survive. This differs from a refused commit or a
    // requested stop, after which the tests below expect no name of the run.
    EXPECT_EQ(project->getRequirement(com::Variant(keys[0].toInt()), 1, 1, com::Variant(0))->name(), u"First"_s);
    EXPECT_EQ(project->getRequirement(com::Variant(keys[1].toInt()), 1, 1, com::Variant(0))->name(), u"Twice"_s);
    project->closeProject();
}

// The run's commit refused by the engine (a check deferred to the commit) is the run's failure,
// and no name of the run is stored.
TEST_P(ConversionRunTest, ARefusedCommitFailsTheRunAndKeepsNoName) {
    if (GetParam() != repository::Engine::PostgreSQL)
        GTEST_SKIP() << "a commit-time check needs a deferred trigger";
    const int32_t typeKey = model.main().requirementTypes.value(u"SR"_s);
    const int32_t attribute = repository::sample::addTextAttribute(model.mainDatabase(), model.main(), u"Source name"_s, {u"SR"_s});
    const int32_t key = repository::testing::rowTexts(model.mainDatabase(),
        u"SELECT MIN(ID) FROM VLREQUIREMENTS WHERE REQUIREMENTTYPEID = %1"_s.arg(typeKey)).value(0).toInt();
    model.mainDatabase().run(u"INSERT INTO VLUSERDEFINEDFIELDVALUES (REQUIREMENTID, FIELDID, FIELDVALUE) VALUES (?, ?, 'Taken')"_s,
                             {key, attribute});
    // The function raises unconditionally, with a text that the test later looks for in the error.
    model.mainDatabase().run(u"CREATE FUNCTION vl_refuse_at_commit() RETURNS trigger AS $$ BEGIN "
                             "RAISE EXCEPTION 'history refused at commit'; END $$ LANGUAGE plpgsql"_s);
    // Being initially deferred, the trigger lets the insert of the history row succeed and fires
    // only at commit. An ordinary trigger would refuse the save itself, which is the case of the
    // test above.
    model.mainDatabase().run(u"CREATE CONSTRAINT TRIGGER vl_refuse_history AFTER INSERT ON VLREQUIREMENTHISTORY "
                             "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION vl_refuse_at_commit()"_s);
    ConversionObserver observer;
    observer.ask = [](const QString&, const QString&, const QString&) { return NameAnswer::YesToAll; };
    // A plain try block is used because the message is checked as well as the type. Without the
    // ADD_FAILURE after the call, a run that wrongly succeeded would pass unnoticed.
    try {
        convertNames({model.mainPath(), connection(), u"admin"_s, QString()},
                     {{typeKey, u"SR"_s, attribute, u"Source name"_s}}, observer);
        ADD_FAILURE() << "the run reported success";
    } catch (const com::Error& e) {
        // The engine's own text must reach the caller; any other com::Error would mean that the
        // run failed for a different reason.
        EXPECT_TRUE(e.description().contains(u"history refused at commit"_s)) << e.description().toStdString();
    }
    EXPECT_EQ(liveSessions(), 0);
    const auto project = model.open();
    EXPECT_NE(project->getRequirement(com::Variant(key), 1, 1, com::Variant(0))->name(), u"Taken"_s);
    project->closeProject();
}

// A run asked to stop part-way (an interruption) raises ConversionStopped, keeps none of the
// names it saved before, and leaves the project closed.
TEST_P(ConversionRunTest, AStoppedRunKeepsNoNameOfIt) {
    const int32_t typeKey = model.main().requirementTypes.value(u"SR"_s);
    const int32_t attribute = repository::sample::addTextAttribute(model.mainDatabase(), model.main(), u"Source name"_s, {u"SR"_s});
    const QStringList keys = repository::testing::rowTexts(model.mainDatabase(),
        u"SELECT ID FROM VLREQUIREMENTS WHERE REQUIREMENTTYPEID = %1 ORDER BY ID"_s.arg(typeKey));
    ASSERT_GE(keys.size(), 3);
    // The values "Stopped 0", "Stopped 1" and "Stopped 2" differ, so no save is refused for a
    // duplicate name and the stop request is what ends the run.
    for (int i = 0; i < 3; ++i)
        model.mainDatabase().run(u"INSERT INTO VLUSERDEFINEDFIELDVALUES (REQUIREMENTID, FIELDID, FIELDVALUE) VALUES (?, ?, ?)"_s,
                                 {keys[i].toInt(), attribute, u"Stopped %1"_s.arg(i)});
    // Covers the requirements of every type and includes the version number, so a revision left
    // behind would be noticed even if the name itself had been restored.
    const QString namesBefore = repository::testing::rowTexts(model.mainDatabase(),
        u"SELECT REQUIREMENTNAME || ' ' || VERSIONNUMBER FROM VLREQUIREMENTS ORDER BY ID"_s).join(u'\n');
    int visited = 0;
    ConversionObserver observer;
    observer.ask = [](const QString&, const QString&, const QString&) { return NameAnswer::YesToAll; };
    observer.rowVisited = [&] { ++visited; };
    // The predicate captures the counter by reference and therefore sees each increment made by
    // rowVisited.
    observer.stopRequested = [&] { return visited == 2; };  // after the second requirement's save
    EXPECT_THROW(convertNames({model.mainPath(), connection(), u"admin"_s, QString()},
                              {{typeKey, u"SR"_s, attribute, u"Source name"_s}}, observer),
                 ConversionStopped);
    // Exactly two rows visited shows that the request was honoured before a third row was handled.
    EXPECT_EQ(visited, 2);
    EXPECT_EQ(liveSessions(), 0);
    EXPECT_EQ(repository::testing::rowTexts(model.mainDatabase(),
                  u"SELECT REQUIREMENTNAME || ' ' || VERSIONNUMBER FROM VLREQUIREMENTS ORDER BY ID"_s).join(u'\n').toStdString(),
              namesBefore.toStdString());
}

// Without a login asked for, the project opens as one of its users; a project without users
// opens as the configured fallback, "temp" unless set.
TEST_P(ConversionRunTest, TheFallbackLoginIsAProjectUserOrTheSetting) {
    const int32_t projectKey = model.main().project.projectKey;
    const QString user = ProjectLogin::anyProjectUser(connection(), projectKey);
    EXPECT_TRUE(model.main().users.contains(user)) << user.toStdString();
    // With the membership rows gone, the query for a project user finds nothing although the users
    // themselves still exist, which leads to the fallback.
    model.mainDatabase().run(u"DELETE FROM VLPROJECTUSERS WHERE PROJECTID = ?"_s, {projectKey});
    // Holds only while the setting is absent, so it has to come before the registry write below.
    EXPECT_EQ(ProjectLogin::anyProjectUser(connection(), projectKey), u"temp"_s);
    const QString key = u"Software\\Sefton Software\\Veltra\\4.0\\Preferences"_s;
    ASSERT_EQ(win::writeString(win::HKEY_CURRENT_USER, key, u"NameConversionUser"_s, u"converter"_s), win::ERROR_SUCCESS);
    EXPECT_EQ(ProjectLogin::anyProjectUser(connection(), projectKey), u"converter"_s);
    // Removes the setting so that later tests see the default again. The check before it is an
    // EXPECT, which lets the test reach this line even when it fails.
    win::deleteValue(win::HKEY_CURRENT_USER, key, u"NameConversionUser"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, ConversionRunTest,
                         ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL),
                         [](const auto& info) { return info.param == repository::Engine::SQLite ? "SQLite" : "PostgreSQL"; });

}  // namespace
}  // namespace reqnameconv
