#include "ui/checkbox.h"
#include "ui/colors.h"
#include "ui/controlerror.h"
#include "ui/datetimepicker.h"
#include "ui/desktopclipboard.h"
#include "ui/form.h"
#include "ui/frame.h"
#include "ui/imagelist.h"
#include "ui/line.h"
#include "ui/optionbutton.h"
#include "ui/picturebox.h"
#include "ui/progressbar.h"
#include "ui/testing/harness.h"
#include "ui/textbox.h"
#include "ui/timer.h"
#include "ui/vscrollbar.h"

#include "win/localesettings.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QEventLoop>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <gmock/gmock.h>

namespace {

using ui::ControlError;
using ui::testing::Harness;
using ::testing::ElementsAre;

int errorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const ControlError& e) {
        return e.number();
    }
    return 0;
}

// A form with the simple controls, shown so that the harness can type and click.
class ControlsTest : public ::testing::Test {
protected:
    ControlsTest() : form(QStringLiteral("frmControls"), harness.services()) {
        form.setDesignSize(6000, 5000);
        name = form.add<ui::TextBox>(QStringLiteral("txtName"), {120, 120, 3000, 315});
        notes = form.add<ui::TextBox>(QStringLiteral("txtNotes"), {120, 600, 3000, 1200}, nullptr, true,
                                      ui::TextBox::ScrollBars::Vertical);
        check = form.add<ui::CheckBox>(QStringLiteral("chkMatchCase"), {120, 2000, 2000, 300});
        check->setCaption(QStringLiteral("&Match case"));
        auto* frame = form.add<ui::Frame>(QStringLiteral("fraDirection"), {3300, 2000, 1500, 900});
        up = form.add<ui::OptionButton>(QStringLiteral("optUp"), {150, 240, 975, 255}, frame);
        up->setCaption(QStringLiteral("U&p"));
        down = form.add<ui::OptionButton>(QStringLiteral("optDown"), {150, 480, 975, 255}, frame);
        down->setCaption(QStringLiteral("&Down"));
        form.showModeless();
    }

    Harness harness;
    ui::Form form;
    ui::TextBox* name;
    ui::TextBox* notes;
    ui::CheckBox* check;
    ui::OptionButton* up;
    ui::OptionButton* down;
};

TEST_F(ControlsTest, MaxLengthLimitsTypingButNotCode) {
    name->setMaxLength(5);
    harness.type(form, QStringLiteral("txtName"), QStringLiteral("abcdefgh"));
    EXPECT_EQ(name->text(), QStringLiteral("abcde"));
    name->setText(QStringLiteral("a longer name from the database"));
    EXPECT_EQ(name->text(), QStringLiteral("a longer name from the database"));

    notes->setMaxLength(4);
    harness.type(form, QStringLiteral("txtNotes"), QStringLiteral("123456"));
    EXPECT_EQ(notes->text(), QStringLiteral("1234"));
}

TEST_F(ControlsTest, LettersBeyondAsciiAreTypedWhole) {
    const QString typed = QStringLiteral("Käufer € «Grüße» Ωmega");
    harness.type(form, QStringLiteral("txtName"), typed);
    EXPECT_EQ(name->text(), typed);
    name->setMaxLength(3);
    harness.type(form, QStringLiteral("txtName"), QStringLiteral("€€€€"));
    EXPECT_EQ(name->text(), QStringLiteral("€€€"));
}

TEST_F(ControlsTest, PastedTextIsCutToTheRoomLeft) {
    name->setMaxLength(6);
    name->setText(QStringLiteral("ab"));
    name->lineEdit()->setCursorPosition(1);
    QApplication::clipboard()->setText(QStringLiteral("XYZWVU"));
    name->lineEdit()->paste();
    EXPECT_EQ(name->text(), QStringLiteral("aXYZWb"));
}

TEST_F(ControlsTest, LockedBoxKeepsItsTextAndReadOnlyLookUsesTheButtonFace) {
    name->setText(QStringLiteral("kept"));
    name->setReadOnlyLook(true);
    harness.type(form, QStringLiteral("txtName"), QStringLiteral("typed"));
    EXPECT_EQ(name->text(), QStringLiteral("kept"));
    EXPECT_TRUE(name->hasFocus());  // a locked box still takes the focus
    EXPECT_EQ(ui::Colors::backColor(name), ui::Colors::ButtonFace);
    EXPECT_EQ(name->lineEdit()->palette().color(QPalette::Base), form.palette().color(QPalette::Button));

    name->setReadOnlyLook(false);
    harness.type(form, QStringLiteral("txtName"), QStringLiteral("typed"));
    EXPECT_EQ(name->text(), QStringLiteral("typed"));
    EXPECT_EQ(ui::Colors::backColor(name), ui::Colors::WindowBackground);
}

TEST_F(ControlsTest, SeveralLinesReadBackWithCrLfOrAsCodeSetThem) {
    int changes = 0;
    QObject::connect(notes, &ui::TextBox::changed, [&] { ++changes; });
    notes->setText(QStringLiteral("one\ntwo"));  // a lone line feed from the database stays
    EXPECT_EQ(notes->text(), QStringLiteral("one\ntwo"));
    EXPECT_EQ(changes, 1);
    harness.type(form, QStringLiteral("txtNotes"), QStringLiteral("first"));
    QTest::keyClick(notes->editor(), Qt::Key_Return);
    QTest::keyClicks(notes->editor(), QStringLiteral("second"));
    EXPECT_EQ(notes->text(), QStringLiteral("first\r\nsecond"));
    EXPECT_GT(changes, 1);
}

TEST_F(ControlsTest, AppendLinePutsALineAtTheEndWithTheCaretAfterIt) {
    const struct {
        const char* before;
        const char* line;
        const char* after;
    } cases[] = {{"", "first", "first"},
                 {"first", "second", "first\r\nsecond"},
                 {"a\r\nb", "\tc\r\nd", "a\r\nb\r\n\tc\r\nd"},
                 {"a", "", "a\r\n"},
                 {"a\r\n", "b\r\n", "a\r\nb\r\n"},
                 {"one\ntwo", "three", "one\ntwo\r\nthree"}};
    for (const auto& c : cases) {
        notes->setText(QString::fromUtf8(c.before));
        notes->setSelStart(0);
        notes->appendLine(QString::fromUtf8(c.line));
        EXPECT_EQ(notes->text(), QString::fromUtf8(c.after)) << c.before << "+" << c.line;
        EXPECT_EQ(notes->selStart(), int(notes->plainTextEdit()->toPlainText().size())) << c.before << "+" << c.line;
    }
    QTest::keyClicks(notes->editor(), QStringLiteral("typed"));  // the user goes on after the appended lines
    EXPECT_EQ(notes->text(), QStringLiteral("one\r\ntwo\r\nthreetyped"));
}

TEST_F(ControlsTest, AppendLineLaysOutOnlyTheNewLine) {
    constexpr int kLines = 300;
    notes->setText(QString());
    int replaced = 0;
    qsizetype added = 0;
    QObject::connect(notes->plainTextEdit()->document(), &QTextDocument::contentsChange,
                     [&](int, int charsRemoved, int charsAdded) {
                         replaced += charsRemoved > 0 ? 1 : 0;
                         added += charsAdded;
                     });
    QString expected;
    for (int i = 0; i < kLines; ++i) {
        const QString line = QStringLiteral("line %1").arg(i);
        notes->appendLine(line);
        expected += (i > 0 ? QStringLiteral("\r\n") : QString()) + line;
    }
    EXPECT_EQ(notes->text(), expected);
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(added, notes->plainTextEdit()->toPlainText().size());
}

TEST_F(ControlsTest, CheckBoxValueFromCodeRunsTheClickHandling) {
    QList<int> clicks;
    QObject::connect(check, &ui::CheckBox::click, [&] { clicks << check->value(); });
    check->setValue(1);
    check->setValue(1);  // no change, no click
    harness.click(form, QStringLiteral("chkMatchCase"));
    check->setValue(2);
    EXPECT_THAT(clicks, ElementsAre(1, 0, 2));
    EXPECT_EQ(errorNumber([&] { check->setValue(3); }), ControlError::InvalidPropertyValue);
}

TEST_F(ControlsTest, OptionButtonsOfOneContainerExcludeEachOther) {
    int upClicks = 0;
    QObject::connect(up, &ui::OptionButton::click, [&] { ++upClicks; });
    down->setValue(true);
    harness.click(form, QStringLiteral("optUp"));
    EXPECT_TRUE(up->value());
    EXPECT_FALSE(down->value());
    down->setValue(true);
    EXPECT_FALSE(up->value());
    EXPECT_EQ(upClicks, 1);
    // Set off, the chosen button leaves none chosen; the other one still excludes it after.
    down->setValue(false);
    EXPECT_FALSE(down->value());
    EXPECT_FALSE(up->value());
    up->setValue(true);
    down->setValue(true);
    EXPECT_FALSE(up->value());
}

TEST(PictureBoxTest, BottomAlignedBoxFollowsItsWindowAndLinesSpanTheirPoints) {
    Harness harness;
    ui::Form form(QStringLiteral("frmShell"), harness.services());
    form.setBorderStyle(ui::Form::BorderStyle::Sizable);
    form.setDesignSize(6000, 4500);
    auto* nav = form.add<ui::PictureBox>(QStringLiteral("picNav"), {0, 0, 6000, 570});
    nav->setBorder(false);
    int resizes = 0;
    QObject::connect(nav, &ui::PictureBox::resized, [&] { ++resizes; });
    nav->setAlign(ui::PictureBox::Align::Bottom);
    form.showModeless();
    EXPECT_EQ(nav->geometry(), QRect(0, 300 - 38, 400, 38));
    form.setWidthTwips(9000);  // the window with its frame
    EXPECT_EQ(form.widthTwips(), 9000);
    EXPECT_EQ(form.frameGeometry().width(), 600);
    EXPECT_EQ(nav->width(), form.width());
    EXPECT_EQ(nav->scaleWidth(), form.scaleWidth());
    EXPECT_GE(resizes, 1);

    auto* line = form.add<ui::Line>(QStringLiteral("Line1"), {}, nav);
    line->setPoints(180, 15, 5820, 15);
    EXPECT_EQ(line->geometry(), QRect(12, 1, 377, 1));
    EXPECT_EQ(line->x2(), 5820);
}

TEST(ScrollBarTest, SixteenBitRangeAndChangeEvents) {
    ui::VScrollBar bar;
    int changes = 0;
    QObject::connect(&bar, &ui::VScrollBar::change, [&] { ++changes; });
    bar.setMin(0);
    bar.setMax(405);
    bar.setScrollValue(405);
    EXPECT_EQ(bar.value(), 405);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(errorNumber([&] { bar.setMax(40000); }), ControlError::InvalidPropertyValue);
    EXPECT_EQ(errorNumber([&] { bar.setScrollValue(500); }), ControlError::InvalidPropertyValue);
    EXPECT_EQ(bar.maximum(), 405);

    // A long range takes 32-bit values; a value outside min..max is still refused.
    bar.setLongRange(true);
    bar.setMax(1'000'000);
    bar.setScrollValue(999'475);
    EXPECT_EQ(bar.value(), 999'475);
    EXPECT_EQ(errorNumber([&] { bar.setScrollValue(1'000'001); }), ControlError::InvalidPropertyValue);
}

TEST(ProgressBarTest, ValueOutsideTheRangeIsRefused) {
    ui::ProgressBar bar;
    bar.setProgress(100);
    EXPECT_EQ(bar.value(), 100);
    EXPECT_EQ(errorNumber([&] { bar.setProgress(101); }), ControlError::InvalidPropertyValue);
    EXPECT_EQ(bar.value(), 100);
}

struct FormatCase {
    const char* picture;
    const char* qt;
};

class DateFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DateFormats, PictureLettersBecomeQtFormats) {
    EXPECT_EQ(ui::DateTimePicker::qtFormat(QString::fromLatin1(GetParam().picture)), QString::fromLatin1(GetParam().qt));
}

INSTANTIATE_TEST_SUITE_P(, DateFormats,
                         ::testing::Values(FormatCase{"M/d/yyyy", "M/d/yyyy"}, FormatCase{"dd/MM/yy", "dd/MM/yy"},
                                           FormatCase{"h:mm:ss tt", "h:mm:ss AP"}, FormatCase{"HH:mm", "HH:mm"},
                                           FormatCase{"hh:mm", "hhAP:mm"}, FormatCase{"dddd, MMMM dd, yyyy", "dddd, MMMM dd, yyyy"},
                                           FormatCase{"'Due' d MMM", "'Due' d MMM"}));

TEST(DateTimePickerTest, ClearedCheckBoxMeansNoValueAndFormatsFollowTheLocale) {
    const win::ScopedLocale locale(win::LocaleSettings::unitedKingdom());
    ui::DateTimePicker picker;
    picker.setFormat(ui::DateTimePicker::Format::ShortDate);
    EXPECT_EQ(picker.editor()->displayFormat(), QStringLiteral("dd/MM/yyyy"));
    picker.setFormat(ui::DateTimePicker::Format::Custom);
    picker.setCustomFormat(QStringLiteral("HH:mm"));
    EXPECT_EQ(picker.editor()->displayFormat(), QStringLiteral("HH:mm"));

    const QDateTime when(QDate(2024, 3, 15), QTime(9, 30));
    picker.setValue(when);
    EXPECT_EQ(picker.value(), when);
    picker.setCheckBox(true);
    picker.setValue(std::nullopt);
    EXPECT_EQ(picker.value(), std::nullopt);
    picker.setValue(when);
    EXPECT_EQ(picker.value(), when);
}

TEST(TimerTest, TicksDoNotReenterAHandlerThatRunsTheMessageLoop) {
    ui::Timer timer;
    timer.setInterval(5);
    int depth = 0, deepest = 0, ticks = 0;
    QObject::connect(&timer, &ui::Timer::tick, [&] {
        ++ticks;
        ++depth;
        deepest = std::max(deepest, depth);
        if (ticks == 1) {  // like a handler that shows a message box
            QEventLoop loop;
            QTimer::singleShot(60, &loop, &QEventLoop::quit);
            loop.exec();
        }
        --depth;
    });
    Harness::ensureApplication();
    QEventLoop outer;
    QObject::connect(&timer, &ui::Timer::tick, &outer, [&] {
        if (ticks >= 3)
            outer.quit();
    });
    QTimer::singleShot(5000, &outer, &QEventLoop::quit);
    outer.exec();
    timer.setEnabled(false);
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(deepest, 1);
}

TEST(ImageListTest, PicturesByKeyAndIndex) {
    ui::ImageList images;
    QPixmap red(16, 16);
    red.fill(Qt::red);
    EXPECT_EQ(images.add(QStringLiteral("open"), QIcon(red)), 1);
    EXPECT_EQ(images.add(QStringLiteral("closed"), QIcon()), 2);
    EXPECT_FALSE(images.icon(QStringLiteral("open")).isNull());
    EXPECT_FALSE(images.icon(1).isNull());
    EXPECT_TRUE(images.icon(QStringLiteral("missing")).isNull());
    EXPECT_TRUE(images.icon(3).isNull());
    EXPECT_EQ(images.indexOf(QStringLiteral("closed")), 2);
    EXPECT_EQ(errorNumber([&] { images.add(QStringLiteral("open"), QIcon()); }), ControlError::KeyNotUnique);
}

TEST(ColorsTest, SystemColoursFollowThePaletteAndPlainOnesAreBlueGreenRed) {
    QPalette p;
    p.setColor(QPalette::Button, QColor(1, 2, 3));
    p.setColor(QPalette::Base, QColor(4, 5, 6));
    EXPECT_EQ(ui::Colors::resolve(ui::Colors::ButtonFace, p), QColor(1, 2, 3));
    EXPECT_EQ(ui::Colors::resolve(ui::Colors::WindowBackground, p), QColor(4, 5, 6));
    EXPECT_EQ(ui::Colors::resolve(0x808080, p), QColor(128, 128, 128));
    EXPECT_EQ(ui::Colors::resolve(0x0000FF, p), QColor(255, 0, 0));
    EXPECT_EQ(ui::Colors::fromQColor(QColor(255, 0, 0)), 0x0000FFu);
}

TEST(ClipboardTest, DesktopClipboardHoldsTheText) {
    Harness::ensureApplication();
    ui::DesktopClipboard clipboard;
    clipboard.setText(QStringLiteral("FEAT12: Export"));
    EXPECT_EQ(clipboard.text(), QStringLiteral("FEAT12: Export"));
}

}  // namespace
