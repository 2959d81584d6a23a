/*
 * Tests the label check on forms whose controls are sized from their own text, so most cases do
 * not depend on exact font widths. The fixture's control() makes a control that is too small or
 * has room, and cutNames() shows the form and lists what cutLabels() reports. Other cases place
 * buttons by hand, or take a picture and expect the failure its inspection raises. The picture
 * cases count on expectLabelsFit being the inspection in force when they start.
 */
#include "ui/testing/labelfit.h"

#include "ui/checkbox.h"
#include "ui/commandbutton.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/optionbutton.h"
#include "ui/screenshot.h"
#include "ui/testing/harness.h"

#include <QFontMetrics>
#include <QLabel>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using ui::testing::cutLabels;

constexpr int kRoom = 40;    // pixels beyond what a text needs
constexpr int kTall = 200;   // a box high enough for several lines

QWidget* g_window = nullptr;  // for the failure expectations, which take no local variables

class LabelFitTest : public ::testing::Test {
protected:
    LabelFitTest() : form(QStringLiteral("frmFit"), harness.services()) {
        form.setCaption(QStringLiteral("Fit"));
        form.setDesignSize(9000, 6000);
    }

    // A control of the form sized against its own text: narrower than the text, or with room.
    template <class T>
    T* control(const QString& name, const QString& text, bool fits) {
        // The first box is only a start, as resize() below sets the real size. The controls lie on
        // top of each other, which does no harm because cutLabels() looks at sizes and not at
        // positions.
        auto* widget = form.add<T>(name, {0, 0, 15, 15});
        widget->setCaption(text);
        // The same font the check measures in, so that half of this width is sure to be too
        // little.
        const QFontMetrics metrics(ui::testing::measuringFont(*widget));
        const int width = metrics.horizontalAdvance(text);
        // Labels wrap: one line high, so that the second line a narrow one needs has no room.
        const int height = qobject_cast<QLabel*>(widget) && !fits ? metrics.height() : kRoom;
        // A text 100 pixels wide gets a box of 180 when it should fit and of 50 when it should
        // not. The extra 80 has to cover the mark of a check box or option button and the margins.
        widget->resize(fits ? width + kRoom * 2 : width / 2, height);
        return widget;
    }

    // Keeps only the class and name of each control, so the expected lists hold no pixel counts.
    QStringList cutNames() {
        form.showModeless();
        QStringList names;
        for (const ui::testing::CutLabel& label : cutLabels(form))
            names << label.control;
        return names;
    }

    // Declared before the form, which is built with the harness's services: members are destroyed
    // in reverse order, so the form goes first.
    ui::testing::Harness harness;
    ui::Form form;
};

TEST_F(LabelFitTest, NamesEachKindOfCaptionThatDoesNotFit) {
    // The controls that are too small come first. The ones with room must add nothing to the list,
    // and the expected names follow the order of creation.
    for (const bool fits : {false, true}) {
        const QString suffix = fits ? QStringLiteral("Fits") : QStringLiteral("Cut");
        control<ui::Label>(QStringLiteral("lbl") + suffix, QStringLiteral("Destination database:"), fits);
        control<ui::CheckBox>(QStringLiteral("chk") + suffix, QStringLiteral("Encrypt the project database"), fits);
        control<ui::OptionButton>(QStringLiteral("opt") + suffix, QStringLiteral("Use the partner's account"), fits);
        control<ui::CommandButton>(QStringLiteral("cmd") + suffix, QStringLiteral("&Configure..."), fits);
    }
    // As small as the cut ones, but hidden, so it must not be in the list.
    control<ui::Label>(QStringLiteral("lblHidden"), QStringLiteral("Never shown at all"), false)->hide();
    EXPECT_EQ(cutNames(), QStringList({QStringLiteral("ui::Label lblCut"), QStringLiteral("ui::CheckBox chkCut"),
                                       QStringLiteral("ui::OptionButton optCut"),
                                       QStringLiteral("ui::CommandButton cmdCut")}));
}

TEST_F(LabelFitTest, AWrappingLabelNeedsTheHeightOfItsLines) {
    const QString text = QStringLiteral("The destination database must hold the project database schema.");
    for (const bool fits : {false, true}) {
        // Both labels start at half the text's width and one line high. Only lblTall then gets 200
        // pixels of height, enough for the lines its text wraps into.
        auto* label = control<ui::Label>(fits ? QStringLiteral("lblTall") : QStringLiteral("lblFlat"), text, false);
        label->setWordWrap(true);
        if (fits)
            label->resize(label->width(), kTall);
    }
    // A word wider than the label is cut however high it is.
    auto* word = control<ui::Label>(QStringLiteral("lblWord"), QStringLiteral("Configuration"), false);
    word->setWordWrap(true);
    word->resize(word->width(), kTall);
    EXPECT_EQ(cutNames(), QStringList({QStringLiteral("ui::Label lblFlat"), QStringLiteral("ui::Label lblWord")}));
}

TEST_F(LabelFitTest, ACheckBoxNeedsTheHeightOfItsTextNotTheStylesMargins) {
    constexpr int kDesignHeight = 17;  // 255 twips, a design's usual check box
    const QString text = QStringLiteral("Encrypt the project database");
    auto* usual = control<ui::CheckBox>(QStringLiteral("chkUsual"), text, true);
    usual->resize(usual->width(), kDesignHeight);
    auto* option = control<ui::OptionButton>(QStringLiteral("optUsual"), text, true);
    option->resize(option->width(), kDesignHeight);
    auto* flat = control<ui::CheckBox>(QStringLiteral("chkFlat"), text, true);
    // Two pixels less than the font's height, so here the text itself is cut and not just the
    // space around it.
    flat->resize(flat->width(), QFontMetrics(ui::testing::measuringFont(*flat)).height() - 2);
    // Proves that the case tells the two rules apart: if the style's hint were 17 or less, a check
    // made against the hint would pass as well.
    EXPECT_GT(usual->sizeHint().height(), kDesignHeight);
    EXPECT_EQ(cutNames(), QStringList({QStringLiteral("ui::CheckBox chkFlat")}));
}

TEST_F(LabelFitTest, ButtonsThatOverlapOrTouchAreCrowded) {
    struct Case {
        int nextLeft;
        bool crowded;
    };
    constexpr int kWidth = 73;
    // The second button overlaps the first by one pixel, touches it, leaves one pixel free, or
    // leaves three. Two free pixels are needed, so only the last is clear.
    for (const Case& c : {Case{kWidth - 1, true}, Case{kWidth, true}, Case{kWidth + 1, true}, Case{kWidth + 3, false}}) {
        // A new form for each position, so that buttons of an earlier round cannot add pairs.
        ui::Form wizard(QStringLiteral("frmWizard"), harness.services());
        wizard.setCaption(QStringLiteral("Wizard"));
        auto* back = wizard.add<ui::CommandButton>(QStringLiteral("cmdBack"), {0, 0, 15, 15});
        back->setCaption(QStringLiteral("< Back"));
        back->setGeometry(0, 0, kWidth, kRoom);
        auto* next = wizard.add<ui::CommandButton>(QStringLiteral("cmdNext"), {0, 0, 15, 15});
        next->setCaption(QStringLiteral("Next >"));
        next->setGeometry(c.nextLeft, 0, kWidth, kRoom);
        wizard.showModeless();
        EXPECT_EQ(ui::testing::crowdedButtons(wizard),
                  c.crowded ? std::vector<QString>{QStringLiteral("window \"Wizard\": buttons \"< Back\" and \"Next >\" overlap or touch")}
                            : std::vector<QString>())
            << "Next at " << c.nextLeft;
    }
}

TEST_F(LabelFitTest, APictureOfAWindowWithACutCaptionFailsTheTestNamingBoth) {
    control<ui::Label>(QStringLiteral("lblProject"), QStringLiteral("Project file:"), false);
    form.showModeless();
    g_window = &form;
    // The macro wants exactly one failure that contains this text. The text stops before the pixel
    // counts, which depend on the font.
    EXPECT_NONFATAL_FAILURE(ui::Screenshot::of(*g_window), "window \"Fit\": ui::Label lblProject \"Project file:\" needs");
    g_window = nullptr;
}

TEST_F(LabelFitTest, AProgramsCheckCountsEachCutCaptionAndPutsTheTestsCheckBack) {
    auto* project = control<ui::Label>(QStringLiteral("lblProject"), QStringLiteral("Project file:"), false);
    control<ui::CheckBox>(QStringLiteral("chkEncrypt"), QStringLiteral("Encrypt the project database"), false);
    control<ui::Label>(QStringLiteral("lblRoom"), QStringLiteral("Destination:"), true);
    form.showModeless();
    {
        ui::testing::PictureLabelCheck check(QStringLiteral("pictures"));
        ui::Screenshot::of(form);  // reported on standard error, not as a failure of this test
        // Two of the three captions are too small; lblRoom has room and is not counted.
        EXPECT_EQ(check.problems(), 2);
    }
    // Leaves the check box as the only cut caption, since the macro below accepts exactly one
    // failure. That the problem is a test failure again shows that the test's own inspection is
    // back.
    project->hide();
    g_window = &form;
    EXPECT_NONFATAL_FAILURE(ui::Screenshot::of(*g_window), "ui::CheckBox chkEncrypt");
    g_window = nullptr;
}

}  // namespace
