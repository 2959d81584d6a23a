// Pictures of the properties window's tabs and of the response, filter and Discussions windows,
// for review. They are written to VL_SCREENSHOT_DIR when it is set (docs/screenshots), else to
// the test's folder.
#include "frmdiscussproperty.h"
#include "frmresponse.h"
#include "discussionrows.h"
#include "frmdiscussmain.h"

#include "discussionfixture.h"
#include "filtertest.h"
#include "listwindowfixture.h"

#include "testing/testenvironment.h"
#include "ui/listview.h"
#include "ui/textbox.h"

#include <QDir>
#include <QImage>

namespace vldiscussiongui::testing {
namespace {

using NewDiscussion = SampleDiscussions::NewDiscussion;

// A variable that is unset and one that is empty both lead to the test's folder. mkpath also
// creates missing parent folders and does not mind one that exists, so the screenshot call finds
// its folder ready.
QString picturePath(const QString& name) {
    const QByteArray configured = qgetenv("VL_SCREENSHOT_DIR");
    const QString folder = configured.isEmpty() ? testing_env::processFolder() : QString::fromLocal8Bit(configured);
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

// A file that is missing or cannot be read as a picture loads as a null image. The ASSERT leaves
// only this function, so a caller goes on after a failure. The width test catches a picture too
// small to be a whole window.
void expectPicture(const QString& path) {
    const QImage image(path);
    ASSERT_FALSE(image.isNull()) << path.toStdString();
    EXPECT_GT(image.width(), 300);
}

class Screenshots : public ListWindowTest {};

TEST_F(Screenshots, EveryTabOfThePropertiesWindowAndTheResponseWindow) {
    const int32_t key = sample->createDiscussion(
        NewDiscussion()
            .withUsers({sample->user(QStringLiteral("ann")), sample->user(QStringLiteral("bob")), sample->user(QStringLiteral("carol"))})
            .withGroups({sample->group(QStringLiteral("Reviewers"))})
            .withRequirements({sample->requirementAt(0), sample->requirementAt(1), sample->requirementAt(12)}));
    const auto dialog = properties(*newApplication(), sample->open(QStringLiteral("ann")), 2, key);
    show(*dialog, [&](FrmDiscussProperty& form) {
        // The names must stand in the order of the tabs, because the same index chooses the tab
        // and names the file: 3 gives discussion-properties-requirements.png.
        const char* const names[] = {"general", "attributes", "participants", "requirements"};
        for (int tab = 0; tab < 4; ++tab) {
            harness.choose(form, QStringLiteral("vsTab1"), tab);
            const QString path = picturePath(QStringLiteral("discussion-properties-%1.png").arg(QLatin1String(names[tab])));
            ASSERT_TRUE(harness.screenshot(form, path));
            expectPicture(path);
        }
        harness.click(form, QStringLiteral("cmdCancel"));
    });

    // bob replies to the discussion's row of his Discussions window.
    Window window = open(QStringLiteral("bob"));
    FrmDiscussMain& list = *window;
    const int row = list.rows().rowOf(key);
    // A negative row means that the discussion is not in bob's list; the row number is used for
    // the click and the item text below.
    ASSERT_GE(row, 0);
    clickRow(list, row);
    // The response window is made here and not by a button of the list window, so the test itself
    // has to load and prepare it before it runs.
    FrmDiscussReply reply(&list);
    reply.load();
    reply.prepareReply(list, QStringLiteral("bob"), QStringLiteral("6/3/2024 2:15:40 PM"), list.ldiscuss->itemText(row));
    harness.runModal(reply, [&](ui::Form& form) {
        harness.type(form, QStringLiteral("txtText"), QStringLiteral("CSV with a header row; the date format follows the regional settings."));
        const QString path = picturePath(QStringLiteral("discussion-response.png"));
        ASSERT_TRUE(harness.screenshot(form, path));
        expectPicture(path);
        // Text has been typed, so Cancel brings up a message box; its answer is set before the
        // click.
        harness.answerNextMessageBox(6);
        harness.click(form, QStringLiteral("cmdCancel"));
    });
}

class FilterScreenshots : public FilterTest {};

TEST_F(FilterScreenshots, TheFilterWindowWithSeveralCriteria) {
    const auto filter = displayFilter();
    // The arg() calls fill %1 to %5 in turn. The percent signs around export stay as they are,
    // since no digit follows them. The criteria mix text, keys, a bracketed OR and a NOT, so that
    // the picture shows a well-filled window.
    filter->setQueryString(QStringLiteral(R"(discussion.criteria("subject"Like"%export%" AND "requirementkey" in %1,%2 AND )"
                                          R"(("UserKey" in %3 or "GroupKey" in %4) AND "Status" in 1 AND NOT "HASREAD" = %5))")
                               .arg(sample->requirementAt(0))
                               .arg(sample->requirementAt(1))
                               .arg(sample->user(QStringLiteral("carol")))
                               .arg(sample->group(QStringLiteral("Reviewers")))
                               .arg(sample->user(QStringLiteral("ann"))));
    show(*filter, [&](FrmDiscussFilter& form) {
        const QString path = picturePath(QStringLiteral("discussion-filter.png"));
        ASSERT_TRUE(harness.screenshot(form, path));
        expectPicture(path);
        harness.click(form, QStringLiteral("cmdCancel"));
    });
}

class ListScreenshots : public ListWindowTest {};

TEST_F(ListScreenshots, TheDiscussionsWindowWithAThreadExpanded) {
    Window window = open(QStringLiteral("ann"));
    FrmDiscussMain& form = *window;
    const ui::ListView& list = *form.ldiscuss;
    // The first thread that nests responses, expanded as a whole.
    int row = 0;
    // Each round starts at a top-level row and walks down to the next row with indent 0, expanding
    // collapsed rows on the way. The item count is read anew each time, because expanding adds
    // rows.
    for (int root = 0; root < list.itemCount(); root = row) {
        int deepest = 0;
        row = root;
        do {
            if (list.stateImage(row) == DiscussionRows::kCollapsed)
                form.rows().displayResponses(row, form.rowItem(row));
            deepest = std::max(deepest, list.indent(row));
            ++row;
        } while (row < list.itemCount() && list.indent(row) > 0);
        // The root has indent 0 and a direct response 1, so 2 means a response to a response.
        if (deepest >= 2)
            break;
        // A thread that is too flat is closed again, so that the picture shows one open thread.
        // Its child rows are gone then, and the next root is the row right after it.
        form.rows().removeChildItems(root, 0);
        row = root + 1;
    }
    ASSERT_LE(row, list.itemCount()) << "a thread with nested responses";
    // The walk stopped one past the thread, so row - 1 is its last response.
    clickRow(form, row - 1);
    // The click must have filled the text box, or the picture would show it empty.
    ASSERT_FALSE(form.txtDiscuss->text().isEmpty());
    const QString path = picturePath(QStringLiteral("discussion-list.png"));
    ASSERT_TRUE(harness.screenshot(form, path));
    expectPicture(path);
}

}  // namespace
}  // namespace vldiscussiongui::testing
