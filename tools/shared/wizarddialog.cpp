/*
 * Gives a form the fixed frame, font and key handling of a step-by-step dialog, and adds the strip
 * along its bottom edge. The two functions are separate calls that share no state, so the caller
 * passes matching sizes to both.
 */
#include "tools/shared/wizarddialog.h"

#include "ui/control.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/picturebox.h"

#include <QFont>

namespace tools {
namespace {

constexpr double kFontPoints = 8.25;
constexpr double kLineTwips = 15;

}  // namespace

void setUpWizardDialog(ui::Form& form, double widthTwips, double heightTwips, int captionId) {
    form.setDesignSize(widthTwips, heightTwips);
    form.setBorderStyle(ui::Form::BorderStyle::FixedDialog);
    form.setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    form.setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // No control box: Cancel is the way out.
    form.setWindowFlag(Qt::CustomizeWindowHint, true);
    form.setWindowFlag(Qt::WindowSystemMenuHint, false);
    form.setWindowFlag(Qt::WindowCloseButtonHint, false);
    form.setKeyPreview(true);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(kFontPoints);
    form.setFont(font);
    // The caption id is kept on the form as decimal text, so 120 is stored as "120"; no caption is
    // set here.
    ui::Control::setTag(&form, QString::number(captionId));
}

ui::PictureBox* addNavigationStrip(ui::Form& form, double widthTwips, double heightTwips, double stripHeightTwips) {
    // The top is the form height less the strip height: 5000 and 600 give 4400.
    auto* strip = form.add<ui::PictureBox>(QStringLiteral("picNav"), {0, heightTwips - stripHeightTwips, widthTwips, stripHeightTwips});
    strip->setAlign(ui::PictureBox::Align::Bottom);
    strip->setBorder(false);
    // The grey line covers 0 to 15 twips and the white one 15 to 30, which together look like an
    // engraved edge. At 96 dpi, 15 twips are one pixel.
    form.add<ui::Label>(QStringLiteral("linNavGrey"), {0, 0, widthTwips, kLineTwips}, strip)->setStyleSheet(QStringLiteral("background: #808080"));
    form.add<ui::Label>(QStringLiteral("linNavWhite"), {0, kLineTwips, widthTwips, kLineTwips}, strip)
        ->setStyleSheet(QStringLiteral("background: #FFFFFF"));
    return strip;
}

}  // namespace tools
