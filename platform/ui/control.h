#pragma once

#include "ui/twips.h"

#include <QString>

#include <optional>

class QObject;
class QWidget;

namespace ui {

// The properties every control of a form shares, for any QObject that stands
// for a control (our control classes, plain Qt widgets, menu items, timers):
// its tag, its type name, its index in a control array, its caption and tool
// tip, and its position and size in twips.
class Control {
public:
    // The design-time or run-time text kept on the control (often the
    // resource identifier of its caption).
    static QString tag(const QObject* control);
    static void setTag(QObject* control, const QString& tag);

    // The run time's type name ("CommandButton", "TextBox", "ListView", ...).
    static QString typeName(const QObject* control);

    // Index in a control array; -1 for a control that is not an element.
    static int index(const QObject* control);
    static void setIndex(QObject* control, int index);

    // The caption of controls that have one (buttons, labels, frames, check
    // boxes, menus, tab controls, windows); nullopt for the others.
    static std::optional<QString> caption(const QObject* control);
    // False when the control has no caption.
    static bool setCaption(QObject* control, const QString& caption);

    // The text of controls that have one (text boxes, combo boxes, list boxes);
    // nullopt for the others.
    static std::optional<QString> text(const QObject* control);
    static bool setText(QObject* control, const QString& text);

    static QString toolTipText(const QObject* control);
    static bool setToolTipText(QObject* control, const QString& text);

    // Geometry in twips relative to the container. A value set is read back
    // unchanged while the control keeps the pixel geometry it was given.
    static TwipsRect geometry(const QWidget* control);
    static void setGeometry(QWidget* control, const TwipsRect& rect);
    static double left(const QWidget* control) { return geometry(control).left; }
    static double top(const QWidget* control) { return geometry(control).top; }
    static double width(const QWidget* control) { return geometry(control).width; }
    static double height(const QWidget* control) { return geometry(control).height; }
    static void setLeft(QWidget* control, double twips);
    static void setTop(QWidget* control, double twips);
    static void setWidth(QWidget* control, double twips);
    static void setHeight(QWidget* control, double twips);
    static void move(QWidget* control, double left, double top);

    // Copies what a new control array element takes over from element 0: font,
    // geometry, colours, enabled state, tag, tool tip and caption or text.
    static void copyDesign(const QWidget* from, QWidget* to);
};

}  // namespace ui
