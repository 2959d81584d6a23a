#pragma once

#include <QRect>

namespace ui {

// A rectangle in twips (1/1440 inch), the unit of every position and size a
// form's design gives. Values are kept as floating point: halves computed by
// callers are assigned without rounding.
struct TwipsRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    bool operator==(const TwipsRect&) const = default;
};

// The one place where twips and pixels meet: 1440 twips per logical inch of
// the primary screen (15 twips per pixel at 96 dpi).
class Twips {
public:
    static constexpr double PerInch = 1440.0;

    static double perPixelX();
    static double perPixelY();

    // Rounded to the nearest pixel.
    static int toPixelsX(double twips);
    static int toPixelsY(double twips);
    static QRect toPixels(const TwipsRect& rect);

    static double fromPixelsX(int pixels);
    static double fromPixelsY(int pixels);
    static TwipsRect fromPixels(const QRect& rect);
};

}  // namespace ui
