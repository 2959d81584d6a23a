/*
 * Builds a tracker holding old-form requirement links next to a sample repository, then runs the
 * upgrade against scripted logon windows. SetUp enters the sample under one name in both the
 * administration file and the tracker, because the upgrade joins the two by name. Tests create old
 * records and change requests, queue the logon answers before runUpgrade, and read the outcome
 * through a separate session.
 */
#include "upgradefixture_test.h"

#include "program.h"

#include "dovrel/admin/heskrepository.h"
#include "dovrel/dovrelentity.h"
#include "dovrel/trackerschema.h"
#include "testing/regsvr.h"
#include "ui/form.h"

namespace plexorupgrade::testing {

using dovrel::testing::commitRecord;
using dovrel::testing::fieldText;
using dovrel::testing::TrackerFixture;
using plexorintegration::testing::kAdminName;
namespace trackerschema = dovrel::trackerschema;

void UpgradeOnTheSample::SetUpTestSuite() {
    qunsetenv("VL_RESOURCE_ECHO");
    LinksOnTheSample::SetUpTestSuite();
    // The upgrade creates its COM objects by name, so these libraries must be registered before a
    // test runs.
    for (const char* library : {VL_LIB_PLEXORINTEGRATION, VL_LIB_HESKEXTENSION})
        ASSERT_EQ(testing_env::regsvr({QString::fromUtf8(library)}), 0) << library;
}

void UpgradeOnTheSample::SetUp() {
    LinksOnTheSample::SetUp();
    dovrel::admin::HeskProject::writeRepositoryProjects(adminFile, {{kAdminName, sample.mainPath()}});
    // "QK_Repo" needs a value here, since the upgrade ignores a project without one.
    commitRecord(*session, QStringLiteral("repoproject"), {{"Name", kAdminName}, {"QK_Repo", QStringLiteral("SAMPLE")}});
}

// Without a GUID the "Req_GUID" field is not set at all, which makes an old entry; with one, the
// record already counts as a proxy. The returned id is what a list entry holds.
QString UpgradeOnTheSample::oldRecord(int32_t key, const QString& guid) const {
    if (guid.isEmpty())
        return fieldText(*commitRecord(*session, trackerschema::kRequirement, {{"Req_ID", QString::number(key)}}),
                         QStringLiteral("dbid"));
    return fieldText(*commitRecord(*session, trackerschema::kRequirement, {{"Req_ID", QString::number(key)}, {"Req_GUID", guid}}),
                     QStringLiteral("dbid"));
}

int32_t UpgradeOnTheSample::keyOf(const char* tag) const { return sample.main().requirements.value(QString::fromLatin1(tag)); }

QString UpgradeOnTheSample::oldRecordOf(const char* tag) const { return oldRecord(keyOf(tag)); }

// Entries are joined by line breaks to fill the list field. ASSERT_EQ returns from this helper
// only, so after a failed validation the calling test goes on with the change uncommitted.
void UpgradeOnTheSample::setOldList(const QString& type, const QString& id, const QStringList& entries) const {
    const auto record = session->getEntity(type, id);
    session->editEntity(record, QStringLiteral("Modify"));
    com::callMethod(*record, u"SetFieldValue", QStringLiteral("Requirements_List"), entries.join(u'\n'));
    ASSERT_EQ(com::callMethod(*record, u"Validate").toString(), QString());
    com::callMethod(*record, u"Commit");
}

// The record is committed first because setOldList needs its id to open it again.
QString UpgradeOnTheSample::changeRequest(const QString& type, const QString& repoProject, const QStringList& entries) const {
    const QString id = fieldText(*commitRecord(*session, type, {{"Headline", QStringLiteral("old form")}, {"RepoProject", repoProject}}),
                                 QStringLiteral("id"));
    setOldList(type, id, entries);
    return id;
}

void UpgradeOnTheSample::answerTrackerLogon() {
    harness.whenShown(QStringLiteral("frmDovrelLogon"), [this](ui::Form& form) {
        harness.type(form, QStringLiteral("txtUser"), QStringLiteral("alice"));
        harness.type(form, QStringLiteral("txtPassword"), TrackerFixture::kPassword);
        harness.click(form, QStringLiteral("cmdOK"));
    });
}

// One answer is queued for each repository window the test expects, and no password is typed
// there.
void UpgradeOnTheSample::answerLogons(int repositoryLogons) {
    answerTrackerLogon();
    for (int i = 0; i < repositoryLogons; ++i)
        harness.whenShown(QStringLiteral("YLLogon"), [this](ui::Form& form) {
            harness.type(form, QStringLiteral("txtUserName"), QStringLiteral("admin"));
            harness.click(form, QStringLiteral("cmdOK"));
        });
}

// Printed text and errors gather in one string in the order they occur, and the wait returns at
// once so the run cannot block.
int UpgradeOnTheSample::runUpgrade(const QStringList& arguments) {
    console.clear();
    return run(arguments, {[this](const QString& text) {
                               console += text;
                               return true;
                           },
                           [] {}, [this](const QString& text) { console += text; }});
}

// Another user's session shows what was committed, not what the fixture's own session may hold. A
// failed read becomes text such as "<error 5>", so a test can compare it like a value.
QString UpgradeOnTheSample::recordText(const QString& type, const QString& name, const QString& field) const {
    const auto other = tracker.logon(QStringLiteral("bob"));
    try {
        return fieldText(*other->getEntity(type, name), field);
    } catch (const com::Error& error) {
        return QStringLiteral("<error %1>").arg(error.number());
    }
}

}  // namespace plexorupgrade::testing
