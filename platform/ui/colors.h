#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace ui {

// Colours as the run time gives them: either a plain colour &H00BBGGRR or a
// system colour &H800000nn, which follows the palette of the widget.
class Colors {
public:
    // The system colours the forms use.
    static constexpr quint32 ButtonFace = 0x8000000F;
    static constexpr quint32 WindowBackground = 0x80000005;
    static constexpr quint32 WindowText = 0x80000008;
    static constexpr quint32 Highlight = 0x8000000D;
    static constexpr quint32 HighlightText = 0x8000000E;
    static constexpr quint32 ButtonText = 0x80000012;
    static constexpr quint32 GrayText = 0x80000011;
    static constexpr quint32 ButtonShadow = 0x80000010;
    static constexpr quint32 ButtonHighlight = 0x80000014;

    static bool isSystemColor(quint32 color) { return (color & 0x80000000u) != 0; }

    // The colour a run-time colour value stands for under a palette.
    static QColor resolve(quint32 color, const QPalette& palette);
    // The run-time value of a plain colour (&H00BBGGRR).
    static quint32 fromQColor(const QColor& color);

    // Back and fore colour of a control: the palette role depends on the kind of
    // control (the field of a text box, the face of a button, the background
    // of a label or frame). The value given is kept and read back unchanged.
    static void setBackColor(QWidget* control, quint32 color);
    static void setForeColor(QWidget* control, quint32 color);
    static quint32 backColor(const QWidget* control);
    static quint32 foreColor(const QWidget* control);
};

}  // namespace ui
