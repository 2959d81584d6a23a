/*
 * Runs the picture program named by VL_UI_SCREENSHOTS with a fresh folder and four picture names,
 * and compares the string it returns with a default QString.
 */
#include "ui/testing/pictureprogram.h"

#include "testing/testenvironment.h"

#include <gtest/gtest.h>

namespace {

TEST(UiScreenshotsTest, ThePicturesOfTheSampleFormsShowEveryCaptionWhole) {
    EXPECT_EQ(ui::testing::runPictureProgram(QStringLiteral(VL_UI_SCREENSHOTS), testing_env::freshFolder(QStringLiteral("pictures")),
                                             {QStringLiteral("ui-sample-form-1.png"), QStringLiteral("ui-sample-form-2.png"), QStringLiteral("ui-sample-form-3.png"), QStringLiteral("ui-folder-picker.png")}),
              QString());
}

}  // namespace
