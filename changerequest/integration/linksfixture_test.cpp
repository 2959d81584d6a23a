/*
 * Prepares, for each test, a sample project associated with the tracker, a saved feature setup and
 * three committed defects, and supplies the helpers that read the results back. Answers to windows
 * have to be registered before the action under test opens those windows. Links and proxy keys are
 * read through new logons as bob, so a test compares what was stored and not what the fixture's
 * own session holds.
 */
#include "linksfixture_test.h"

#include "featuresetup_testing.h"

#include "main.h"

#include "testing/testmodule.h"

#include "setup.h"
#include "setupstorage.h"
#include "singleton.h"
#include "toolfactory.h"
#include "ylsetup.h"

#include "com/activation.h"
#include "dovrel/admin/adminproject.h"
#include "dovrel/dovrelentity.h"
#include "dovrel/testing/screenshotpath.h"
#include "dovrel/trackerschema.h"
#include "repository/model/attrvalue.h"
#include "repository/model/reqtype.h"
#include "repository/sample/samplebuilder.h"
#include "testing/regsvr.h"
#include "ui/form.h"

namespace plexorintegration::testing {

using dovrel::testing::commitRecord;
using dovrel::testing::fieldText;
namespace trackerschema = dovrel::trackerschema;

QString text(int32_t id) { return common::resourceText(IntegrationModule::resource(), id); }

// Runs once for the suite, not for each test. The first library that does not register ends it,
// and the failure message names that library.
void LinksOnTheSample::SetUpTestSuite() {
    common::testing::registerComponents();
    for (const char* library : {VL_LIB_PLEXORLINKSTORAGE, VL_LIB_DOVREL, VL_LIB_KADMINSERVER, VL_LIB_VLREQUIREMENTGUI})
        ASSERT_EQ(testing_env::regsvr({QString::fromUtf8(library)}), 0) << library;
}

void LinksOnTheSample::SetUp() {
    TrackerTest::SetUp();
    // The instance outlives a single test, so one left by an earlier test is dropped before this
    // test's tools are installed.
    singleton::releaseInstance();
    for (ToolKind kind : {ToolKind::Dovrel, ToolKind::Veltra})
        toolfactory::install(kind, {});  // the library's own tools
    adminFile = folder.filePath(QStringLiteral("Sample.adm"));
    // These steps build on each other: the association needs the file path, and
    // requirement("FEAT1") below goes through the project opened here.
    associateSample(sample, tracker, *session, adminFile);
    project = sample.open();
    QString error;
    ASSERT_TRUE(saveFeatureSetup(session, project, requirement("FEAT1"), sample.mainPath(), error)) << error.toStdString();
    // The headlines are D0, D1 and D2, and the IDs are appended in that order, so ids[1] belongs
    // to the defect D1.
    for (int i = 0; i < 3; ++i)
        ids.append(fieldText(*commitRecord(*session, trackerschema::kDefect,
                                           {{"Headline", QStringLiteral("D%1").arg(i)}, {"RepoProject", kAdminName}}),
                             QStringLiteral("id")));
}

void LinksOnTheSample::TearDown() {
    // The order of SetUp reversed: the instance goes first, while everything the base fixture set
    // up is still there.
    singleton::releaseInstance();
    TrackerTest::TearDown();
}

com::Ptr<repository::Requirement> LinksOnTheSample::requirement(const char* tag) const {
    return project->getRequirement(sample.main().requirements.value(QString::fromLatin1(tag)), 1);
}

// The requirement is used without a check, so the tag has to name one that the sample has.
com::Ptr<com::Dispatchable> LinksOnTheSample::linkValue(const char* tag) const {
    return requirement(tag)->attrValue(QStringLiteral("Defect"), 4);
}

// Only registers the answers; they run later, when a window is shown. The rows and the picture
// name are therefore captured by value, since the parameters are gone by then. The logon answer
// uses nothing but the harness, a member.
void LinksOnTheSample::answerTrackerWindows(std::vector<int> rows, const QString& picture) {
    harness.whenShown(QStringLiteral("frmDovrelLogon"), [&](ui::Form& form) { harness.click(form, QStringLiteral("cmdOK")); });
    harness.whenShown(QStringLiteral("frmDovrelAssociate"), [this, rows, picture](ui::Form& form) {
        harness.chooseRows(form, QStringLiteral("lstRecords"), rows);
        if (!picture.isEmpty()) {
            EXPECT_TRUE(ui::testing::Harness::screenshot(form, dovrel::testing::screenshotPath(picture)));
        }
        harness.click(form, QStringLiteral("cmdOK"));
    });
}

QString LinksOnTheSample::storedLinks(const QString& id) const {
    return fieldText(*defect(id), QStringLiteral("Requirements_List"));
}

com::Ptr<com::Dispatchable> LinksOnTheSample::defect(const QString& id) const {
    return tracker.logon(QStringLiteral("bob"))->getEntity(trackerschema::kDefect, id);
}

QString LinksOnTheSample::proxyKey(const char* tag) const {
    const auto other = tracker.logon(QStringLiteral("bob"));
    // Filled by the call through its by-reference argument; the key is then read from the record
    // it holds.
    com::Variant proxy;
    const com::Ptr<com::Dispatchable> storage = com::createObject(u"PlexorLinkStorage.DVLinkStorage");
    com::callMethod(*storage, u"CreateFromVeltra", com::Variant(other), com::Variant(linkValue(tag)), com::Variant::byRef(proxy),
                    QString());
    return fieldText(*proxy.toObject(), QStringLiteral("dbid"));
}

}  // namespace plexorintegration::testing
