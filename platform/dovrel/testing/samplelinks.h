#pragma once

// The links between the sample project's features FEAT1 to FEAT3 and the tracker's defects, read
// back on both sides: the features' "Defect" link lists and the defects' proxy keys, for the
// tests of two processes linking at once.
#include "dovrel/dovrelentity.h"
#include "dovrel/dovrelsession.h"
#include "dovrel/testing/trackerfixture.h"
#include "dovrel/trackerschema.h"
#include "repository/model/attrvalue.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace dovrel::testing {

class SampleLinks {
public:
    SampleLinks(const repository::testing::SampleModel& sample, const com::Ptr<repository::Project>& project,
                const TrackerFixture& tracker, const com::Ptr<DovrelSession>& session)
        : m_sample(sample), m_project(project), m_tracker(tracker), m_session(session) {}

    com::Ptr<repository::Requirement> feature(int n) const {
        return m_project->getRequirement(m_sample.main().requirements.value(QStringLiteral("FEAT%1").arg(n)), 1);
    }
    // The feature's link list as stored.
    QString linkList(int n) const {
        const auto read = feature(n);
        read->refresh(int32_t(0));
        return read->attrValue(QStringLiteral("Defect"), 4)->text();
    }
    QStringList proxiesOf(int n) const {
        QStringList found;
        for (int32_t dbid : m_tracker.store()
                                .query({trackerschema::kRequirement, {QStringLiteral("Req_GUID")},
                                        {1, {{QStringLiteral("Req_GUID"), 1, {feature(n)->guid()}}}, {}}})
                                .dbids)
            found.append(QString::number(dbid));
        return found;
    }
    // The proxy keys a defect refers to, sorted.
    QStringList keysOf(const QString& record) const {
        QStringList keys = fieldText(*m_tracker.logon(QStringLiteral("guest"), QString())->getEntity(trackerschema::kDefect, record),
                                     QStringLiteral("Requirements_List"))
                               .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        keys.sort();
        return keys;
    }
    // No links and no proxies.
    void reset() const {
        for (int n = 1; n <= 3; ++n) {
            const auto value = feature(n);
            value->attrValue(QStringLiteral("Defect"), 4)->setText(QString());
            value->save();
            for (const QString& dbid : proxiesOf(n))
                ASSERT_EQ(m_session->deleteEntity(m_session->getEntity(trackerschema::kRequirement, dbid), QStringLiteral("Delete")),
                          QString());
        }
    }
    // What two peers leave when one linked FEAT1 with records[0] and FEAT2 with records[2], the
    // other FEAT1 with records[1] and FEAT3 with records[2]: every link on both sides, one proxy.
    void expectCrossLinks(const QStringList& records, int round) const {
        ASSERT_EQ(proxiesOf(1).size(), 1) << "round " << round;
        EXPECT_EQ(linkList(1), records[0] + QLatin1Char(',') + records[1]) << "round " << round;
        EXPECT_EQ(linkList(2), records[2]) << "round " << round;
        EXPECT_EQ(linkList(3), records[2]) << "round " << round;
        EXPECT_EQ(keysOf(records[0]), proxiesOf(1)) << "round " << round;
        EXPECT_EQ(keysOf(records[1]), proxiesOf(1)) << "round " << round;
        QStringList both = proxiesOf(2) + proxiesOf(3);
        both.sort();
        EXPECT_EQ(keysOf(records[2]), both) << "round " << round;
    }

private:
    const repository::testing::SampleModel& m_sample;
    const com::Ptr<repository::Project>& m_project;
    const TrackerFixture& m_tracker;
    const com::Ptr<DovrelSession>& m_session;
};

}  // namespace dovrel::testing
