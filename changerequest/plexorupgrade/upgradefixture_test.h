#pragma once

// What the upgrade's test and benchmark share: the integration's sample fixture (the sample
// project, its administration project, a saved setup, three defects) with the older form of
// links added: the administration project's repository projects, "repoproject" records and
// old "Requirement" records naming requirements by their key.
#include "linksfixture_test.h"

#include "upgradeconsole.h"

#include <QStringList>

namespace plexorupgrade::testing {

class UpgradeOnTheSample : public plexorintegration::testing::LinksOnTheSample {
protected:
    static void SetUpTestSuite();
    void SetUp() override;

    // A committed old "Requirement" record naming the requirement of that key (by Req_ID).
    QString oldRecord(int32_t key, const QString& guid = QString()) const;
    QString oldRecordOf(const char* tag) const;
    int32_t keyOf(const char* tag) const;
    // Sets the record's old list.
    void setOldList(const QString& type, const QString& id, const QStringList& entries) const;
    // A committed record of the type in the repository project named.
    QString changeRequest(const QString& type, const QString& repoProject, const QStringList& entries) const;
    // The windows of one run as the user answers them: the tracker's logon, then the
    // repository logons (the upgrade's own dialog per project, then the engine's).
    void answerLogons(int repositoryLogons = 2);
    void answerTrackerLogon();
    // Runs the upgrade in this process, its console text kept.
    int runUpgrade(const QStringList& arguments);
    QString recordText(const QString& type, const QString& name, const QString& field) const;

    QString console;
};

}  // namespace plexorupgrade::testing
