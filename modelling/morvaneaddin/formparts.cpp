/*
 * Supplies what the add-in's dialogs have in common: the window frame, a row of three buttons,
 * resource texts and font, and UNC paths. A form creates and tags its controls first and calls
 * loadTexts when it loads, because the resource texts are found through the ids in the tags.
 * Nothing is remembered between calls; every function works on the control, form or path it is
 * given.
 */
#include "formparts.h"

#include "modaddincontroller.h"

#include "com/activation.h"
#include "com/latebound.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/form.h"

namespace morvaneaddin::formparts {

namespace {

constexpr double kButtonWidth = 975;
constexpr double kButtonHeight = 375;
// Measured from left edge to left edge, so 1080 - 975 leaves a gap of 105 between two buttons.
constexpr double kButtonStep = 1080;

}  // namespace

void tagged(QObject* control, int32_t id) { ui::Control::setTag(control, QString::number(id)); }

void loadTexts(AddinContext& context, ui::Form& form) {
    modAddinController::LocalizeForm(context, form);
    modAddinController::SetFormFont(context, form);
}

void setFixedWindow(ui::Form& form, bool dialogBorder) {
    form.setBorderStyle(dialogBorder ? ui::Form::BorderStyle::FixedDialog : ui::Form::BorderStyle::FixedSingle);
    form.setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    form.setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    form.setKeyPreview(true);
    form.clearIcon();
}

DialogButtons addDialogButtons(ui::Form& form, double left, double top) {
    const auto button = [&](const QString& name, const QString& caption, int32_t id, int position) {
        // With `left` 1320 the buttons start at 1320, 2400 and 3480.
        auto* made = form.add<ui::CommandButton>(name, {left + position * kButtonStep, top, kButtonWidth, kButtonHeight});
        made->setCaption(caption);
        tagged(made, id);
        return made;
    };
    const DialogButtons buttons{button(QStringLiteral("cmdOk"), QStringLiteral("Ok"), 150, 0),
                                button(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), 160, 1),
                                button(QStringLiteral("cmdHelp"), QStringLiteral("&Help"), 170, 2)};
    // Only the roles are set here; connecting the clicks is left to the calling form.
    form.setDefaultButton(buttons.ok);
    form.setCancelButton(buttons.cancel);
    form.setHelpButton(buttons.help);
    return buttons;
}

QString uncOf(const QString& path) {
    const com::LateBound files(com::createObject(u"VlGeneralServices.Files"));
    return files.call("TranslatePathToUNC", path).toString();
}

}  // namespace morvaneaddin::formparts
