#pragma once

// What the picker's tests share: the sample project, the component's entry
// object made in this process, the harness that drives the windows, and
// pickers made as DisplayBrowser makes them.

#include "requirements/picker/frmreqbrowser.h"
#include "requirements/picker/reqbrowser.h"

#include "requirements/application.h"

#include "dialogstesting.h"

#include "ui/testing/harness.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace vlrequirementgui::picker::testing {

class PickerTest : public ::testing::Test {
protected:
    PickerTest();
    static void SetUpTestSuite();

    // A picker as DisplayBrowser makes it, unshown (display mode 2).
    com::Ptr<ReqBrowser> display(int32_t displayType = 0, com::Ptr<repository::Project> project = {});
    static FrmReqBrowser& window(ReqBrowser& picker) { return picker.browserForm(); }
    static QStringList rows(ReqBrowser& picker);
    static QStringList typeEntries(ReqBrowser& picker);
    static std::vector<int32_t> rowKeys(ReqBrowser& picker);
    // The keys the project database lists for a condition on VLREQUIREMENTS (r).
    std::vector<int32_t> keysWhere(const QString& condition) const;
    int32_t requirementKey(const char* tag) const;
    int32_t typeKey(const char* prefix) const { return sample.keys().requirementTypes.value(QString::fromLatin1(prefix)); }
    void runSql(const QString& statement, const QVariantList& values = {});
    // Shows the picker modally; `user` acts on the window while it waits.
    void show(ReqBrowser& picker, const ui::testing::Harness::Step& user);

    dialogs::testing::SampleProject sample;
    ui::testing::Harness harness;
    com::Ptr<Application> application;
};

}  // namespace vlrequirementgui::picker::testing
