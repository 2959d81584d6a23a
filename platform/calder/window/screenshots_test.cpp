#include "ui/testing/pictureprogram.h"

#include "testing/testenvironment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(CalderScreenshotsTest, ThePicturesShowEveryCaptionWhole) {
    const QString folder = testing_env::freshFolder(QStringLiteral("pictures"));
    EXPECT_EQ(ui::testing::runPictureProgram(QStringLiteral(VL_CALDER_SCREENSHOTS), folder), QString());
    for (const char* picture : {"calder-main-window.png", "calder-use-case-menu.png", "calder-package-menu.png"})
        EXPECT_TRUE(QFile::exists(folder + QLatin1Char('/') + QLatin1String(picture))) << picture;
}

}  // namespace
