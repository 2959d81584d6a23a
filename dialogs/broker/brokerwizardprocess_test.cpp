// The document conversion wizard as the broker runs it in its own process:
// the caller's project reached from there through calls back into this
// process, the real document data converter created in the broker, and the
// wizard's windows worked by a user at the broker's screen (the broker is
// wizard_user_broker, which takes the wizard through Next, Finish and Exit).

#include "dialogstesting.h"

#include "com/dispatch.h"
#include "repository/database/database.h"
#include "repository/model/gui.h"
#include "repository/model/requirement.h"
#include "ui/forms.h"
#include "ui/testing/harness.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

using dialogs::testing::Component;

const char* const kDocuments[] = {"Product Vision", "Core Requirements", "Security Requirements", "Login Use Case"};

class BrokerWizardProcessTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dialogs::testing::registerComponents({Component::ResourceServices, Component::Utilities, Component::DataConverter,
                                              Component::DocumentGUI});
        QProcess registration;
        registration.setProcessChannelMode(QProcess::MergedChannels);
        registration.start(QStringLiteral(VL_WIZARD_USER_BROKER), {QStringLiteral("-RegServer")});
        ASSERT_TRUE(registration.waitForFinished(60000));
        ASSERT_EQ(registration.exitCode(), 0) << registration.readAll().toStdString();
    }

    int32_t scalar(const QString& sql, std::initializer_list<QVariant> params = {}) const {
        return sample.project().database().scalar(sql, params).toInt();
    }

    dialogs::testing::SampleProject sample;
    ui::testing::Harness harness;
};

TEST_F(BrokerWizardProcessTest, AConversionRunInTheBrokerWritesTheCallersProject) {
    for (const char* name : kDocuments)
        sample.writeDocumentFile(QString::fromUtf8(name), true);
    const int32_t sr2 = sample.keys().requirements.value(QStringLiteral("SR2"));
    sample.project().database().run(QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTTEXT = ?, FLAGS = 0 WHERE ID = ?"),
                                    {QStringLiteral("A table: \u0007cell\u0007 and a picture \u0001."), sr2});
    ASSERT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VLDOCUMENTENTRIES")), 0);

    com::Ptr<repository::Project> project = sample.projectPtr();
    com::Variant key(u"VlDocumentGUI.NonTextWizard");
    int32_t lookupType = 1, mode = 2, type = 0;
    com::Variant none = com::Variant::missing();
    const com::Ptr<com::Dispatchable> wizard = sample.application().gui()->display(project, key, lookupType, mode, type, none);
    ASSERT_TRUE(wizard);
    EXPECT_EQ(com::getProperty(*wizard, "ClassName"), com::Variant(u"VlDocumentGUI.NonTextWizard"));

    com::Variant onTop(false);
    com::callMethod(*wizard, "Show", com::Variant::byRef(onTop));
    EXPECT_FALSE(ui::Forms::isLoaded(QStringLiteral("frmNonTextWizard_Shell")));  // the window lived in the broker
    EXPECT_EQ(com::getProperty(*wizard, "Data"), com::Variant(true));  // every document passed

    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VLDOCUMENTENTRIES E JOIN VLPROJECTDOCUMENTS PD "
                                    "ON PD.DOCUMENTID = E.DOCUMENTID WHERE PD.PROJECTID = ?"),
                     {sample.project().key()}),
              4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT FLAGS FROM VLREQUIREMENTS WHERE ID = ?"), {sr2}) & 2, 2);
    EXPECT_TRUE(sample.projectPtr()->getRequirement(sr2, 1)->textContainsNonTextData());
}

}  // namespace
