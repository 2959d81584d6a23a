/*
 * Checks the filter conversion by a table of cases, and the cancel handling of choose by a
 * scripted service that hands out queued answers in order.
 */
#include "ui/controlerror.h"
#include "ui/services.h"
#include "ui/testing/scriptedservices.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(FileOpenService, FiltersBecomeQtNameFilters) {
    const struct {
        const char* filter;
        const char* expected;
    } cases[] = {
        {"Project files (*.vls)|*.vls|All files (*.*)|*.*", "Project files (*.vls);;All files (*.*)"},
        {"Projects|*.vls|Text|*.txt;*.log", "Projects (*.vls);;Text (*.txt *.log)"},
        {"", ""},
        {"Dangling", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qtNameFilters(QString::fromUtf8(c.filter)), QString::fromUtf8(c.expected)) << c.filter;
}

TEST(FileOpenService, ScriptedAnswersAndCancel) {
    testing::ScriptedServices scripted;
    // The scripted services replace the current ones until the end of the test, where the previous
    // ones are put back.
    Services* previous = Services::install(&scripted);
    scripted.fileOpen().answer("/data/Sample.vls");
    scripted.fileOpen().cancel();
    FileOpenService& dialogs = Services::current().fileOpen();
    const FileOpenRequest request{"Choose a project", "Projects|*.vls", "/data", 0};
    EXPECT_EQ(dialogs.choose(request, true), "/data/Sample.vls");
    try {
        // The first answer is used up, so this call meets the queued cancel.
        dialogs.choose(request, true);
        ADD_FAILURE() << "a cancel did not raise";
    } catch (const ControlError& e) {
        EXPECT_EQ(e.number(), 32755);
    }
    EXPECT_EQ(dialogs.choose(request, false), "");  // nothing queued: cancelled, no error asked for
    // Cancelled calls are recorded too: one answer, two cancels.
    ASSERT_EQ(scripted.fileOpen().requests().size(), 3u);
    EXPECT_EQ(scripted.fileOpen().requests()[0].title, "Choose a project");
    Services::install(previous);
}

}  // namespace
}  // namespace ui
