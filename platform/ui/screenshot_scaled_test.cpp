#include "ui/form.h"
#include "ui/screenshot.h"
#include "ui/testing/harness.h"
#include "ui/testing/samplepropertiesform.h"

#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The scale factor is read when the application starts, before main's
// QApplication exists: this program's windows are drawn at twice the size.
const bool scaled = [] { return ::setenv("QT_SCALE_FACTOR", "2", 1) == 0; }();

int coloursIn(const QImage& image, const QRect& area) {
    QSet<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

TEST(ScaledScreenshotTest, PictureHasTheScreensPixelsAndTheWholeWindow) {
    ASSERT_TRUE(scaled);
    ui::testing::Harness harness;
    ui::testing::SamplePropertiesForm properties(harness.services());
    properties.showModeless();
    ASSERT_EQ(properties.devicePixelRatio(), 2.0);

    const QImage image = ui::Screenshot::of(properties);
    ASSERT_EQ(image.width(), 2 * (properties.width() + 6));
    const int bar = image.height() / 2 - properties.height() - 6;
    EXPECT_GT(bar, 10) << "no title bar";

    // The window's content fills the picture below the title bar: its right
    // and bottom halves are drawn as well as its top-left quarter.
    const QRect content(6, 2 * (3 + bar), 2 * properties.width(), 2 * properties.height());
    const QRect topLeft(content.topLeft(), content.size() / 2);
    const QRect right(content.center().x(), content.top(), content.width() / 2, content.height());
    const QRect bottom(content.left(), content.center().y(), content.width(), content.height() / 2);
    EXPECT_GT(coloursIn(image, topLeft), 20);
    EXPECT_GT(coloursIn(image, right), 20) << "the right half is empty";
    EXPECT_GT(coloursIn(image, bottom), 20) << "the bottom half is empty";
}

}  // namespace
