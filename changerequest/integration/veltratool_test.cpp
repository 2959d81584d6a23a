// VeltraTool end to end on the sample project and the tracker stand-in, both engines: the
// repository project found from a defect's administration project, the repository logon dialog
// and the requirement picker answered by the harness, links read back after Commit from another
// project object and another session; remembered logons; the members' answers.
#include "connector.h"
#include "integration.h"
#include "linksfixture_test.h"
#include "rememberedlogons.h"
#include "veltratool.h"
#include "veltratoolimpl.h"

#include "testing/testmodule.h"

#include "dovrel/dovrelentity.h"
#include "dovrel/testing/screenshotpath.h"
#include "dovrel/trackerschema.h"
#include "repository/model/attrvalue.h"
#include "repository/model/requirement.h"
#include "repository/sample/samplebuilder.h"
#include "repository/testing/testdatabases.h"
#include "ui/form.h"
#include "ui/listbox.h"
#include "ui/tabcontrol.h"
#include "ui/textbox.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace plexorintegration {
namespace {

using dovrel::testing::fieldText;
using repository::Engine;
using testing::text;
namespace trackerschema = dovrel::trackerschema;

// Each test gets one tool from its own connector, and the helpers call it by member name through
// the dispatch interface, the way a hook does, so argument passing by reference is tested along
// with the logic.
class VeltraToolOnTheSample : public testing::LinksOnTheSample {
protected:
    void SetUp() override {
        // The base fixture goes first because it prepares the sample project and tracker that the
        // tool will work on; TearDown runs the other way round and drops the tool first.
        LinksOnTheSample::SetUp();
        tool = connector->getUniqueInstance()->getVeltraTool();
    }
    void TearDown() override {
        tool = {};
        LinksOnTheSample::TearDown();
    }
    // The repository logon as the user fills it in, then the picked requirements by tag.
    void answerLogonAndPicker(const QStringList& tags, const QString& password = QString(),
                              const QString& picture = QString()) {
        // The handler runs later, inside the call that opens the window, so the password is
        // captured by value: the parameter no longer exists by then.
        harness.whenShown(QStringLiteral("YLLogon"), [this, password](ui::Form& form) {
            harness.type(form, QStringLiteral("txtUserName"), QStringLiteral("admin"));
            harness.type(form, QStringLiteral("txtPassword"), password);
            harness.click(form, QStringLiteral("cmdOK"));
        });
        answerPicker(tags, picture);
    }
    void answerPicker(const QStringList& tags, const QString& picture = QString()) {
        harness.whenShown(QStringLiteral("frmReqBrowser"), [this, tags, picture](ui::Form& form) {
            auto* list = harness.find<ui::ListBox>(form, QStringLiteral("lReqs"));
            std::vector<int> rows;
            // A row counts when it starts with the tag and a space or contains the tag and a
            // colon. The extra character matters: "FEAT1" alone would also match a row for FEAT10.
            for (int i = 0; i < list->listCount(); ++i)
                for (const QString& tag : tags)
                    if (list->list(i).startsWith(tag + u' ') || list->list(i).contains(tag + u':'))
                        rows.push_back(i);
            // Fewer rows than tags means that a requirement is missing from the picker, more means
            // that a tag was ambiguous; either way the selection would not be the intended one.
            ASSERT_EQ(rows.size(), size_t(tags.size())) << list->list(0).toStdString();
            harness.chooseRows(form, QStringLiteral("lReqs"), rows);
            if (!picture.isEmpty()) {
                EXPECT_EQ(form.caption(), text(22024));
                EXPECT_TRUE(ui::testing::Harness::screenshot(form, dovrel::testing::screenshotPath(picture)));
            }
            harness.click(form, QStringLiteral("cmdOK"));
        });
    }
    // Both strings are in and out: they are wrapped in variants for the by-reference call and read
    // back afterwards, so a test can also check that a list was left unchanged.
    Returns associate(const com::Ptr<com::Dispatchable>& on, const QString& id, QString& list, QString& error) {
        com::Variant listVar(list);
        com::Variant errorVar(error);
        const auto result = Returns(com::callMethod(*on, u"AssociateFromDovrel", com::Variant(defectIn(id)),
                                                    QStringLiteral("Requirements_List"), com::Variant::byRef(listVar),
                                                    com::Variant::byRef(errorVar))
                                        .toLong());
        list = listVar.toString();
        error = errorVar.toString();
        return result;
    }
    // The defect as the tool's caller (the tracker's hook) holds it: in the test's session.
    com::Ptr<com::Dispatchable> defectIn(const QString& id) {
        // Each ID is fetched once and then reused, so Associate and the later Commit give the tool
        // the same record object, not two separately loaded ones.
        if (!records.contains(id))
            records.insert(id, session->getEntity(trackerschema::kDefect, id));
        return records.value(id);
    }
    // The link list of a requirement as a fresh project object reads it.
    QString linkList(const char* tag) {
        // Reading through a newly opened project shows what has been saved; changes still pending
        // in the tool's own project do not appear here.
        const auto fresh = sample.open();
        return com::getProperty(*fresh->getRequirement(sample.main().requirements.value(QString::fromLatin1(tag)), 1)
                                     ->attrValue(QStringLiteral("Defect"), 4),
                                u"Text")
            .toString();
    }

    com::Ptr<Connector> connector = com::makeObject<Connector>();
    com::Ptr<com::Dispatchable> tool;
    QHash<QString, com::Ptr<com::Dispatchable>> records;
};

TEST_P(VeltraToolOnTheSample, AssociateFromDovrelLinksBothSidesAfterCommit) {
    // The windows open inside the associate call, so their answers are set up before it. The
    // picture is taken for one engine, which keeps the two runs from writing the same file.
    answerLogonAndPicker({QStringLiteral("FEAT1"), QStringLiteral("FEAT2")}, QString(),
                         GetParam() == Engine::SQLite ? QStringLiteral("veltratool-picker.png") : QString());
    QString list;
    QString error;
    ASSERT_EQ(associate(tool, ids[0], list, error), Returns::OK) << error.toStdString();
    EXPECT_EQ(error, QString());
    const QString keys = proxyKey("FEAT1") + u',' + proxyKey("FEAT2");
    EXPECT_EQ(list, keys);  // the proxies' keys go back to the hook
    EXPECT_EQ(linkList("FEAT1"), QString());  // nothing saved before Commit

    com::Variant commitError{QString()};
    // Commit goes to the same tool that made the association and names the same record; this is
    // the step that makes the link visible to the fresh project below.
    EXPECT_TRUE(com::callMethod(*tool, u"Commit", com::Variant(defectIn(ids[0])), com::Variant::byRef(commitError)).toBool())
        << commitError.toString().toStdString();
    EXPECT_EQ(linkList("FEAT1"), ids[0]);
    EXPECT_EQ(linkList("FEAT2"), ids[0]);
}

TEST_P(VeltraToolOnTheSample, APickedRequirementOfATypeOutsideTheSetupIsNamedAndLeftOut) {
    // A text attribute for the use cases, before the tool opens its project.
    const QString useCaseLinks = QStringLiteral("Change Requests");
    repository::sample::addTextAttribute(sample.mainDatabase(), sample.main(), useCaseLinks, {QStringLiteral("UC")});
    // The message shown when `outside` is picked beside FEAT1 for a defect (the logon asked once).
    const auto shownFor = [&](const QString& id, const char* outside, bool logon) {
        const QStringList tags{QStringLiteral("FEAT1"), QString::fromLatin1(outside)};
        if (logon)
            answerLogonAndPicker(tags);
        else
            answerPicker(tags);
        harness.answerNextMessageBox(1, tags[1]);
        QString list;
        QString error;
        // Picking a requirement of a foreign type does not fail the call: the answer is still OK,
        // and the returned list holds the FEAT1 proxy alone.
        EXPECT_EQ(associate(tool, id, list, error), Returns::OK) << error.toStdString();
        EXPECT_EQ(list, proxyKey("FEAT1"));
        EXPECT_EQ(harness.messageBoxes().last().request.style, 64);
        EXPECT_EQ(harness.messageBoxes().last().request.title, text(22029));
        return harness.messageBoxes().last().request.prompt;
    };
    // The logon is answered for this first call and not for the second one further down, which
    // uses the same tool and session.
    EXPECT_EQ(shownFor(ids[0], "SR1", true),
              text(22028).arg(requirement("SR1")->tag(2), QStringLiteral("SR"), QStringLiteral("'FEAT'"), QStringLiteral(".")));

    // A setup of several types names each, in setup order.
    const auto fresh = sample.open();
    // Pairs of type GUID and attribute GUID, in the order the message is expected to name them.
    // The GUIDs are read from the project because the setup is stored by GUID, not by prefix or
    // label.
    std::vector<std::pair<QString, QString>> entries;
    for (const auto& [prefix, label] : {std::pair{"SR", QStringLiteral("Owner")}, std::pair{"UC", useCaseLinks}}) {
        const com::Ptr<com::Dispatchable> type = com::getProperty(*fresh, u"ReqType", QString::fromLatin1(prefix), int32_t(4)).toObject();
        const com::Ptr<com::Dispatchable> attr = com::getProperty(*type, u"Attr", label, int32_t(4)).toObject();
        entries.emplace_back(com::getProperty(*type, u"GUID").toString(), com::getProperty(*attr, u"GUID").toString());
    }
    com::callMethod(*fresh, u"CloseProject");
    QString error;
    ASSERT_TRUE(testing::saveDefectSetup(session, project, sample.mainPath(), entries, error)) << error.toStdString();
    // TC1 is picked this time because SR is now part of the setup. The entries hold just SR and
    // UC, while the text expects 'FEAT' before them, so the saved setup must keep the type it
    // already had.
    EXPECT_EQ(shownFor(ids[1], "TC1", false), text(22028).arg(requirement("TC1")->tag(2), QStringLiteral("TC"),
                                                              QStringLiteral("'FEAT','SR','UC'"), QStringLiteral(".")));
    // One box for each of the two calls; a third would mean that an allowed type had been reported
    // as well.
    EXPECT_EQ(harness.messageBoxes().shown().size(), 2u);
}

TEST_P(VeltraToolOnTheSample, ThePropertiesDialogOfALinkedRequirement) {
    answerLogonAndPicker({QStringLiteral("FEAT1")});
    QString list;
    QString error;
    ASSERT_EQ(associate(tool, ids[0], list, error), Returns::OK) << error.toStdString();
    const QString tag = requirement("FEAT1")->tag(1);
    // Capturing by reference works here because the window opens and closes within the
    // GetProperties call, while the test's locals are still alive.
    harness.whenShown(QStringLiteral("frmVozOvaperty"), [&](ui::Form& form) {
        EXPECT_EQ(form.caption(), u'\'' + tag + u'\'' + text(22030));
        EXPECT_EQ(harness.find<ui::TabControl>(form, QStringLiteral("vsTab1"))->currentTab(), 2);  // the attributes
        // The rows are built when the window is activated.
        EXPECT_TRUE(harness.waitFor([&] {
            for (const QLabel* label : form.findChildren<QLabel*>())
                if (label->isVisible() && label->text().contains(QStringLiteral("Defect")))
                    return true;
            return false;
        }));
        // The custom rows are read-only here: their buttons stay disabled for a user who may edit.
        int customButtons = 0;
        // The rows' buttons share one object name, so they are collected as a group and the hidden
        // ones are left out.
        for (const QWidget* button : form.findChildren<QWidget*>(QStringLiteral("cmdCustom")))
            if (button->isVisible()) {
                ++customButtons;
                EXPECT_FALSE(button->isEnabled());
            }
        // Without this count the loop above would pass just as well when no button is found.
        EXPECT_GT(customButtons, 0);
        if (GetParam() == Engine::SQLite) {
            EXPECT_TRUE(ui::testing::Harness::screenshot(form, dovrel::testing::screenshotPath(QStringLiteral("veltratool-properties.png"))));
        }
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    com::Variant record{com::Ptr<com::Dispatchable>(defectIn(ids[0]))};
    com::Variant propertiesError{QString()};
    // After associating one requirement the list is a single proxy key, so it can serve as the ID
    // argument. The link has not been committed, so the window must also work on a pending
    // association.
    EXPECT_EQ(com::callMethod(*tool, u"GetProperties", com::Variant::byRef(record), QStringLiteral("Requirements_List"),
                              list, com::Variant::byRef(propertiesError))
                  .toLong(),
              int32_t(PropertiesResult::OK))
        << propertiesError.toString().toStdString();
}

TEST_P(VeltraToolOnTheSample, TheSessionRemembersTheLogonInTheEngineOnly) {
    // The project now needs a password, unlike in the tests that log on with an empty one, so a
    // logon that was not remembered could not pass unnoticed.
    sample.secureMainProject();
    const QString password = QStringLiteral("admin-pw");
    answerLogonAndPicker({QStringLiteral("FEAT1")}, password);
    QString list;
    QString error;
    ASSERT_EQ(associate(tool, ids[0], list, error), Returns::OK) << error.toStdString();

    // A second tool in the same session: no logon window, the picker only.
    const com::Ptr<com::Dispatchable> second = connector->getUniqueInstance()->getVeltraTool();
    // Just the picker is answered: if the second tool did not find the first one's logon, a logon
    // window would appear with no handler waiting for it.
    answerPicker({QStringLiteral("FEAT2")});
    QString secondList;
    ASSERT_EQ(associate(second, ids[1], secondList, error), Returns::OK) << error.toStdString();

    // These variables would be readable by any code in the tracker session, so the logon must not
    // be stored in them, neither the user name nor the password.
    for (const char* name : {"DVI_YLUsernameVar_", "DVI_YLPasswordVar_"})
        EXPECT_FALSE(session->hasSessionVariable(QString::fromLatin1(name) + sample.mainPath())) << name;
    // The dialog object itself does stay in the session, which is why its password property has to
    // be blank after use.
    const com::Ptr<com::Dispatchable> dialog = session->getSessionVariable(QStringLiteral("DVI_YLLogonDlg")).toObject();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(com::getProperty(*dialog, u"Password").toString(), QString());  // the dialog forgot it
    // Two tools have logged on through one session and the count is one, so the entry belongs to
    // the session and not to the tool.
    EXPECT_EQ(rememberedlogons::sessionCount(), 1);
    // Searches the stored values of the tracker database for the password as a substring, so it
    // would also be found inside a longer text.
    EXPECT_EQ(tracker.store().database().scalar(QStringLiteral("SELECT COUNT(*) FROM DV_VALUE WHERE VAL LIKE ?"),
                                                {QStringLiteral("%admin-pw%")}).toInt(),
              0);  // in no tracker record
    session->endSession();
    EXPECT_EQ(rememberedlogons::sessionCount(), 0);  // wiped with the session
}

TEST_P(VeltraToolOnTheSample, AWrongPasswordIsRefusedAndAStaleLogonReopensTheDialogWithTheUser) {
    sample.secureMainProject();
    // A single handler plays both attempts, because the window is expected to stay open after the
    // refusal. The message box answer is set before the click that raises the box.
    harness.whenShown(QStringLiteral("YLLogon"), [&](ui::Form& form) {
        harness.type(form, QStringLiteral("txtUserName"), QStringLiteral("admin"));
        harness.type(form, QStringLiteral("txtPassword"), QStringLiteral("wrong"));
        harness.answerNextMessageBox(1, text(22207));
        harness.click(form, QStringLiteral("cmdOK"));
        EXPECT_TRUE(form.isVisible());  // refused: the window stays
        // Checked between the two attempts: a password may be remembered only after it has opened
        // the project.
        EXPECT_EQ(rememberedlogons::sessionCount(), 0);
        harness.type(form, QStringLiteral("txtPassword"), QStringLiteral("admin-pw"));
        harness.click(form, QStringLiteral("cmdOK"));
    });
    answerPicker({QStringLiteral("FEAT1")});
    QString list;
    QString error;
    ASSERT_EQ(associate(tool, ids[0], list, error), Returns::OK) << error.toStdString();

    // The remembered password no longer opens the project: the dialog again, with the user filled in.
    rememberedlogons::remember(com::LateBound(session), sample.mainPath(), {QStringLiteral("admin"), QStringLiteral("stale")});
    // The first handler has been used up, so the reopened dialog needs its own. It expects the
    // user name to be filled in and the stale password not to be shown.
    harness.whenShown(QStringLiteral("YLLogon"), [&](ui::Form& form) {
        EXPECT_EQ(harness.find<ui::TextBox>(form, QStringLiteral("txtUserName"))->text(), QStringLiteral("admin"));
        EXPECT_EQ(harness.find<ui::TextBox>(form, QStringLiteral("txtPassword"))->text(), QString());
        harness.type(form, QStringLiteral("txtPassword"), QStringLiteral("admin-pw"));
        harness.click(form, QStringLiteral("cmdOK"));
    });
    answerPicker({QStringLiteral("FEAT2")});
    // A new tool has to open the project for itself, which brings the stale logon into play; the
    // first tool has already opened it.
    const com::Ptr<com::Dispatchable> second = connector->getUniqueInstance()->getVeltraTool();
    QString secondList;
    ASSERT_EQ(associate(second, ids[1], secondList, error), Returns::OK) << error.toStdString();
    // The password typed in the reopened dialog must replace the stale one, or the next tool would
    // be asked again.
    EXPECT_EQ(rememberedlogons::find(com::LateBound(session), sample.mainPath())->password, QStringLiteral("admin-pw"));
}

TEST_P(VeltraToolOnTheSample, CancelledLogonAndEmptyRecordAnswerWithoutFailingTheCall) {
    // No picker answer is set up, since cancelling the logon has to end the call before the picker
    // opens. The test also shows that Cancel is an ordinary answer and not an error.
    harness.whenShown(QStringLiteral("YLLogon"), [&](ui::Form& form) { harness.click(form, QStringLiteral("cmdCancel")); });
    QString list;
    QString error;
    EXPECT_EQ(associate(tool, ids[0], list, error), Returns::Cancel) << error.toStdString();  // the hooks act on OK and Cancel only
    EXPECT_EQ(rememberedlogons::sessionCount(), 0);

    // A list naming no proxy record: an error answered with the tracker's description.
    QString malformed = QStringLiteral("no such proxy,");
    // No logon is answered here either: the IDs are resolved before the engine is called, so the
    // bad list fails first. The error leaves before the list is written back, which is why the
    // text returns unchanged.
    EXPECT_EQ(associate(tool, ids[0], malformed, error), Returns::Error);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(malformed, QStringLiteral("no such proxy,"));

    com::Variant listVar{QString()};
    com::Variant errorVar{QString()};
    // An empty variant holds no record, so the call stops at the first check and answers with
    // message 22005 in the error argument.
    EXPECT_EQ(com::callMethod(*tool, u"AssociateFromDovrel", com::Variant(), QString(), com::Variant::byRef(listVar),
                              com::Variant::byRef(errorVar))
                  .toLong(),
              int32_t(Returns::Error));
    EXPECT_EQ(errorVar.toString(), text(22005));
}

TEST_P(VeltraToolOnTheSample, UpgradeAsTheUpgradeToolCallsIt) {
    // The password box is left alone because this project has not been secured. Upgrade works on
    // the GUIDs it is given, so no picker answer is needed.
    harness.whenShown(QStringLiteral("YLLogon"), [&](ui::Form& form) {
        harness.type(form, QStringLiteral("txtUserName"), QStringLiteral("admin"));
        harness.click(form, QStringLiteral("cmdOK"));
    });
    const QString kept = requirement("FEAT1")->guid();
    // A well-formed GUID that belongs to no requirement of the sample, standing for a link whose
    // requirement has been deleted.
    const QString gone = QStringLiteral("{0BADF00D-0000-4000-8000-000000000003}");
    com::Variant guids(kept + u',' + gone);
    com::Variant error{QString()};
    // Cancel is the expected answer when some GUIDs were dropped, not a sign that the call did
    // nothing: the remaining link is prepared and the Commit below saves it.
    ASSERT_EQ(com::callMethod(*tool, u"Upgrade", com::Variant(defectIn(ids[2])), QStringLiteral("Requirements_List"),
                              com::Variant::byRef(guids), com::Variant::byRef(error))
                  .toLong(),
              int32_t(Returns::Cancel))
        << error.toString().toStdString();
    EXPECT_EQ(guids.toString(), kept);  // the GUIDs that stay
    EXPECT_EQ(error.toString(), gone);  // the dropped ones
    EXPECT_EQ(linkList("FEAT1"), QString());  // Upgrade does not commit
    com::Variant commitError{QString()};
    EXPECT_TRUE(com::callMethod(*tool, u"Commit", com::Variant(defectIn(ids[2])), com::Variant::byRef(commitError)).toBool());
    EXPECT_EQ(linkList("FEAT1"), ids[2]);
}

// From a linked record: one requirement's link removed (after Commit), a renamed requirement's
// proxy rewritten by Refresh.
TEST_P(VeltraToolOnTheSample, RemoveRequirementAndRefreshFromTheRecord) {
    answerLogonAndPicker({QStringLiteral("FEAT1"), QStringLiteral("FEAT2")});
    QString list;
    QString error;
    ASSERT_EQ(associate(tool, ids[0], list, error), Returns::OK) << error.toStdString();
    com::Variant commitError{QString()};
    ASSERT_TRUE(com::callMethod(*tool, u"Commit", com::Variant(defectIn(ids[0])), com::Variant::byRef(commitError)).toBool());
    // The keys are read while both links exist; FEAT2's is needed for the removal and FEAT1's for
    // the refresh after it.
    const QString feature1 = proxyKey("FEAT1"), feature2 = proxyKey("FEAT2");

    com::Variant record{com::Ptr<com::Dispatchable>(defectIn(ids[0]))};
    com::Variant removeError{QString()};
    EXPECT_TRUE(com::callMethod(*tool, u"RemoveRequirement", com::Variant::byRef(record), QStringLiteral("Requirements_List"),
                                feature2, com::Variant::byRef(removeError))
                    .toBool())
        << removeError.toString().toStdString();
    // The fresh project still sees the link from the first Commit, so the removal is pending at
    // this point and takes a second Commit to be stored.
    EXPECT_EQ(linkList("FEAT2"), ids[0]);  // not before Commit
    ASSERT_TRUE(com::callMethod(*tool, u"Commit", com::Variant(defectIn(ids[0])), com::Variant::byRef(commitError)).toBool());
    EXPECT_EQ(linkList("FEAT2"), QString());
    EXPECT_EQ(linkList("FEAT1"), ids[0]);

    // FEAT1 renamed in the repository: Refresh from the record rewrites its proxy.
    {
        // The new name is saved to the repository, not just set on this object, so that Refresh
        // can read it through the tool's own project.
        const auto renamed = requirement("FEAT1");
        renamed->setName(QStringLiteral("Renamed feature"));
        renamed->save();
    }
    // Seeded with text so that the empty result below proves Refresh replaced the list; an empty
    // start would look the same if it had been ignored.
    com::Variant toRemove{QStringLiteral("stale")};
    com::Variant refreshError{QString()};
    EXPECT_TRUE(com::callMethod(*tool, u"Refresh", com::Variant::byRef(record), feature1, QStringLiteral("Requirements_List"),
                                com::Variant::byRef(toRemove), com::Variant::byRef(refreshError))
                    .toBool())
        << refreshError.toString().toStdString();
    EXPECT_EQ(toRemove.toString(), QString());
    // Read through another logon, so the new name must already be stored in the tracker. No Commit
    // was called after Refresh: unlike an association, it writes the proxy at once.
    EXPECT_EQ(fieldText(*tracker.logon(QStringLiteral("bob"))->getEntity(trackerschema::kRequirement, feature1),
                        QStringLiteral("Name")),
              QStringLiteral("Renamed feature"));
    EXPECT_EQ(linkList("FEAT1"), ids[0]);
    EXPECT_FALSE(harness.messageBoxes().shown().size() > 0);
}

// The refreshes a tracker hook runs for one proxy, and the properties window by project path.
TEST_P(VeltraToolOnTheSample, RefreshFromAProxyAndPropertiesByPath) {
    answerLogonAndPicker({QStringLiteral("FEAT1")});
    QString list;
    QString error;
    ASSERT_EQ(associate(tool, ids[0], list, error), Returns::OK) << error.toStdString();
    com::Variant commitError{QString()};
    ASSERT_TRUE(com::callMethod(*tool, u"Commit", com::Variant(defectIn(ids[0])), com::Variant::byRef(commitError)).toBool());
    const QString key = proxyKey("FEAT1");
    // The tracker links a second defect to the proxy; the placeholder refresh writes it to FEAT1.
    {
        const auto proxy = session->getEntity(trackerschema::kRequirement, key);
        // The record must be opened for editing before a field is set, and validated before it is
        // committed. Setting and validating answer with a text, where empty means success.
        session->editEntity(proxy, QStringLiteral("Modify"));
        // The tracker field separates its entries with a line break, while the requirement's list
        // checked below uses a comma, so the refresh has to translate between the two.
        ASSERT_EQ(proxy->setFieldValue(QStringLiteral("Defects_List"), com::Variant(ids[0] + u'\n' + ids[1])), QString());
        ASSERT_EQ(proxy->validate(), QString());
        proxy->commit();
    }
    com::Variant trackerSession{com::Ptr<com::Dispatchable>(session)};
    com::Variant dbId(key);
    com::Variant refreshError{QString()};
    EXPECT_TRUE(com::callMethod(*tool, u"RefreshReqFromPlaceholder", com::Variant::byRef(trackerSession), com::Variant::byRef(dbId),
                                sample.mainPath(), QStringLiteral("admin"), QString(), com::Variant::byRef(refreshError))
                    .toBool())
        << refreshError.toString().toStdString();
    EXPECT_EQ(linkList("FEAT1"), ids[0] + u',' + ids[1]);
    // The variable is set to "Running" for part of the refresh; it must be empty again once the
    // call returns.
    EXPECT_EQ(session->getSessionVariable(QStringLiteral("DVI_Integration")).toString(), QString());
    // A project that does not open and a requirement the project lacks: False with the reason.
    const QString goneProxy = fieldText(
        *dovrel::testing::commitRecord(*session, trackerschema::kRequirement,
                                       {{"Req_GUID", QStringLiteral("{0BADF00D-0000-4000-8000-000000000004}")},
                                        {"Req_AdminProject", testing::kAdminName}}),
        QStringLiteral("dbid"));
    // No project exists at this path, so the first failure case has a good proxy and a bad
    // project. The second is the reverse: a project that opens and a proxy whose GUID matches no
    // requirement in it.
    const QString gonePath = folder.filePath(QStringLiteral("gone.vls"));
    const struct {
        QString path;
        QString dbId;
        QString reason;
    } failures[] = {{gonePath, key, gonePath + QStringLiteral(" cannot be opened")}, {sample.mainPath(), goneProxy, text(22061)}};
    for (const auto& f : failures) {
        com::Variant failId(f.dbId);
        com::Variant failError{QString()};
        EXPECT_FALSE(com::callMethod(*tool, u"RefreshReqFromPlaceholder", com::Variant::byRef(trackerSession),
                                     com::Variant::byRef(failId), f.path, QStringLiteral("admin"), QString(),
                                     com::Variant::byRef(failError))
                         .toBool());
        EXPECT_TRUE(failError.toString().contains(f.reason)) << failError.toString().toStdString();
        // A failed call must leave the session variable empty as well, or the session would look
        // as if a refresh were still under way.
        EXPECT_EQ(session->getSessionVariable(QStringLiteral("DVI_Integration")).toString(), QString());
    }

    // GetProperties2: nothing without a path; the window of the requirement with one.
    com::Variant propertiesError{QStringLiteral("kept")};
    // No window is answered for this call, because without a path none may open. The error text
    // starts as "kept", so the final check of the test can show that the second call clears it.
    EXPECT_EQ(com::callMethod(*tool, u"GetProperties2", QString(), QStringLiteral("admin"), QString(),
                              requirement("FEAT1")->guid(), key, com::Variant::byRef(propertiesError))
                  .toLong(),
              int32_t(PropertiesResult::Empty));
    // The answer OK alone would not prove that a window was opened, so the handler records it.
    // Closing with Cancel still counts as OK, as the window was shown.
    bool shown = false;
    harness.whenShown(QStringLiteral("frmVozOvaperty"), [&](ui::Form& form) {
        shown = true;
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    EXPECT_EQ(com::callMethod(*tool, u"GetProperties2", sample.mainPath(), QStringLiteral("admin"), QString(),
                              requirement("FEAT1")->guid(), QString(), com::Variant::byRef(propertiesError))
                  .toLong(),
              int32_t(PropertiesResult::OK))
        << propertiesError.toString().toStdString();
    EXPECT_TRUE(shown);
    EXPECT_EQ(propertiesError.toString(), QString());
}

TEST_P(VeltraToolOnTheSample, ProxyIdsTurnIntoGuids) {
    // The members are called directly on the class here, since the string results are plain
    // references and need no variants.
    const com::Ptr<VeltraTool> typed = tool.query<VeltraTool>();
    com::Variant trackerSession{com::Ptr<com::Dispatchable>(session)};
    QString guids;
    EXPECT_TRUE(typed->getListGUIDsFromDBIDs(trackerSession, QString(), guids));
    EXPECT_EQ(guids, QString());
    const QString key = proxyKey("FEAT1");
    // Spaces around the separator are ignored and a repeated ID is not merged: two IDs in give two
    // GUIDs out, so positions in both lists keep matching.
    EXPECT_TRUE(typed->getListGUIDsFromDBIDs(trackerSession, key + QStringLiteral(" , ") + key, guids));
    EXPECT_EQ(guids, requirement("FEAT1")->guid() + u',' + requirement("FEAT1")->guid());
}

// Each test above runs once for each engine, and the label function puts the engine's name into
// the test name. The first argument is empty, so the names carry no extra prefix.
INSTANTIATE_TEST_SUITE_P(, VeltraToolOnTheSample, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace plexorintegration
