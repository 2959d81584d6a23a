// Pictures of the properties window's tabs and of the response window, for review. They are
// written to VL_SCREENSHOT_DIR when it is set (docs/screenshots), else to the test's folder.
#include "frmdiscussproperty.h"
#include "frmresponse.h"

#include "discussionfixture.h"
#include "testlistwindow.h"

#include "repository/model/discussions.h"
#include "testing/testenvironment.h"
#include "ui/textbox.h"

#include <QDir>
#include <QImage>

namespace vldiscussiongui::testing {
namespace {

using NewDiscussion = SampleDiscussions::NewDiscussion;

QString picturePath(const QString& name) {
    const QByteArray configured = qgetenv("VL_SCREENSHOT_DIR");
    const QString folder = configured.isEmpty() ? testing_env::processFolder() : QString::fromLocal8Bit(configured);
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

void expectPicture(const QString& path) {
    const QImage image(path);
    ASSERT_FALSE(image.isNull()) << path.toStdString();
    EXPECT_GT(image.width(), 300);
}

class Screenshots : public DiscussionTest {};

TEST_F(Screenshots, EveryTabOfThePropertiesWindowAndTheResponseWindow) {
    const int32_t key = sample->createDiscussion(
        NewDiscussion()
            .withUsers({sample->user(QStringLiteral("ann")), sample->user(QStringLiteral("bob")), sample->user(QStringLiteral("carol"))})
            .withGroups({sample->group(QStringLiteral("Reviewers"))})
            .withRequirements({sample->requirementAt(0), sample->requirementAt(1), sample->requirementAt(12)}));
    const auto dialog = properties(*newApplication(), sample->open(QStringLiteral("ann")), 2, key);
    show(*dialog, [&](FrmDiscussProperty& form) {
        const char* const names[] = {"general", "attributes", "participants", "requirements"};
        for (int tab = 0; tab < 4; ++tab) {
            harness.choose(form, QStringLiteral("vsTab1"), tab);
            const QString path = picturePath(QStringLiteral("discussion-properties-%1.png").arg(QLatin1String(names[tab])));
            ASSERT_TRUE(harness.screenshot(form, path));
            expectPicture(path);
        }
        harness.click(form, QStringLiteral("cmdCancel"));
    });

    TestListWindow list;
    const auto discussion = sample->open(QStringLiteral("bob"))->getDiscussions(com::Variant(int32_t(1)), 1)->item(com::Variant(key), 1);
    list.addRow(dialogs::LateBound(discussion));
    list.setCurrentRow(0);
    FrmDiscussReply reply;
    reply.load();
    reply.prepareReply(list, QStringLiteral("bob"), QStringLiteral("6/3/2024 2:15:40 PM"), discussion->subject());
    harness.runModal(reply, [&](ui::Form& form) {
        harness.type(form, QStringLiteral("txtText"), QStringLiteral("CSV with a header row; the date format follows the regional settings."));
        const QString path = picturePath(QStringLiteral("discussion-response.png"));
        ASSERT_TRUE(harness.screenshot(form, path));
        expectPicture(path);
        harness.answerNextMessageBox(6);
        harness.click(form, QStringLiteral("cmdCancel"));
    });
}

}  // namespace
}  // namespace vldiscussiongui::testing
