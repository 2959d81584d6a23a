/*
 * Gives the requirement dialog tests their common steps: looking up sample objects by readable
 * names, opening the properties dialog, acting as the user in it and in the picker, and changing
 * the sample database. User actions are registered with the harness before the window they belong
 * to appears, and run once it is shown. Lookups and database changes go through the shared sample,
 * so a change made by one helper is there for the next.
 */
#include "requirementdialogtest.h"

#include "repository/database/database.h"
#include "repository/model/application.h"
#include "repository/model/passwordform.h"
#include "requirements/picker/reqbrowser.h"
#include "ui/listbox.h"
#include "ui/textbox.h"

#include <QApplication>
#include <QTest>

namespace vlrequirementgui::testing {

using dialogs::testing::Component;

RequirementDialogTest::RequirementDialogTest()
    : locale(std::make_unique<win::ScopedLocale>(win::LocaleSettings::unitedStates())),
      application(com::makeObject<Application>()) {}

RequirementDialogTest::~RequirementDialogTest() = default;

// GoogleTest calls this once per suite, before the first fixture is constructed, so the components
// are registered by the time the constructor makes the Application.
void RequirementDialogTest::SetUpTestSuite() {
    dialogs::testing::registerComponents({Component::ResourceServices, Component::Utilities, Component::PackagesGUI});
}

// The key always comes from the sample's own table, even when another project is passed. A failed
// expectation does not stop the test, so the returned pointer can be empty.
com::Ptr<repository::Requirement> RequirementDialogTest::requirement(const char* tag, repository::Project* project) const {
    repository::Project& p = project ? *project : sample.project();
    const com::Ptr<repository::Requirement> r = p.getRequirement(com::Variant(requirementKey(tag)), 1);
    EXPECT_TRUE(r) << tag;
    return r;
}

// An unknown tag gives 0, which fails the test here. The type and attribute lookups below return 0
// without reporting it.
int32_t RequirementDialogTest::requirementKey(const char* tag) const {
    const int32_t key = sample.keys().requirements.value(QString::fromLatin1(tag));
    EXPECT_GT(key, 0) << tag;
    return key;
}

int32_t RequirementDialogTest::typeKey(const char* prefix) const {
    return sample.keys().requirementTypes.value(QString::fromLatin1(prefix));
}

int32_t RequirementDialogTest::attributeKey(const char* label) const {
    return sample.keys().attributes.value(QString::fromLatin1(label));
}

com::Ptr<VozOvaperty> RequirementDialogTest::display(int32_t displayType, com::Ptr<com::Dispatchable> requirement,
                                                     com::Variant data, com::Ptr<repository::Project> project) {
    com::Ptr<com::Dispatchable> projectArg(project ? project : sample.projectPtr());
    int32_t mode = 2;
    // Without a requirement the argument is passed as missing, the way an automation caller leaves
    // out an optional argument, and not as an empty object.
    com::Variant requirementArg = requirement ? com::Variant(requirement) : com::Variant::missing();
    return application->displayProperties(projectArg, mode, displayType, requirementArg, data);
}

int32_t RequirementDialogTest::show(VozOvaperty& dialog, const ui::testing::Harness::Step& user) {
    // The step has to be registered first: the result is read as soon as showWindow returns, so
    // the user's actions must take place during that call.
    harness.whenShown(QStringLiteral("frmVozOvaperty"), user);
    dialog.showWindow();
    return int32_t(dialog.result());
}

void RequirementDialogTest::enter(ui::Form& form, QWidget& control) {
    if (QApplication::activeWindow() != &form) {
        form.activateWindow();
        // If the window system does not activate the form within a second, Qt is told to treat it
        // as active, since a widget gets the keyboard focus only in the active window.
        if (!QTest::qWaitForWindowActive(&form, 1000))
            QApplication::setActiveWindow(&form);
    }
    QWidget* target = &control;
    // A TextBox wraps the widget that takes the typing, so the focus goes to its inner editor.
    if (auto* box = qobject_cast<ui::TextBox*>(&control))
        target = box->editor();
    target->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
}

void RequirementDialogTest::pickRequirements(std::vector<int32_t> keys, const char* button,
                                             std::function<void(picker::FrmReqBrowser&)> before) {
    // The step runs after this function has returned, so it captures copies. Of button only the
    // pointer is copied: the characters must live until the picker is shown, as a string literal
    // does.
    harness.whenShown(QStringLiteral("frmReqBrowser"), [this, keys, button, before](ui::Form& form) {
        auto& browser = static_cast<picker::FrmReqBrowser&>(form);
        // The list takes the focus first (which makes its first row current and
        // scrolls to it), so that clicks on rows far down stay where they land.
        browser.lReqs->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // Runs before the keys are turned into rows, so a change it makes to the list is taken
        // into account.
        if (before)
            before(browser);
        std::vector<int> chosen;
        for (const int32_t key : keys) {
            int row = 0;
            while (row < browser.lReqs->listCount() && browser.owner()->keyOfRow(row) != key)
                ++row;
            // A key that is not listed fails the test but is left out of the selection, and the
            // button is still clicked.
            EXPECT_LT(row, browser.lReqs->listCount()) << "the picker does not list the requirement " << key;
            if (row < browser.lReqs->listCount())
                chosen.push_back(row);
        }
        if (!chosen.empty())
            harness.chooseRows(form, QStringLiteral("lReqs"), chosen);
        harness.click(form, QString::fromLatin1(button));
    });
}

QStringList RequirementDialogTest::rows(const ui::ListBox& list) {
    QStringList texts;
    for (int i = 0; i < list.listCount(); ++i)
        texts << list.list(i);
    return texts;
}

com::Ptr<repository::Project> RequirementDialogTest::openPartner() {
    return sample.application().openProject(com::Variant(sample.folder() + QStringLiteral("/Partner.vls")), 1,
                                            QStringLiteral("admin"), QString(), 0, 2);
}

// The values fill the statement's "?" marks in order. The span only points into the list, which
// outlives the call.
void RequirementDialogTest::runSql(const QString& statement, const QVariantList& values) {
    sample.project().database().run(statement, std::span<const QVariant>(values.begin(), values.size()));
}

void RequirementDialogTest::enableSecurity() {
    runSql(QStringLiteral("UPDATE VLPROJECTS SET SECURITYENABLED = 1 WHERE ID = ?"), {sample.keys().project.projectKey});
    // Every sample user gets a password derived from the login name, in the stored form the
    // repository makes; openAs derives the same one, so it works for the sample's users only.
    for (auto it = sample.keys().users.cbegin(); it != sample.keys().users.cend(); ++it)
        runSql(QStringLiteral("UPDATE VLUSERS SET PASSWORD = ? WHERE ID = ?"),
               {repository::makeStoredPassword(it.key() + QStringLiteral("-pw")), it.value()});
}

com::Ptr<repository::Project> RequirementDialogTest::openAs(const QString& login) {
    enableSecurity();
    return sample.application().openProject(com::Variant(sample.projectFile()), 1, login,
                                            login + QStringLiteral("-pw"), 0, 2);
}

}  // namespace vlrequirementgui::testing
