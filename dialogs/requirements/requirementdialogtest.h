#pragma once

// What the tests of the requirement properties dialog share: the sample
// project, the components the dialog creates by programmatic identifier, the
// harness that answers message boxes and drives the window, and dialogs made
// through the component's own Application.

#include "requirements/application.h"
#include "requirements/frmvozovaperty.h"
#include "requirements/picker/frmreqbrowser.h"
#include "requirements/vozovaperty.h"

#include "dialogstesting.h"

#include "repository/testing/printers.h"

#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "ui/testing/harness.h"
#include "win/localesettings.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace ui {
class ListBox;
}

namespace vlrequirementgui::testing {

class RequirementDialogTest : public ::testing::Test {
protected:
    RequirementDialogTest();
    ~RequirementDialogTest() override;

    static void SetUpTestSuite();

    // A requirement of the project (the sample's by default) by its full tag ("FEAT12").
    com::Ptr<repository::Requirement> requirement(const char* tag, repository::Project* project = nullptr) const;
    int32_t requirementKey(const char* tag) const;
    int32_t typeKey(const char* prefix) const;
    int32_t attributeKey(const char* label) const;

    // A dialog as Application::DisplayProperties makes it, unshown (display mode 2).
    com::Ptr<VozOvaperty> display(int32_t displayType, com::Ptr<com::Dispatchable> requirement = {},
                                  com::Variant data = com::Variant::missing(),
                                  com::Ptr<repository::Project> project = {});
    static FrmVozOvaperty& window(VozOvaperty& dialog) { return dialog.propertyForm(); }
    // Shows the dialog as its caller does; `user` acts on the window while it
    // waits. Returns the dialog's Result.
    int32_t show(VozOvaperty& dialog, const ui::testing::Harness::Step& user);

    // The user puts the focus into a control of the window (clicking it).
    static void enter(ui::Form& form, QWidget& control);
    // The next requirement picker the window opens: `before` acts on it first
    // (checks, filters), then the user selects the rows of these requirements
    // (none: no row) and presses the button.
    void pickRequirements(std::vector<int32_t> keys, const char* button = "cmdOK",
                          std::function<void(picker::FrmReqBrowser&)> before = {});
    static QStringList rows(const ui::ListBox& list);
    // The partner project opened in the same application (its requirements
    // are then reachable from the main project).
    com::Ptr<repository::Project> openPartner();

    // Security on for the main project, every user with the password "<login>-pw".
    void enableSecurity();
    // The project opened by that user (security on first).
    com::Ptr<repository::Project> openAs(const QString& login);
    // Runs a statement on the main project's database.
    void runSql(const QString& statement, const QVariantList& values = {});

    dialogs::testing::SampleProject sample;
    ui::testing::Harness harness;
    std::unique_ptr<win::ScopedLocale> locale;
    com::Ptr<Application> application;
};

}  // namespace vlrequirementgui::testing
