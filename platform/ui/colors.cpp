/*
 * Turns 32-bit colour values into Qt colours and puts them into the palette role that suits the
 * kind of widget. The setters keep the raw value as a property of the control they are given, then
 * change the palette of the widget at the end of its focus proxy chain. The getters read only that
 * property and fall back to a default by kind, so they do not look at the palette.
 */
#include "ui/colors.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

namespace ui {
namespace {
// Dynamic properties of the control. An invalid variant on reading means that no colour was set.
constexpr const char* BackColorProperty = "vlBackColor";
constexpr const char* ForeColorProperty = "vlForeColor";

// Indexes without a case of their own give the window colour, so a value is found for any input.
QColor systemColor(quint32 index, const QPalette& p) {
    switch (index) {
    case 0: return p.color(QPalette::Mid);                   // scroll bar
    case 1: return p.color(QPalette::Dark);                  // desktop
    case 2: return p.color(QPalette::Highlight);             // active caption
    case 3: return p.color(QPalette::Mid);                   // inactive caption
    case 4: return p.color(QPalette::Window);                // menu
    case 5: return p.color(QPalette::Base);                  // window background
    case 6: return p.color(QPalette::Shadow);                // window frame
    case 7: return p.color(QPalette::WindowText);            // menu text
    case 8: return p.color(QPalette::Text);                  // window text
    case 9: return p.color(QPalette::HighlightedText);       // caption text
    case 10: case 11: return p.color(QPalette::Mid);         // borders
    case 12: return p.color(QPalette::Dark);                 // application workspace
    case 13: return p.color(QPalette::Highlight);
    case 14: return p.color(QPalette::HighlightedText);
    case 15: return p.color(QPalette::Button);               // button face
    case 16: return p.color(QPalette::Dark);                 // button shadow
    case 17: return p.color(QPalette::Disabled, QPalette::Text);  // grey text
    case 18: return p.color(QPalette::ButtonText);
    case 19: return p.color(QPalette::Disabled, QPalette::WindowText);  // inactive caption text
    case 20: return p.color(QPalette::Light);                // button highlight
    case 21: return p.color(QPalette::Shadow);               // 3D dark shadow
    case 22: return p.color(QPalette::Midlight);             // 3D light
    case 23: return p.color(QPalette::ToolTipText);
    case 24: return p.color(QPalette::ToolTipBase);
    default: return p.color(QPalette::Window);
    }
}

enum class Kind { Field, Button, Surface };

// Text edits and item views count as fields because they derive from QAbstractScrollArea. Whatever
// is neither field nor button, such as a label or frame, is a surface.
Kind kindOf(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
        qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
        return Kind::Field;
    if (qobject_cast<const QAbstractButton*>(w))
        return Kind::Button;
    return Kind::Surface;
}

// Compound controls (a text box around its editor) colour their focus proxy.
QWidget* target(QWidget* control) {
    // Without a focus proxy this is the control itself.
    QWidget* w = control;
    while (w->focusProxy())
        w = w->focusProxy();
    return w;
}
}  // namespace

QColor Colors::resolve(quint32 color, const QPalette& palette) {
    // Only the low byte picks the system colour: 0x8000000F gives 15, the button face.
    if (isSystemColor(color))
        return systemColor(color & 0xFFu, palette);
    // Red is in the low byte: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

// The reverse of the plain case in resolve. Alpha is dropped and the top byte stays 0, so the
// result is not taken for a system colour.
quint32 Colors::fromQColor(const QColor& color) {
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

void Colors::setBackColor(QWidget* control, quint32 color) {
    // Stored before it is resolved, so a system colour is read back as such and not as the RGB it
    // stood for.
    control->setProperty(BackColorProperty, QVariant::fromValue(color));
    QWidget* w = target(control);
    // A copy is changed and set back, which leaves the other roles as they were.
    QPalette p = w->palette();
    const QColor c = resolve(color, p);
    switch (kindOf(w)) {
    case Kind::Field:
        p.setColor(QPalette::Base, c);
        break;
    case Kind::Button:
        p.setColor(QPalette::Button, c);
        break;
    case Kind::Surface:
        p.setColor(QPalette::Window, c);
        // A child widget does not normally paint its Window role, so without this the colour would
        // not show.
        w->setAutoFillBackground(true);
        break;
    }
    w->setPalette(p);
}

void Colors::setForeColor(QWidget* control, quint32 color) {
    control->setProperty(ForeColorProperty, QVariant::fromValue(color));
    QWidget* w = target(control);
    QPalette p = w->palette();
    const QColor c = resolve(color, p);
    switch (kindOf(w)) {
    case Kind::Field:
        p.setColor(QPalette::Text, c);
        break;
    case Kind::Button:
        p.setColor(QPalette::ButtonText, c);
        break;
    case Kind::Surface:
        p.setColor(QPalette::WindowText, c);
        break;
    }
    w->setPalette(p);
}

quint32 Colors::backColor(const QWidget* control) {
    const QVariant v = control->property(BackColorProperty);
    if (v.isValid())
        return v.value<quint32>();
    // Buttons and surfaces share the ButtonFace default.
    switch (kindOf(control)) {
    case Kind::Field: return WindowBackground;
    default: return ButtonFace;
    }
}

quint32 Colors::foreColor(const QWidget* control) {
    const QVariant v = control->property(ForeColorProperty);
    if (v.isValid())
        return v.value<quint32>();
    // Fields and surfaces share the WindowText default.
    return kindOf(control) == Kind::Button ? ButtonText : WindowText;
}

}  // namespace ui
