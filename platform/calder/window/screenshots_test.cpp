/*
 * Runs the picture program on a fresh folder with the names of the three pictures expected from
 * it; an empty answer from the runner is a pass.
 */
#include "ui/testing/pictureprogram.h"

#include "testing/testenvironment.h"

#include <gtest/gtest.h>

namespace {

TEST(CalderScreenshotsTest, ThePicturesShowEveryCaptionWhole) {
    EXPECT_EQ(ui::testing::runPictureProgram(QStringLiteral(VL_CALDER_SCREENSHOTS), testing_env::freshFolder(QStringLiteral("pictures")),
                                             {QStringLiteral("calder-main-window.png"), QStringLiteral("calder-use-case-menu.png"), QStringLiteral("calder-package-menu.png")}),
              QString());
}

}  // namespace
