/*
 * Composes the component's error texts and shows them through the current message box service.
 * Both boxes take their wording from standardMessage, so a change there alters both.
 */
#include "errorbox.h"

#include "ui/msgboxstyle.h"
#include "ui/services.h"

namespace vldiscussiongui {

namespace {

const QString kTitle = QStringLiteral("Veltra");

void showBox(const QString& prompt) {
    ui::Services::current().messageBoxes().show(prompt, ui::msgbox::OKCancel | ui::msgbox::Exclamation, kTitle);
}

}  // namespace

QString standardMessage(const com::Error& error) {
    const QString standard = com::standardErrorText(error.number());
    // The run time's text for numbers it does not know.
    static const QString unknown = com::standardErrorText(com::objectError(0xFFFF));
    // Getting the same text as for objectError(0xFFFF) marks a number as unknown. An unknown
    // number with the description "Locked" shows "Locked"; with an empty description it shows the
    // generic text.
    if (standard == unknown && !error.description().isEmpty())
        return error.description();
    return standard;
}

void showError(const QString& place, const com::Error& error) {
    showBox(QStringLiteral("An error has been raised in the method ") + place + QStringLiteral("'.\r\n") +
            QString::number(error.number()) + QStringLiteral(": ") + standardMessage(error));
}

void showApplicationError(const QString& place, const com::Error& error) {
    showBox(QStringLiteral("An error has occurred in the method '") + place + QStringLiteral("'.\r\n") +
            QString::number(error.number()) + QStringLiteral(": ") + standardMessage(error));
}

}  // namespace vldiscussiongui
