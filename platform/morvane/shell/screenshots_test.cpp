/*
 * Runs the screenshot program into a fresh folder, naming the three pictures expected from it, and
 * passes when the runner gives back an empty text.
 */
#include "ui/testing/pictureprogram.h"

#include "testing/testenvironment.h"

#include <gtest/gtest.h>

namespace {

TEST(MorvaneScreenshotsTest, ThePicturesShowEveryCaptionWhole) {
    EXPECT_EQ(ui::testing::runPictureProgram(QStringLiteral(VL_MORVANE_SCREENSHOTS), testing_env::freshFolder(QStringLiteral("pictures")),
                                             {QStringLiteral("morvane-main-window.png"), QStringLiteral("morvane-add-in-menu.png"), QStringLiteral("morvane-diagram-window.png")}),
              QString());
}

}  // namespace
