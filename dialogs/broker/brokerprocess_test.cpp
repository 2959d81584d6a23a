// The broker as COM starts it: its own process, reached through the automation
// model's GUI display method, loading the document component into itself and
// reading the caller's project through calls back into this process.

#include "dialogstesting.h"

#include "com/activation.h"
#include "com/dispatch.h"
#include "repository/database/database.h"
#include "repository/model/doctype.h"
#include "repository/model/gui.h"
#include "repository/model/requirement.h"
#include "ui/forms.h"
#include "ui/testing/harness.h"

#include <gmock/gmock.h>

namespace {

using dialogs::testing::Component;
using ::testing::HasSubstr;

// Starts from a broker registered for its own process and watches the caller's side of the
// conversation. The count of statements touching VLDOCUMENTS is taken in this process, so a read
// the broker's dialog asks for shows up here although the dialog runs elsewhere.
class BrokerProcessTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dialogs::testing::registerComponents({Component::ResourceServices, Component::Utilities, Component::DataConverter,
                                              Component::DocumentGUI});
        dialogs::testing::registerBroker();
    }
    void SetUp() override {
        // The observer captures the fixture and writes its counter. Table names are matched
        // without regard to case, because the SQL may spell them either way.
        sample.project().database().setStatementObserver([this](const QString& sql) {
            if (sql.contains(QLatin1String("VLDOCUMENTS"), Qt::CaseInsensitive))
                ++documentReads;
        });
    }
    // Members are destroyed in reverse order, so documentReads goes before sample. With the
    // observer still set, a statement run while the project closes would write to a counter that
    // no longer exists.
    void TearDown() override { sample.project().database().setStatementObserver({}); }

    dialogs::testing::SampleProject sample;
    ui::testing::Harness harness;
    int documentReads = 0;
};

TEST_F(BrokerProcessTest, APickerMadeInTheBrokerProcessReadsTheCallersProject) {
    com::Ptr<repository::Project> project = sample.projectPtr();
    com::Variant key(u"VlDocumentGUI.DocBrowser");
    // Lookup type 1 goes with a key string in lookupValue, and mode 2 makes the dialog without
    // showing it. These are variables, like project and key, because the broker's routes pass such
    // arguments by reference.
    int32_t lookupType = 1, mode = 2, type = 0;
    com::Variant none = com::Variant::missing();
    const com::Ptr<com::Dispatchable> picker = sample.application().gui()->display(project, key, lookupType, mode, type, none);
    ASSERT_TRUE(picker);
    EXPECT_EQ(com::getProperty(*picker, "ClassName"), com::Variant(u"VlDocumentGUI.DocBrowser"));
    EXPECT_EQ(project, sample.projectPtr());  // the caller's own project comes back
    EXPECT_FALSE(ui::Forms::isLoaded(QStringLiteral("frmDocBrowser")));  // the window lives in the broker
    EXPECT_GE(documentReads, 1);

    // Filtering by a type refills the picker's list from this process's project.
    const int readsBefore = documentReads;
    // The type is looked up by name in this process and crosses to the broker as a plain number,
    // so both sides must read the same project for the filter to mean anything.
    const int32_t srs = sample.project().docType(com::Variant(u"Software Requirements Document"), 2)->key();
    com::letProperty(*picker, "DocTypeKey", com::Variant(srs));
    EXPECT_EQ(com::getProperty(*picker, "DocTypeKey"), com::Variant(srs));
    // Choosing a single type has to switch the picker out of its all-types state.
    EXPECT_FALSE(com::getProperty(*picker, "AllDocTypes").toBool());
    // Compared with the count taken just before the filter was set: reads from opening the picker
    // cannot satisfy this, a fresh query has to.
    EXPECT_GT(documentReads, readsBefore);
    com::letProperty(*picker, "Caption", com::Variant(u"Select a Document"));
    EXPECT_EQ(com::getProperty(*picker, "Caption"), com::Variant(u"Select a Document"));
    // No document has been picked yet, so the selection is still empty.
    EXPECT_TRUE(com::getProperty(*picker, "DocumentKeys").isEmpty());
}

// This suite registers the document component but not the discussion one, so a single report shows
// both kinds of line: a version and a component that is not available.
TEST_F(BrokerProcessTest, TheBrokerReportsTheComponentsInstalledForItsProcess) {
    const com::Ptr<com::Dispatchable> broker = com::createObject(u"VlGUIServices.GUIService");
    const QString report = com::getProperty(*broker, "VersionComponents").toString();
    // Matching through the line end proves the version text stops there. It has the padded form
    // that formatVersion gives for 4.0.0.
    EXPECT_THAT(report.toStdString(), HasSubstr("VlDocumentGUI.dll - 4.00.0000\r\n"));
    EXPECT_THAT(report.toStdString(), HasSubstr("VlDiscussionGUI.dll - Component Not Available\r\n"));
    EXPECT_EQ(com::getProperty(*broker, "ClassID"), com::Variant(int32_t(501)));
    // The type library's bare dialog class is creatable too.
    const com::Ptr<com::Dispatchable> dialog = com::createObject(u"VlGUIServices.IDialog");
    // The class name reported differs from the ProgID used to create the object: IDialog in one,
    // Dialog in the other.
    EXPECT_EQ(com::getProperty(*dialog, "ClassName"), com::Variant(u"VlGUIServices.Dialog"));
    EXPECT_EQ(com::getProperty(*dialog, "ClassID"), com::Variant(int32_t(502)));
    // A key of no dialog makes nothing in the broker either.
    com::Variant project(sample.projectPtr());
    // Upper-cased, this key is in no entry of kKeyRoutes, so Init returns before any component is
    // created. It names a class of a registered component, which shows that the route table
    // decides and not what COM could create.
    com::Variant key(u"VlDocumentGUI.Application");
    com::Variant lookupType(int32_t(1)), mode(int32_t(2)), type(int32_t(0));
    // The trailing arguments of Init are left out here, as a late-bound caller may do.
    EXPECT_TRUE(com::callMethod(*broker, "Init", com::Variant::byRef(project), com::Variant::byRef(key),
                                com::Variant::byRef(lookupType), com::Variant::byRef(mode), com::Variant::byRef(type))
                    .isNothing());
}

// Every dialog component registered: each answers the broker with its own class.
class BrokerDialogsProcessTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dialogs::testing::registerComponents({Component::ResourceServices, Component::Utilities, Component::DataConverter,
                                              Component::GeneralGuiServices, Component::EmailServices,
                                              Component::DocumentGUI, Component::PackagesGUI, Component::RequirementGUI,
                                              Component::DiscussionGUI});
        dialogs::testing::registerBroker();
    }

    dialogs::testing::SampleProject sample;
    ui::testing::Harness harness;
};

// Takes the object path: the requirement lives in this process, its ClassName selects the
// DisplayProperties route in the broker, and the dialog there works on it through calls back.
TEST_F(BrokerDialogsProcessTest, TheRequirementPropertiesOfACallersRequirementOpenInTheBroker) {
    com::Ptr<repository::Project> project = sample.projectPtr();
    const com::Ptr<repository::Requirement> requirement = sample.project().getRequirement(com::Variant(u"FEAT2.1"), 2);
    ASSERT_TRUE(requirement);
    com::Variant lookup{com::Ptr<com::Dispatchable>(requirement)};
    // Lookup type 2 goes with an object in lookupValue instead of a key string.
    int32_t lookupType = 2, mode = 2, type = 2;
    com::Variant none = com::Variant::missing();
    const com::Ptr<com::Dispatchable> dialog = sample.application().gui()->display(project, lookup, lookupType, mode, type, none);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(com::getProperty(*dialog, "ClassName"), com::Variant(u"VlRequirementGUI.VozOvaperty"));
    EXPECT_FALSE(ui::Forms::isLoaded(QStringLiteral("frmVozOvaperty")));  // the window lives in the broker
    const com::Variant shown = com::getProperty(*dialog, "Requirement");
    ASSERT_TRUE(shown.isObject());
    // Reads the key through the dialog's Requirement property, so it proves that the dialog holds
    // the requirement that was passed in and not merely one of the same class.
    EXPECT_EQ(com::getProperty(*shown.toObject(), "Key"), com::Variant(requirement->key()));

    const com::Ptr<com::Dispatchable> broker = com::createObject(u"VlGUIServices.GUIService");
    const QString report = com::getProperty(*broker, "VersionComponents").toString();
    EXPECT_THAT(report.toStdString(), HasSubstr("VlRequirementGUI.dll - 4.00.0000"));
    // The same component is reported as not available in the other suite; here it is registered,
    // so its version appears.
    EXPECT_THAT(report.toStdString(), HasSubstr("VlDiscussionGUI.dll - 4.00.0000"));
}

}  // namespace
