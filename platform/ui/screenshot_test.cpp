/*
 * Saves pictures of two sample forms as PNG files, loads them again and checks their size and how
 * many colours each part holds. Counting colours avoids a comparison with stored pictures, which
 * would depend on fonts and style.
 */
#include "ui/form.h"
#include "ui/listview.h"
#include "ui/screenshot.h"
#include "ui/tabcontrol.h"
#include "ui/testing/harness.h"
#include "ui/testing/samplepickerform.h"
#include "ui/testing/samplepropertiesform.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using ui::testing::Harness;

// Distinct colours in a band of rows: text drawn there shows as more than a
// couple of colours.
int coloursIn(const QImage& image, int top, int bottom) {
    QSet<QRgb> colours;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

// Each picture is taken from the file and not from memory, so a failed write is noticed as well.
TEST(ScreenshotTest, PicturesShowTitleBarAndContent) {
    Harness harness;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ui::testing::SamplePickerForm picker(harness.services());
    picker.showModeless();
    ui::testing::SamplePropertiesForm properties(harness.services());
    properties.showModeless();
    properties.tabs->setCurrentTab(2);

    for (ui::Form* form : {static_cast<ui::Form*>(&picker), static_cast<ui::Form*>(&properties)}) {
        const QString path = QDir(folder.path()).filePath(form->objectName() + QStringLiteral(".png"));
        ASSERT_TRUE(Harness::screenshot(*form, path));
        const QImage image(path);
        ASSERT_FALSE(image.isNull());
        // The 6 is the 3-pixel border above and below the content; what is left over is the title
        // bar. The bands below start at row 3 to skip the top border.
        const int bar = image.height() - form->height() - 6;
        EXPECT_GT(bar, 10) << "no title bar";
        EXPECT_EQ(image.width(), form->width() + 6);
        EXPECT_GT(coloursIn(image, 3, 3 + bar), 8) << "no caption in the title bar";
        EXPECT_GT(coloursIn(image, 3 + bar, image.height() - 3), 20) << "no content";
    }
}

}  // namespace
