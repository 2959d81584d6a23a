#pragma once

#include "com/dispatch.h"

#include <QColor>
#include <QPixmap>
#include <QString>

class QObject;

#include <cstdint>
#include <functional>

namespace ui {
class Form;
class TextSource;
}  // namespace ui

// Window routines of the notification and refresh configuration tools.
namespace notification::window {

constexpr int32_t kLocaleTimeFormat = 0x1003;  // LOCALE_STIMEFORMAT

// The control's resource id (see localizeWindow).
void setTag(QObject* control, int32_t id);
// The control with its resource id as tag.
template <class T>
T* withTag(T* control, int32_t id) {
    setTag(control, id);
    return control;
}
// Every control of the window enabled or disabled.
void enableAll(ui::Form& window, bool enabled);

// Key preview on, no icon, the resource font (`fontName`, "" keeps the
// fonts) at 9 points on every control, centred on the screen.
void prepareWindow(ui::Form& window, const QString& fontName);
// The window's caption from its numeric tag; labels, buttons, check boxes and
// frames get the text of their numeric tag or none; list view columns the
// text of theirs. A text that cannot be read reaches the caller.
void localizeWindow(ui::Form& window, const ui::TextSource& texts);
// Centred on the parent, or on the screen without one.
void centerWindow(ui::Form& window, const ui::Form* parent = nullptr);
// An OK box with the text, no icon and the tool's title.
void showMessage(ui::Form& window, const QString& text, const QString& title);
// Runs the step; a failure (com::Error, ui::ControlError) is shown with its
// description through showMessage. Whether the step ran to its end.
bool showingErrors(ui::Form& window, const QString& title, const std::function<void()>& step);
// The topic in the help viewer (made on first use and kept), the window taken
// out of the top-most band first.
void showHelp(ui::Form& window, const QString& topic);
com::Ptr<com::Dispatchable> helpViewer();

// A banner picture: a gradient from `left` to `right` with the title in white.
QPixmap banner(const QSize& size, const QString& title, const QColor& left, const QColor& right);

// A locale setting of the current user ("" for codes this system does not keep).
QString localeText(int32_t code);
// The text up to its first NUL.
QString cutAtNull(const QString& text);
// A time format without its seconds ("HH:mm:ss" gives "HH:mm").
QString withoutSeconds(const QString& timeFormat);
// The time picker's format: the locale's time format without its seconds.
QString pickerTimeFormat();

}  // namespace notification::window
