// Values between a task of the schedule application (its own process) and its proxy on the
// sample project: the change report both ways, update mode, numbers with blanks, case, fields
// 14 and 19; the report step writes nothing.

#include "clsattrmapper.h"
#include "clswizardutil.h"
#include "engineprojecttest.h"
#include "standinschedule.h"

#include <gtest/gtest.h>

namespace {

using namespace msprojectwiz;
using com::LateBound;

class VlMSProjectWizTransfer : public enginetesting::EngineProjectTest {
protected:
    // The order matters: the extra mappings are stored before Load reads them, and the proxy is
    // created only after the set-up has made its type and attributes.
    void SetUp() override {
        enginetesting::EngineProjectTest::SetUp();
        wizardState().msProject = schedule.app;
        schedule.open({{QStringLiteral("Pour: the base"), {}}});
        task = schedule.task(1);
        // Mapped fields: 24 a label, 25 a number, 19 a field never written, 30 not user-modifiable below.
        const LateBound file = modReqMSPrj::RetrieveProjectFile();
        for (const auto& [key, value] : {std::pair{"24", "Milestone"}, {"25", "Effort"}, {"19", "Finish"}})
            file.call("SetValue", clsAttrMapper::kSection, QString::fromLatin1(key), QString::fromLatin1(value));
        file.call("save", QString());
        mapper.Load();
        // The first call adds the attributes, the second resolves them.
        ASSERT_TRUE(mapper.SetupMapping(project));
        ASSERT_TRUE(mapper.SetupMapping(project));
        proxy = clsWizardUtil().CreateProxyReq(project, QStringLiteral("Old name"));
        ASSERT_FALSE(proxy.isNothing());
    }
    // Takes the schedule out of the shared wizard state before the base class cleans up, so the
    // next test does not find this one's application there.
    void TearDown() override {
        wizardState().msProject = {};
        enginetesting::EngineProjectTest::TearDown();
    }

    // Saves at once, because attr() refreshes the proxy before it reads.
    void setAttr(const QString& label, const QString& text) {
        proxy.object("AttrValues").object("Item", label, 4).let("Text", text);
        proxy.call("Save");
    }
    // Refreshes first, so the check sees the stored value and not one merely set on the object.
    QString attr(const QString& label) {
        proxy.call("Refresh", 0);
        return proxy.object("AttrValues").object("Item", label, 4).get("Text").toString();
    }
    QString field(int32_t number) { return task.get("GetField", number).toString(); }

    // Declared before task, proxy and mapper and therefore destroyed after them, so the schedule
    // outlives the references into it.
    enginetesting::StandInSchedule schedule;
    LateBound task;
    LateBound proxy;
    clsAttrMapper mapper;
};

TEST_P(VlMSProjectWizTransfer, FromScheduleReportThenUpdate) {
    task.call("SetField", 24, QStringLiteral("Yes"));
    // The trailing blank here and the leading one in the attribute below test the trimming from
    // both sides; after it both read "12".
    task.call("SetField", 25, QStringLiteral("12 "));
    setAttr(QStringLiteral("Milestone"), QStringLiteral("yes"));  // differs in case only
    setAttr(QStringLiteral("Effort"), QStringLiteral(" 12"));      // the same number

    QString report;
    mapper.UpdateAttrFromMSP(proxy, task, true, report);
    // Each line ends with a line break, so the empty piece after the last one has to be skipped
    // for the count to be right.
    const QStringList lines = report.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Milestone, the text (field 14), the schedule's path; TaskId is never listed.
    EXPECT_EQ(lines.size(), 3) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Milestone")));
    EXPECT_TRUE(report.contains(QStringLiteral("PRP_Text")));
    // Equal once trimmed, so there is nothing to report.
    EXPECT_FALSE(report.contains(QStringLiteral("Effort")));
    EXPECT_FALSE(report.contains(QStringLiteral("TaskId")));
    EXPECT_EQ(attr(QStringLiteral("Effort")), QStringLiteral(" 12"));  // the report step writes nothing
    EXPECT_EQ(attr(QStringLiteral("Milestone")), QStringLiteral("yes"));
    EXPECT_EQ(proxy.get("Text").toString(), QStringLiteral("Old name"));

    QString none;
    // The same mapper and objects again, now writing. The report argument must stay empty in this
    // mode.
    mapper.UpdateAttrFromMSP(proxy, task, false, none);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(attr(QStringLiteral("Milestone")), QStringLiteral("Yes"));
    // The blanks are gone although the number was the same: the update writes the trimmed text
    // back.
    EXPECT_EQ(attr(QStringLiteral("Effort")), QStringLiteral("12"));
    // TaskId was missing from the report because users may not modify it, yet the update fills it.
    EXPECT_EQ(attr(QStringLiteral("TaskId")), field(86));
    EXPECT_EQ(attr(QStringLiteral("MSProjectFileName")), schedule.app.object("ActiveProject").get("FullName").toString());
    EXPECT_EQ(proxy.get("Text").toString(), QStringLiteral("Pour: the base"));
    ASSERT_FALSE(window.statusLines.isEmpty());
    // The first status line comes from the report run, hence text 8039, with the task name cut at
    // its colon.
    EXPECT_EQ(window.statusLines.first(), resourceText(8039) + QStringLiteral(" Pour"));
    EXPECT_TRUE(window.boxes.isEmpty()) << window.boxes.first().text.toStdString();
}

TEST_P(VlMSProjectWizTransfer, FromRepositoryNeverFields14And19) {
    setAttr(QStringLiteral("Milestone"), QStringLiteral("No"));
    // Finish is mapped to field 19 and has a value that differs from the task's, so only the rule
    // for field 19 can keep it out.
    setAttr(QStringLiteral("Finish"), QStringLiteral("2027-01-01"));
    setAttr(QStringLiteral("Effort"), QString());  // empty never clears a field
    task.call("SetField", 25, QStringLiteral("7"));

    QString report;
    mapper.UpdateAttrFromVeltra(proxy, task, true, report);
    // The whole text is compared, so it also proves that neither Finish nor the empty Effort
    // produced a line. Field 24 had no value yet, hence the empty quotes.
    EXPECT_EQ(report, QStringLiteral("\tThe field Milestone will PAbe changed from '' to 'No'\r\n"));
    // The report step must leave the task alone.
    EXPECT_EQ(field(24), QString());

    QString none;
    mapper.UpdateAttrFromVeltra(proxy, task, false, none);
    EXPECT_EQ(field(24), QStringLiteral("No"));
    EXPECT_EQ(field(19), QString());
    // The 7 set above survives the empty attribute.
    EXPECT_EQ(field(25), QStringLiteral("7"));
    EXPECT_EQ(task.get("Name").toString(), QStringLiteral("Pour: the base"));
    EXPECT_TRUE(window.boxes.isEmpty()) << window.boxes.first().text.toStdString();
}

TEST_P(VlMSProjectWizTransfer, RefusedFieldGoesOnWithTheNext) {
    setAttr(QStringLiteral("Milestone"), QStringLiteral("No"));
    setAttr(QStringLiteral("Finish"), QStringLiteral("x"));
    schedule.control.call("Fault", QStringLiteral("Task"), QStringLiteral("SetField"), int32_t(1102), int32_t(1));
    QString none;
    mapper.UpdateAttrFromVeltra(proxy, task, false, none);
    EXPECT_EQ(field(24), QString());  // refused, left as it was
    // A refused field is passed over without a message box.
    EXPECT_TRUE(window.boxes.isEmpty());
}

// Both engines run the same tests, since attribute values pass through the repository on each.
INSTANTIATE_TEST_SUITE_P(, VlMSProjectWizTransfer,
                         ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL),
                         enginetesting::engineName);

}  // namespace
