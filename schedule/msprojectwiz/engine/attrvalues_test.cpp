// The mapper's remaining members: the old INI file written and read, an attribute value by key
// or label, the time parser, a task's resource, all traces suspect.

#include "clsattrmapper.h"
#include "clswizardutil.h"
#include "collectionwalk.h"
#include "mappingfiles.h"
#include "scheduleprojecttest.h"

#include "win/profile.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using namespace msprojectwiz;
using com::LateBound;

// Adds nothing to the fixture; it gives the parameterised tests a suite of their own, so that each
// TEST_P below runs once per engine listed at the foot. The ParseTime table needs no project and
// is a plain TEST outside it.
class VlMSProjectWizValues : public enginetesting::ScheduleProjectTest {};

TEST_P(VlMSProjectWizValues, OldIniFileWrittenBesideTheProjectAndRead) {
    clsAttrMapper mapper;
    mapper.CreateINIFile();
    const QString path = modReqMSPrj::OldMappingFilePath(model.mainPath());
    ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    // The two keys lie just outside the accepted fields 0 to 112, so neither may show up in the
    // loaded set. The third row carries a data type after a comma: it must come back as label
    // "Cost" with type 3.
    win::writePrivateProfileString(clsAttrMapper::kOldSection, QStringLiteral("113"), QStringLiteral("Beyond"), path);
    win::writePrivateProfileString(clsAttrMapper::kOldSection, QStringLiteral("-3"), QStringLiteral("Before"), path);
    win::writePrivateProfileString(clsAttrMapper::kOldSection, QStringLiteral("30"), QStringLiteral("Cost, 3"), path);
    mapper.LoadMappingsFromINI();
    QStringList fields;
    for (const clsAttrMapping& m : mapper.m_attrMapping)
        fields.append(m.m_FieldID + QLatin1Char('=') + m.m_reqName);
    // The built-in mappings come first because they are added before the file is read, then the
    // three defaults from CreateINIFile in file order, then the row written here.
    EXPECT_EQ(fields, (QStringList{"86=" + resourceText(10009), "-1=" + resourceText(10010), "14=PRP_Text",
                                   "24=Milestone", "25=Priority", "49=ResourceNames", "30=Cost"}));
    EXPECT_EQ(mapper.find(QStringLiteral("30"))->m_dataType, 3);
    EXPECT_FALSE(mapper.find(QStringLiteral("86"))->m_userModifiable);
    EXPECT_TRUE(window.boxes.isEmpty()) << window.boxes.first().text.toStdString();
}

TEST_P(VlMSProjectWizValues, AttributeValueByKeyThenLabel) {
    clsWizardUtil util;
    const LateBound proxy = util.CreateProxyReq(project, QStringLiteral("Valued"));
    ASSERT_FALSE(proxy.isNothing());
    const LateBound values = proxy.object("AttrValues");
    clsAttrMapper mapper;
    mapper.Load();
    ASSERT_TRUE(mapper.SetupMapping(project));
    // A copy, so that the changes below leave the mapper's own entry as it was.
    clsAttrMapping mapping = *mapper.find(QStringLiteral("86"));
    ASSERT_NE(mapping.m_reqId, 0);
    EXPECT_EQ(mapper.GetAttrValue(mapping, values).get("Label").toString(), QStringLiteral("TaskId"));
    mapping.m_reqId = -77;  // no such key: found by its label
    EXPECT_EQ(mapper.GetAttrValue(mapping, values).get("Label").toString(), QStringLiteral("TaskId"));
    // Key and label both miss now, which must give Nothing, not an error.
    mapping.m_reqName = QStringLiteral("No such label");
    EXPECT_TRUE(mapper.GetAttrValue(mapping, values).isNothing());
}

TEST(VlMSProjectWizTime, ParseTime) {
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -1.5 gives -2. A leading blank
    // and trailing words do no harm, and text without a number gives 0.
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {{"12", 12}, {"2.5", 2}, {"3.5", 4}, {" 7 days", 7}, {"-1.5", -2}, {"abc", 0}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(clsAttrMapper::ParseTime(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST_P(VlMSProjectWizValues, TimeBeyondThirtyTwoBitsIsReported) {
    schedule.open({{QStringLiteral("Plan"), {}}});
    // The value is above 2147483647, the largest that int32_t holds, so the result is 0 and one
    // box names the method.
    EXPECT_EQ(clsAttrMapper::ParseTime(QStringLiteral("99999999999")), 0);
    ASSERT_EQ(window.boxes.size(), 1);
    EXPECT_TRUE(window.boxes[0].text.contains(QStringLiteral("ParseTime")));
}

TEST_P(VlMSProjectWizValues, ResourceBecomesTheOnlyAssignment) {
    schedule.open({{QStringLiteral("Plan"), {}}, {QStringLiteral("Ship"), {}}});
    const LateBound resources = schedule.app.object("ActiveProject").object("Resources");
    const LateBound ann = resources.object("Add", QStringLiteral("Ann"));
    const LateBound bo = resources.object("Add", QStringLiteral("Bo"));
    const LateBound task = schedule.task(1);
    // Two assignments to start with, so that the first AddResource has to drop Ann as well as keep
    // Bo.
    task.object("Assignments").call("Add", 1, ann.get("ID").toLong());
    task.object("Assignments").call("Add", 1, bo.get("ID").toLong());
    // Reads the assignments anew on each call; the collection counts from 1.
    const auto assigned = [&] {
        QStringList names;
        const LateBound assignments = task.object("Assignments");
        for (int32_t i = 1; i <= assignments.get("Count").toLong(); ++i)
            names.append(assignments.object("Item", i).get("ResourceName").toString());
        return names;
    };
    clsAttrMapper mapper;
    mapper.AddResource(task, QStringLiteral("Bo"));
    EXPECT_EQ(assigned(), QStringList{QStringLiteral("Bo")});
    // Bo is in the schedule already, so no resource is added; the unknown Cy below raises the
    // count from 2 to 3.
    EXPECT_EQ(resources.get("Count").toLong(), 2);
    mapper.AddResource(task, QStringLiteral("Cy"));
    EXPECT_EQ(assigned(), QStringList{QStringLiteral("Cy")});
    EXPECT_EQ(resources.get("Count").toLong(), 3);
    mapper.AddResource(task, QString());
    EXPECT_TRUE(assigned().isEmpty());
    EXPECT_TRUE(window.boxes.isEmpty()) << window.boxes.first().text.toStdString();
}

TEST_P(VlMSProjectWizValues, AllTracesSuspect) {
    clsWizardUtil util;
    const LateBound proxy = util.CreateProxyReq(project, QStringLiteral("Suspected"));
    // The proxy gets one trace in each direction, both set up as not suspect, so a suspect flag
    // found later can only come from SetAllTracesSuspect.
    util.SetupTraceToRelation(requirement(sampleKey(0)), proxy, false);
    util.SetupTraceToRelation(proxy, requirement(sampleKey(1)), false);
    clsAttrMapper::SetAllTracesSuspect(proxy);
    // Got again by its key, so the check does not lean on the object that was just changed.
    const LateBound fresh = requirement(proxy.get("Key").toLong());
    for (const char* direction : {"TracesFrom", "TracesTo"}) {
        const LateBound relationships = fresh.object(direction);
        const std::vector<com::Variant> members = membersOf(relationships);
        ASSERT_EQ(members.size(), 1u) << direction;
        EXPECT_TRUE(relationships.object("Item", members[0], 1).get("Suspect").toBool()) << direction;
    }
}

// The prefix is left empty; engineName supplies the suffix that tells the two runs of a test
// apart.
INSTANTIATE_TEST_SUITE_P(, VlMSProjectWizValues,
                         ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL),
                         enginetesting::engineName);

}  // namespace
