// DovrelTool end to end on the sample project and the tracker stand-in, both engines: the
// administration project named by the project's VIZU, the tracker's logon window and
// association dialog answered by the harness, the links read back from another session after
// Commit; each member's results, error texts and raises.
#include "connector.h"
#include "linksfixture_test.h"
#include "dovreltool.h"
#include "dovreltoolimpl.h"
#include "integration.h"
#include "integrationmodule.h"
#include "singleton.h"
#include "toolfactory.h"

#include "testing/testmodule.h"

#include "setup.h"
#include "setupstorage.h"
#include "ylsetup.h"

#include "dovrel/admin/adminproject.h"
#include "dovrel/dovrelentity.h"
#include "dovrel/dovrelhooks.h"
#include "dovrel/testing/screenshotpath.h"
#include "dovrel/testing/screenshotpath.h"
#include "dovrel/testing/trackerfixture.h"
#include "dovrel/testing/trackertest.h"
#include "dovrel/trackerschema.h"
#include "repository/model/attr.h"
#include "repository/model/attrvalue.h"
#include "repository/model/reqtype.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/testing/testdatabases.h"
#include "testing/regsvr.h"
#include "com/activation.h"
#include "ui/form.h"
#include "ui/testing/harness.h"

#include <QTemporaryDir>

#include <QScopeGuard>

#include <gtest/gtest.h>

namespace plexorintegration {
namespace {

using common::testing::raised;
using testing::text;
using dovrel::testing::commitRecord;
using dovrel::testing::fieldText;
using repository::Engine;
namespace trackerschema = dovrel::trackerschema;

// The tests OR this base with a resource id to get the number they expect of a raised error, so
// kOwn | 22005 is the raise whose text is text(22005).
constexpr int32_t kOwn = com::kObjectErrorBase;

// Each test starts with a tool of its own, taken the way a caller takes it, from the connector's
// Integration, and calls the members late bound by name. Results therefore pass through the
// dispatch table and by-reference Variants, not through the C++ signatures.
class DovrelToolOnTheSample : public testing::LinksOnTheSample {
protected:
    // The base runs first because linkValue and requirement look FEAT1 up in the sample it sets
    // up. No logon exists yet; the first member that needs one opens it.
    void SetUp() override {
        LinksOnTheSample::SetUp();
        value = linkValue("FEAT1");
        requirementObject = requirement("FEAT1");
        tool = connector->getUniqueInstance()->getDovrelTool();
    }
    void TearDown() override {
        // The fixture drops its tool before the base is torn down, because the end of a tool logs
        // off the tracker and unloads the link storage, and both need the sample still in place.
        tool = {};
        LinksOnTheSample::TearDown();
    }
    // Copies both texts into Variants for the by-reference arguments and back after the call. When
    // the call raises, the copying back is skipped and the caller's list and error keep what they
    // held.
    Returns associate(QString& list, QString& error) {
        com::Variant listVar(list);
        com::Variant errorVar(error);
        const auto result = Returns(com::callMethod(*tool, u"AssociateFromVeltra", com::Variant(value), int32_t(0), int32_t(0),
                                                    int32_t(0), com::Variant::byRef(listVar), com::Variant::byRef(errorVar))
                                        .toLong());
        list = listVar.toString();
        error = errorVar.toString();
        return result;
    }
    QString proxyKey() const { return LinksOnTheSample::proxyKey("FEAT1"); }

    com::Ptr<com::Dispatchable> value;
    com::Ptr<repository::Requirement> requirementObject;
    com::Ptr<Connector> connector = com::makeObject<Connector>();
    com::Ptr<com::Dispatchable> tool;
};

TEST_P(DovrelToolOnTheSample, AssociateFromVeltraLinksCommitsAndRelinks) {
    // Rows 0 and 1 of the dialog are the records ids[0] and ids[1], which is the list expected
    // below. The screenshot is asked for in the SQLite run only, so the two engine runs don't
    // write the same picture.
    answerTrackerWindows({0, 1}, GetParam() == Engine::SQLite ? QStringLiteral("dovreltool-association-dialog.png") : QString());
    QString list;
    QString error;
    ASSERT_EQ(associate(list, error), Returns::OK) << error.toStdString();
    EXPECT_EQ(list, ids[0] + u',' + ids[1]);
    EXPECT_EQ(error, QString());
    EXPECT_EQ(storedLinks(ids[0]), QString());  // nothing stored before Commit
    com::callMethod(*tool, u"Commit", com::Variant(value));
    const QString key = proxyKey();
    EXPECT_FALSE(key.isEmpty());
    EXPECT_EQ(storedLinks(ids[0]), key);
    EXPECT_EQ(storedLinks(ids[1]), key);

    // The same tool again: no second logon window, the old list checked, one link dropped, one made.
    harness.whenShown(QStringLiteral("frmDovrelAssociate"), [&](ui::Form& form) {
        // The list passed in still names ids[0] and ids[1] from the first call. Choosing rows 1
        // and 2 drops ids[0], keeps ids[1] and adds ids[2], so one pass covers a removed, a kept
        // and a new link. Only the association dialog gets an answer, since the logon for the same
        // project is reused.
        harness.chooseRows(form, QStringLiteral("lstRecords"), {1, 2});
        harness.click(form, QStringLiteral("cmdOK"));
    });
    EXPECT_EQ(associate(list, error), Returns::OK) << error.toStdString();
    EXPECT_EQ(list, ids[1] + u',' + ids[2]);
    com::callMethod(*tool, u"Commit", com::Variant(value));
    EXPECT_EQ(storedLinks(ids[0]), QString());
    EXPECT_EQ(storedLinks(ids[1]), key);
    EXPECT_EQ(storedLinks(ids[2]), key);
    EXPECT_EQ(proxyKey(), key);  // one proxy

    // "DVI_Integration" stays "Running" on the tool's session while the tool holds it.
    const com::LateBound toolSession = tool.query<DovrelTool>()->implementation().session();
    EXPECT_EQ(toolSession.call(u"GetSessionVariable", QStringLiteral("DVI_Integration")).toString(), QStringLiteral("Running"));
    // The dialog's variable lives only as long as dialogAssociate, whose scope guard empties it,
    // while the integration's variable lasts until logoff.
    EXPECT_EQ(toolSession.call(u"GetSessionVariable", QStringLiteral("DVI_YLAssociateDlg")).toString(), QString());
}

TEST_P(DovrelToolOnTheSample, ACommitHookCallingVeltraToolValidateStandsAsideWhileTheIntegrationRuns) {
    const com::Ptr<com::Dispatchable> veltra = connector->getUniqueInstance()->getVeltraTool();
    QStringList validated;
    // The hook runs at the commit of a defect, whichever session commits it. It captures veltra
    // and validated by reference, so it must not outlive this test.
    const int hook = dovrel::DovrelHooks::add(trackerschema::kDefect, dovrel::HookEvent::Commit,
                                              [&](dovrel::DovrelSession& s, dovrel::DovrelEntity& record) {
        // The variable is read from the session that commits the record, so it tells the
        // integration's edits from a user's edit even when both sessions are open at once.
        if (s.getSessionVariable(QStringLiteral("DVI_Integration")).toString() == QStringLiteral("Running"))
            return;  // the integration's own edit
        // Validate takes its list by reference as one comma-separated text, while the record's
        // field holds the requirement keys as separate values, hence the join.
        com::Variant list(record.values(QStringLiteral("Requirements_List")).join(u','));
        com::Variant error{QString()};
        validated << QString::number(com::callMethod(*veltra, u"Validate", com::Variant(com::Ptr<com::Dispatchable>(&record)),
                                                     QStringLiteral("Requirements_List"), com::Variant::byRef(list),
                                                     com::Variant::byRef(error))
                                         .toLong());
    });
    // Declared after the objects the hook refers to, so the hook is removed before they are
    // destroyed, also when an ASSERT leaves the test early.
    const auto removeHook = qScopeGuard([&] { dovrel::DovrelHooks::remove(hook); });
    answerTrackerWindows({0});
    QString list;
    QString error;
    ASSERT_EQ(associate(list, error), Returns::OK) << error.toStdString();
    com::callMethod(*tool, u"Commit", com::Variant(value));
    EXPECT_EQ(storedLinks(ids[0]), proxyKey());
    // Commit did edit a defect, as the stored link shows, so an empty list means the hook ran into
    // its early return and not that there was nothing to commit.
    EXPECT_TRUE(validated.isEmpty());

    // A user's own edit in a session of its own: the hook validates.
    harness.whenShown(QStringLiteral("YLLogon"), [&](ui::Form& form) {
        harness.type(form, QStringLiteral("txtUserName"), QStringLiteral("admin"));
        harness.click(form, QStringLiteral("cmdOK"));
    });
    // This session was not opened by the tool, so nobody has set "DVI_Integration" on it and the
    // hook goes on to Validate. That call needs a logon on the requirement side, which the YLLogon
    // answer above supplies.
    const auto user = tracker.logon(QStringLiteral("bob"));
    const auto record = user->getEntity(trackerschema::kDefect, ids[1]);
    user->editEntity(record, QStringLiteral("Modify"));
    ASSERT_EQ(record->setFieldValue(QStringLiteral("Headline"), com::Variant(QStringLiteral("edited"))), QString());
    record->commit();
    // One commit gives one hook run. A second entry would mean that Validate had itself committed
    // a defect and set the hook off again.
    ASSERT_EQ(validated.size(), 1);
    EXPECT_EQ(validated.front(), QString::number(int32_t(Returns::OK)));
}

TEST_P(DovrelToolOnTheSample, CancelAndAGoneRecordInTheList) {
    // The windows are answered one by one here because the association dialog has to be cancelled.
    harness.whenShown(QStringLiteral("frmDovrelLogon"), [&](ui::Form& form) { harness.click(form, QStringLiteral("cmdOK")); });
    harness.whenShown(QStringLiteral("frmDovrelAssociate"), [&](ui::Form& form) { harness.click(form, QStringLiteral("cmdCancel")); });
    // CQ00009999 has the form idFormat gives to number 9999 with the prefix CQ, so it is a
    // well-formed id that no record carries.
    QString list = ids[0] + QStringLiteral(",CQ00009999");
    QString error;
    // Cancel in the dialog doesn't bring the old list back: the check that runs before the dialog
    // has already taken the missing id out of the list and put it into error.
    EXPECT_EQ(associate(list, error), Returns::Cancel);
    EXPECT_EQ(list, ids[0]);  // re-linked by the check, the gone one dropped
    EXPECT_EQ(error, QStringLiteral("CQ00009999"));

    // Validate: the gone record is reported, the edits reverted.
    com::Variant checked(ids[1] + QStringLiteral(",CQ00009999"));
    // This runs on the same tool, already logged on, so no window is answered. The project, path,
    // user and password are left empty.
    com::Variant report{QString()};
    EXPECT_EQ(com::callMethod(*tool, u"Validate", com::Variant(value), 0, 0, 0, QString(), QString(), QString(), QString(),
                              com::Variant::byRef(checked), com::Variant::byRef(report))
                  .toLong(),
              int32_t(Returns::Cancel));
    EXPECT_EQ(checked.toString(), ids[1]);
    EXPECT_EQ(report.toString(), QStringLiteral("CQ00009999"));
    // The id survives in the returned list although its link is not stored: an answer other than
    // OK makes toolValidate roll back, and the list only says which records exist.
    EXPECT_EQ(storedLinks(ids[1]), QString());  // reverted, nothing stored
}

TEST_P(DovrelToolOnTheSample, MembersAnswerAsATable) {
    // One row is one call with its expected outcome. When raises is set, the call has to raise
    // that number and answer is not looked at; when it is 0, the returned Variant is compared with
    // answer.
    struct Case {
        const char* what;
        std::function<com::Variant(com::Variant& error)> call;
        int32_t raises;  // 0: answers
        com::Variant answer;
        // An empty text means that the error is not compared, not that it must be empty.
        QString error;
    };
    // The rows share one tool and run from top to bottom. The web row relies on no silent logon
    // having succeeded before it, so a row with a successful DVLogon has to come after it.
    const Case cases[] = {
        {"AssociateFromVeltra of Empty",
         [&](com::Variant& e) {
             com::Variant list{QString()};
             return com::callMethod(*tool, u"AssociateFromVeltra", com::Variant(), 0, 0, 0, com::Variant::byRef(list),
                                    com::Variant::byRef(e));
         },
         kOwn | 22005, {}, text(22005)},
        {"Validate of Empty",
         [&](com::Variant& e) {
             // The missing value that makes AssociateFromVeltra raise is answered by Validate with
             // Returns::Error. The text in the error argument is the same for both.
             com::Variant list{QString()};
             return com::callMethod(*tool, u"Validate", com::Variant(), 0, 0, 0, QString(), QString(), QString(), QString(),
                                    com::Variant::byRef(list), com::Variant::byRef(e));
         },
         0, com::Variant(int32_t(Returns::Error)), text(22005)},
        {"CreateFromVeltra for the web before DVLogon",
         [&](com::Variant& e) {
             // The last argument asks for the web path, which shows no logon window and accepts
             // only a session opened earlier by DVLogon; without one logOnFor raises 22043.
             com::Variant number{QString()};
             return com::callMethod(*tool, u"CreateFromVeltra", com::Variant(value), com::Variant::byRef(number),
                                    com::Variant::byRef(e), true);
         },
         kOwn | 22043, {}, text(22043)},
        {"DVLogon with a wrong password",
         [&](com::Variant& e) {
             // The database set comes before the database, as in the member's dvSchema and
             // dvDatabase. A refused password is answered with False and doesn't raise.
             return com::callMethod(*tool, u"DVLogon", dovrel::testing::TrackerFixture::kSet, QStringLiteral("CQ"),
                                    QStringLiteral("bob"), QStringLiteral("wrong"), com::Variant::byRef(e));
         },
         0, com::Variant(false), QString()},
        {"GetDVInfo of the project",
         [&](com::Variant& e) {
             com::Variant schema{QString()};
             com::Variant database{QString()};
             com::Variant projectVar{com::Ptr<com::Dispatchable>(project)};
             const com::Variant answer = com::callMethod(*tool, u"GetDVInfo", com::Variant::byRef(projectVar),
                                                         com::Variant::byRef(schema), com::Variant::byRef(database),
                                                         com::Variant::byRef(e));
             // The schema argument receives the name of the database set and the database argument
             // that of the database; swapped results would read "CQ/TestSet".
             EXPECT_EQ(schema.toString() + u'/' + database.toString(), QStringLiteral("TestSet/CQ"));
             return answer;
         },
         0, com::Variant(true), QString()},
        {"GetDVInfo of nothing",
         [&](com::Variant& e) {
             com::Variant schema{QString()};
             com::Variant database{QString()};
             // An Empty Variant holds no object, and the member turns that into False with the
             // object-not-set text and doesn't let the error out.
             com::Variant nothing;
             return com::callMethod(*tool, u"GetDVInfo", com::Variant::byRef(nothing), com::Variant::byRef(schema),
                                    com::Variant::byRef(database), com::Variant::byRef(e));
         },
         0, com::Variant(false), com::Error(com::kErrObjectNotSet).description()},
    };
    for (const Case& c : cases) {
        // A fresh text for each row, so an error left by one call can't satisfy the next row's
        // check.
        com::Variant error{QString()};
        if (c.raises != 0) {
            EXPECT_EQ(raised([&] { c.call(error); }).number(), c.raises) << c.what;
        } else {
            EXPECT_EQ(c.call(error), c.answer) << c.what;
        }
        if (!c.error.isEmpty()) {
            // Also checked for the rows that raise: the by-reference text has to be filled before
            // the error leaves the member.
            EXPECT_EQ(error.toString(), c.error) << c.what;
        }
        // Error texts reach users and logs, so the tracker password must not turn up in them in
        // any row.
        EXPECT_FALSE(error.toString().contains(dovrel::testing::TrackerFixture::kPassword)) << c.what;
    }
}

TEST_P(DovrelToolOnTheSample, ATrackerDatabaseTheIntegrationCannotWorkInEndsTheLogonEachTime) {
    const auto associateOnce = [&] {
        // The logon window is answered anew for each call, because a failed check must leave no
        // logon to reuse. The association dialog has no answer, as the call has to end before it
        // opens.
        harness.whenShown(QStringLiteral("frmDovrelLogon"), [&](ui::Form& form) { harness.click(form, QStringLiteral("cmdOK")); });
        QString list = ids[0];
        QString error;
        const Returns answer = associate(list, error);
        // The list comes back as it was given: no record was looked up, so none could be dropped
        // from it.
        EXPECT_EQ(list, ids[0]);
        EXPECT_EQ(error, QString());
        return answer;
    };
    // A database of another code page: the box, and no logon; the next call checks again.
    const dovrel::testing::TrackerFixture japanese(GetParam(), 932, QStringLiteral("JP"));
    // The administration project and the tracker database are logged on to with the same user name
    // and password, so this second database needs a user of that name too.
    trackerschema::addUser(japanese.store(), QStringLiteral("admin"), QString(), false);
    // The administration project now names JP as its tracker database. It is read at the logon, so
    // the tool of this test picks the change up without being made again.
    dovrel::admin::AdminProject::write(adminFile, {testing::kAdminName, sample.mainPath(), QStringLiteral("JP"),
                                                    dovrel::testing::TrackerFixture::kSet, {}});
    // The second round is the real check. Had the first left the administration project open,
    // isLoggedOn would be true and the call would go on in the database just turned down.
    for (int call = 0; call < 2; ++call) {
        harness.answerNextMessageBox(1, text(22034));
        EXPECT_EQ(associateOnce(), Returns::Empty) << "call " << call;
    }
    // One box for each call, so the check did run twice.
    EXPECT_EQ(harness.messageBoxes().shown().size(), 2);

    // A database without the packages the integration needs: 22018, each time.
    dovrel::admin::AdminProject::write(adminFile, {testing::kAdminName, sample.mainPath(), QStringLiteral("CQ"),
                                                    dovrel::testing::TrackerFixture::kSet, {}});
    // Replaces the package rows with a pair that fails the compliance test. The code page is fine
    // this time, so the logon gets as far as that test and raises.
    tracker.store().database().run(QStringLiteral("DELETE FROM DV_PACKAGE"));
    tracker.store().addPackage({QStringLiteral("Repository"), QStringLiteral("2.1")});
    tracker.store().addPackage({QStringLiteral("Veltra"), QStringLiteral("1.5")});
    for (int call = 0; call < 2; ++call) {
        // The raise passes straight through associateOnce, so its checks of list and error don't
        // run here.
        const com::Error e = raised([&] { associateOnce(); });
        EXPECT_EQ(e.number(), kOwn | 22018) << "call " << call;
        EXPECT_EQ(e.description(), text(22018)) << "call " << call;
    }
}

TEST_P(DovrelToolOnTheSample, DVLogonOpensTheSessionTheWebFormsUse) {
    com::Variant error{QString()};
    ASSERT_TRUE(com::callMethod(*tool, u"DVLogon", dovrel::testing::TrackerFixture::kSet, QStringLiteral("CQ"),
                                QStringLiteral("bob"), dovrel::testing::TrackerFixture::kPassword, com::Variant::byRef(error))
                    .toBool())
        << error.toString().toStdString();
    // The number starts with a text of its own, which shows that the member writes its result over
    // it.
    com::Variant number{QStringLiteral("kept")};
    EXPECT_EQ(com::callMethod(*tool, u"CreateFromVeltra", com::Variant(value), com::Variant::byRef(number),
                              com::Variant::byRef(error), true)
                  .toLong(),
              int32_t(Returns::OK));
    EXPECT_EQ(number.toString(), proxyKey());

    // The refresh needs the newer package generation; this one answers what it refreshed.
    com::Variant refreshError{QString()};
    const com::Variant refreshed = com::callMethod(*tool, u"RefreshRequirementFromYL", com::Variant(requirementObject),
                                                   com::Variant::byRef(refreshError), true);
    // The answer is a bit set from 0 to 3, with 1 for the requirement and 2 for the proxy, so any
    // count of refreshed sides passes. An old package generation would raise 22045 before this
    // line.
    EXPECT_GE(refreshed.toLong(), 0) << refreshError.toString().toStdString();
}

// The caller's own session: the proxy made in it without a logon window, the session adopted and
// "DVI_Integration" empty again when the member ends.
TEST_P(DovrelToolOnTheSample, CreateDVReqWithSessionMakesTheProxyInTheCallersSession) {
    // The session belongs to the test, and no window is answered: the member has to work without
    // any logon of its own.
    const auto own = tracker.logon(QStringLiteral("bob"));
    com::Variant number{QString()};
    com::Variant error{QString()};
    EXPECT_EQ(com::callMethod(*tool, u"CreateDVReqWithSession", com::Variant(value), com::Variant::byRef(number),
                              com::Variant::byRef(error), com::Variant(own))
                  .toLong(),
              int32_t(Returns::OK))
        << error.toString().toStdString();
    EXPECT_EQ(number.toString(), proxyKey());
    EXPECT_EQ(own->getSessionVariable(QStringLiteral("DVI_Integration")).toString(), QString());
    EXPECT_TRUE(harness.messageBoxes().shown().isEmpty());

    // Without a value the call fails with 22005, the session untouched.
    EXPECT_EQ(raised([&] {
                  com::callMethod(*tool, u"CreateDVReqWithSession", com::Variant(), com::Variant::byRef(number),
                                  com::Variant::byRef(error), com::Variant(own));
              }).number(),
              kOwn | 22005);
    EXPECT_EQ(own->getSessionVariable(QStringLiteral("DVI_Integration")).toString(), QString());
}

TEST_P(DovrelToolOnTheSample, ViewDVRequirementShowsTheRecordOrSaysThereIsNone) {
    // Answered once for both calls below, since the second finds the project already logged on.
    harness.whenShown(QStringLiteral("frmDovrelLogon"), [&](ui::Form& form) { harness.click(form, QStringLiteral("cmdOK")); });
    // No proxy has the number 99999, so the member shows its box, whose text has to carry that
    // number.
    harness.answerNextMessageBox(1, QStringLiteral("99999"));
    com::Variant error{QString()};
    EXPECT_TRUE(com::callMethod(*tool, u"ViewDVRequirement", com::Variant(value), int32_t(99999), com::Variant::byRef(error))
                    .isEmpty());

    const QString key = proxyKey();
    // Both outcomes return Empty and an answer that is never asked for doesn't fail by itself, so
    // this flag is the proof that the form opened.
    bool shown = false;
    harness.whenShown(QStringLiteral("frmDovrelRecord"), [&](ui::Form& form) {
        shown = true;
        if (GetParam() == Engine::SQLite) {
            EXPECT_TRUE(ui::testing::Harness::screenshot(form, dovrel::testing::screenshotPath(QStringLiteral("dovreltool-record-form.png"))));
        }
        harness.click(form, QStringLiteral("cmdClose"));
    });
    EXPECT_TRUE(com::callMethod(*tool, u"ViewDVRequirement", com::Variant(value), key.toInt(), com::Variant::byRef(error))
                    .isEmpty());
    EXPECT_TRUE(shown);
}

TEST_P(DovrelToolOnTheSample, AnUnregisteredLinkStorageIsACreationError) {
    ASSERT_EQ(testing_env::regsvr({QStringLiteral("-u"), QString::fromUtf8(VL_LIB_PLEXORLINKSTORAGE)}), 0);
    const com::Error e = raised([&] { connector->getUniqueInstance()->getDovrelTool(); });
    // Registered again before the expectations, so that a failed one can't leave the class missing
    // for the tests that follow.
    ASSERT_EQ(testing_env::regsvr({QString::fromUtf8(VL_LIB_PLEXORLINKSTORAGE)}), 0);
    // The source names the members the error passed through: the constructor where it arose comes
    // first and the member the caller used comes last.
    EXPECT_TRUE(e.source().contains(QStringLiteral("PlexorIntegration.DovrelToolImpl.Class_Initialize"))) << e.source().toStdString();
    EXPECT_TRUE(e.source().endsWith(QStringLiteral("PlexorIntegration.Integration.GetDovrelTool")));
}

INSTANTIATE_TEST_SUITE_P(, DovrelToolOnTheSample, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace plexorintegration
