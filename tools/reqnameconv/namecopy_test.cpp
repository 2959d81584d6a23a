#include "namecopy.h"

#include "repository/dataservices/dataservices.h"
#include "repository/generalservices/files.h"
#include "repository/model/application.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/testing/testdatabases.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using reqnameconv::NameAnswer;

namespace {

class NameCopyTest : public ::testing::TestWithParam<repository::Engine> {
protected:
    repository::testing::SampleModel model{GetParam()};
};

// Every (requirement, value) of one attribute of one type: after a run answering Yes to all,
// each requirement with a non-empty value carries it (cut to 128) as its name, read back through
// the model; requirements without a value keep theirs.
TEST_P(NameCopyTest, CopiesValuesIntoNamesReadBackThroughTheModel) {
    const QStringList pairs = repository::testing::rowTexts(model.mainDatabase(),
        u"SELECT R.REQUIREMENTTYPEID, V.FIELDID FROM VLREQUIREMENTS R JOIN VLUSERDEFINEDFIELDVALUES V "
        "ON R.ID = V.REQUIREMENTID WHERE V.FIELDVALUE <> '' GROUP BY R.REQUIREMENTTYPEID, V.FIELDID "
        "ORDER BY R.REQUIREMENTTYPEID, V.FIELDID"_s);
    ASSERT_FALSE(pairs.isEmpty());
    const int32_t typeKey = pairs[0].section(u'|', 0, 0).toInt();
    const int32_t fieldKey = pairs[0].section(u'|', 1, 1).toInt();
    // Names are unique within a type: one value per requirement, the first one 130 characters.
    model.mainDatabase().run(u"UPDATE VLUSERDEFINEDFIELDVALUES SET FIELDVALUE = 'Value ' || REQUIREMENTID "
                             "WHERE FIELDID = ? AND FIELDVALUE <> ''"_s, {fieldKey});
    model.mainDatabase().run(u"UPDATE VLUSERDEFINEDFIELDVALUES SET FIELDVALUE = ? WHERE FIELDID = ? AND REQUIREMENTID = "
                             "(SELECT MIN(REQUIREMENTID) FROM VLUSERDEFINEDFIELDVALUES WHERE FIELDID = ? AND FIELDVALUE <> '')"_s,
                             {QString(130, u'L'), fieldKey, fieldKey});
    const QStringList expected = repository::testing::rowTexts(model.mainDatabase(),
        u"SELECT R.ID, V.FIELDVALUE FROM VLREQUIREMENTS R JOIN VLUSERDEFINEDFIELDVALUES V ON R.ID = V.REQUIREMENTID "
        "WHERE R.REQUIREMENTTYPEID = %1 AND V.FIELDID = %2 AND V.FIELDVALUE <> '' ORDER BY R.ID"_s.arg(typeKey).arg(fieldKey));

    const auto project = model.application()->openProject(model.mainPath(), 1, u"admin"_s, QString(), 0, 2);
    const repository::Files files;
    const auto data = com::makeObject<repository::DataServices>();
    ASSERT_TRUE(data->openDatabase(files.buildConnectionString(com::Variant(files.retrieveVlsFile(model.mainPath())),
                                                               u"\u0005\u0001\u0006"_s)));
    int asked = 0;
    const auto counts = reqnameconv::copyAttributeToNames(*data, *project, typeKey, fieldKey, u"from the attribute"_s,
                                                          [&](const QString&, const QString&) {
                                                              ++asked;
                                                              return NameAnswer::YesToAll;
                                                          });
    EXPECT_LE(asked, 1);
    EXPECT_EQ(counts.updated, expected.size());
    EXPECT_EQ(counts.truncated, 1);
    for (const QString& row : expected) {
        const int32_t key = row.section(u'|', 0, 0).toInt();
        const QString value = row.section(u'|', 1);
        EXPECT_EQ(project->getRequirement(com::Variant(key), 1, 1, com::Variant(0))->name(), value.left(128)) << key;
    }
    project->closeProject();
    data->closeDatabase();
}

INSTANTIATE_TEST_SUITE_P(Engines, NameCopyTest,
                         ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL),
                         [](const auto& info) { return info.param == repository::Engine::SQLite ? "SQLite" : "PostgreSQL"; });

}  // namespace
