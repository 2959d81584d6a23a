#include "ui/testing/pictureprogram.h"

#include "testing/testenvironment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(UiScreenshotsTest, ThePicturesOfTheSampleFormsShowEveryCaptionWhole) {
    const QString folder = testing_env::freshFolder(QStringLiteral("pictures"));
    EXPECT_EQ(ui::testing::runPictureProgram(QStringLiteral(VL_UI_SCREENSHOTS), folder), QString());
    for (const char* picture : {"ui-sample-form-1.png", "ui-sample-form-2.png", "ui-sample-form-3.png", "ui-folder-picker.png"})
        EXPECT_TRUE(QFile::exists(folder + QLatin1Char('/') + QLatin1String(picture))) << picture;
}

}  // namespace
