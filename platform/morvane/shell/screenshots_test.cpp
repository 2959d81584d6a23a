#include "ui/testing/pictureprogram.h"

#include "testing/testenvironment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(MorvaneScreenshotsTest, ThePicturesShowEveryCaptionWhole) {
    const QString folder = testing_env::freshFolder(QStringLiteral("pictures"));
    EXPECT_EQ(ui::testing::runPictureProgram(QStringLiteral(VL_MORVANE_SCREENSHOTS), folder), QString());
    for (const char* picture : {"morvane-main-window.png", "morvane-add-in-menu.png", "morvane-diagram-window.png"})
        EXPECT_TRUE(QFile::exists(folder + QLatin1Char('/') + QLatin1String(picture))) << picture;
}

}  // namespace
