/*
 * Checks the time format and NUL helpers on fixed texts, then runs localizeWindow and
 * prepareWindow on one small form. The form mixes numeric, non-numeric and absent tags, so each
 * way a caption can be set, blanked or kept shows up in the expectations.
 */
#include "notification/config/windowroutines.h"

#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/form.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/listview.h"
#include "ui/screen.h"
#include "ui/textbox.h"
#include "ui/textsource.h"
#include "win/localesettings.h"

#include <gtest/gtest.h>

namespace notification::window {
namespace {

// Beyond plain formats the table covers text after the seconds ("h:mm:ss tt"), blanks at the ends
// without any seconds, capital "SS", and "ss" alone, where no separator precedes the seconds.
TEST(WindowRoutines, PickerTimeFormatDropsTheSeconds) {
    const struct {
        const char* format;
        const char* picker;
    } cases[] = {
        {"HH:mm:ss", "HH:mm"}, {"H.mm.ss", "H.mm"}, {"H:mm:ss", "H:mm"}, {"h:mm:ss tt", "h:mm tt"},
        {"HH:mm", "HH:mm"},    {" h:mm tt ", "h:mm tt"}, {"HH:mm:SS", "HH:mm"}, {"ss", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withoutSeconds(QString::fromUtf8(c.format)), QString::fromUtf8(c.picker)) << c.format;
    EXPECT_EQ(cutAtNull(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd")), QStringLiteral("ab"));
    EXPECT_EQ(cutAtNull(QStringLiteral("abc")), QStringLiteral("abc"));

    // Sets the locale for the rest of the test, so the result does not hang on the machine's own
    // settings.
    win::ScopedLocale locale(win::LocaleSettings::unitedKingdom());
    EXPECT_EQ(localeText(kLocaleTimeFormat), win::currentLocale().longTimePattern);
    EXPECT_EQ(pickerTimeFormat(), withoutSeconds(win::currentLocale().longTimePattern));
}

// Builds each text from its id, so an expected caption such as "T10013" shows which tag was looked
// up.
class Texts final : public ui::TextSource {
public:
    QString text(qint32 id) const override { return QStringLiteral("T%1").arg(id); }
};

TEST(WindowRoutines, LocalizeGivesCaptionsOnlyFromNumericTags) {
    ui::Form form(QStringLiteral("frmTest"));
    ui::Control::setTag(&form, QStringLiteral("10013"));
    // Has a design caption but no tag, to show that the caption is blanked.
    auto* frame = form.add<ui::Frame>(QStringLiteral("fmeNone"), {0, 0, 3000, 2000});
    frame->setCaption(QStringLiteral("design"));
    auto* label = form.add<ui::Label>(QStringLiteral("lblOne"), {0, 0, 1000, 255}, frame);
    ui::Control::setTag(label, QStringLiteral("10001"));
    auto* button = form.add<ui::CommandButton>(QStringLiteral("cmdKey"), {0, 300, 1000, 375});
    button->setCaption(QStringLiteral("design"));
    ui::Control::setTag(button, QStringLiteral("key"));
    auto* box = form.add<ui::TextBox>(QStringLiteral("txtKeep"), {0, 700, 1000, 288});
    box->setText(QStringLiteral("typed"));
    auto* list = form.add<ui::ListView>(QStringLiteral("lvwList"), {0, 1000, 2000, 900});
    list->addColumn(QStringLiteral("a"), 1000, 0, QStringLiteral("10017"));
    // Columns are not blanked beforehand, so one with a non-numeric tag keeps its heading "b".
    list->addColumn(QStringLiteral("b"), 1000, 0, QStringLiteral("x"));

    localizeWindow(form, Texts());
    EXPECT_EQ(form.caption(), QStringLiteral("T10013"));
    EXPECT_EQ(frame->caption(), QString());  // no tag: no caption
    EXPECT_EQ(label->caption(), QStringLiteral("T10001"));
    EXPECT_EQ(button->caption(), QString());
    EXPECT_EQ(box->text(), QStringLiteral("typed"));
    EXPECT_EQ(list->columnText(0), QStringLiteral("T10017"));
    EXPECT_EQ(list->columnText(1), QStringLiteral("b"));

    prepareWindow(form, QString());
    EXPECT_TRUE(form.keyPreview());
    EXPECT_FALSE(form.hasIcon());
    EXPECT_EQ(label->font().pointSize(), 9);
    // One twip of tolerance allows for centerWindow rounding to whole twips.
    EXPECT_NEAR(form.leftTwips(), ui::Screen::widthTwips() / 2 - form.widthTwips() / 2, 1);
    EXPECT_NEAR(form.topTwips(), ui::Screen::heightTwips() / 2 - form.heightTwips() / 2, 1);
}

}  // namespace
}  // namespace notification::window
