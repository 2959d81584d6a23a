/*
 * Makes pickers through displayBrowser, reads back what their boxes and list show, and asks the
 * sample database directly for the keys a list should hold. Tests compare the two sides, so
 * keysWhere uses SQL of its own and not the picker's query. Changes made with runSql have to
 * precede the display call whose list should show them.
 */
#include "pickertest.h"

#include "requirements/picker/displaybrowser.h"

#include "repository/database/database.h"
#include "repository/database/resultset.h"
#include "ui/combobox.h"
#include "ui/listbox.h"

#include <span>

namespace vlrequirementgui::picker::testing {

using dialogs::testing::Component;

PickerTest::PickerTest() : application(com::makeObject<Application>()) {}

void PickerTest::SetUpTestSuite() {
    dialogs::testing::registerComponents({Component::ResourceServices, Component::Utilities, Component::PackagesGUI});
}

// Without a project the sample's own one is used.
com::Ptr<ReqBrowser> PickerTest::display(int32_t displayType, com::Ptr<repository::Project> project) {
    com::Ptr<com::Dispatchable> projectArg(project ? project : sample.projectPtr());
    int32_t mode = 2;
    return displayBrowser(com::Ptr<com::Dispatchable>(application), projectArg, mode, displayType);
}

QStringList PickerTest::rows(ReqBrowser& picker) {
    QStringList texts;
    ui::ListBox& list = *window(picker).lReqs;
    for (int i = 0; i < list.listCount(); ++i)
        texts << list.list(i);
    return texts;
}

QStringList PickerTest::typeEntries(ReqBrowser& picker) {
    QStringList texts;
    ui::ComboBox& box = *window(picker).cmbReqsOfType;
    for (int i = 0; i < box.listCount(); ++i)
        texts << box.list(i);
    return texts;
}

std::vector<int32_t> PickerTest::rowKeys(ReqBrowser& picker) {
    std::vector<int32_t> keys;
    for (int i = 0; i < window(picker).lReqs->listCount(); ++i)
        keys.push_back(picker.keyOfRow(i));
    return keys;
}

std::vector<int32_t> PickerTest::keysWhere(const QString& condition) const {
    const QString sql = QStringLiteral(
                            "SELECT r.ID FROM VLREQUIREMENTS r, VLPROJECTREQUIREMENTS pr, VLREQUIREMENTTYPES t "
                            "WHERE r.ID = pr.REQUIREMENTID AND pr.PROJECTID = ? AND t.ID = r.REQUIREMENTTYPEID AND (") +
                        condition + QStringLiteral(") ORDER BY t.REQUIREMENTPREFIX, r.LONGTAGNUMBER");
    // The values need a name of their own, because the span passed to run only views them.
    const QVariantList values{sample.keys().project.projectKey};
    std::vector<int32_t> keys;
    const repository::ResultSet rs = sample.project().database().run(sql, std::span<const QVariant>(values.begin(), values.size()));
    for (qsizetype r = 0; r < rs.rowCount(); ++r)
        keys.push_back(rs.at(r, 0).toInt());
    return keys;
}

// A tag the sample does not know gives 0. The expectation then records a failure that names the
// tag, and the test goes on.
int32_t PickerTest::requirementKey(const char* tag) const {
    const int32_t key = sample.keys().requirements.value(QString::fromLatin1(tag));
    EXPECT_GT(key, 0) << tag;
    return key;
}

void PickerTest::runSql(const QString& statement, const QVariantList& values) {
    sample.project().database().run(statement, std::span<const QVariant>(values.begin(), values.size()));
}

// The step is registered first because picker.show() is modal and returns only after the window
// has closed.
void PickerTest::show(ReqBrowser& picker, const ui::testing::Harness::Step& user) {
    harness.whenShown(QStringLiteral("frmReqBrowser"), user);
    picker.show();
}

}  // namespace vlrequirementgui::picker::testing
