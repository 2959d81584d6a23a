#pragma once

#include "com/dispatch.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace ui {
class Form;
}

namespace setupwizard {

// The wizard's resource object ("PlexorSetupWizRes.dll" in the program's folder, set
// "PlexorSetupWiz") and its text of `id`.
com::Ptr<com::Dispatchable> resource();
QString text(int32_t id);

// `text`, then CR LF when both it and `add` hold more than blanks, `indent` tabs and `add`;
// `text` itself when `add` is blank.
QString appendLine(const QString& text, const QString& add, int indent = 0);

// The value without its enclosing double or single quotes; texts of two characters or less
// stay as they are.
QString stripQuotes(const QString& value);

// An information message box under the program title (resource 200), with the default mouse
// pointer while it is open.
void showMessage(const QString& prompt);
// A question box (the question icon and `buttons`, a message box style) under the program
// title; the button pressed, 0 when the box could not be shown.
int askQuestion(const QString& prompt, int buttons);
// An error box through showMessage: "**Error in " where "(" number ") :" description " "
// message for an error, else message " (" where ")".
void showError(const QString& where, const QString& message, const com::Error* error = nullptr);

// The resource font at 9 points on every control of the form; nothing when the resources name
// no font or cannot be read.
void setFormFont(ui::Form& form);
// The form's and its controls' numeric tags replaced by the resource texts.
void localizeForm(ui::Form& form);

// `name` (trimmed) is one of the "|"-separated names of `names`, letter case aside.
bool namedIn(const QString& name, const QString& names);

// Runs `body` with the wizard's "errors ignored": a com error ends it; false then.
bool ignoringErrors(const std::function<void()>& body);

// The texts of a one-dimensional array; empty for any other value.
QStringList arrayTexts(const com::Variant& value);

// True when `value` holds no object (Nothing or a value that is no object).
bool isNothing(const com::Variant& value);
// The object `value` holds; none for Nothing or a value that is no object.
com::Ptr<com::Dispatchable> objectOf(const com::Variant& value);

}  // namespace setupwizard
