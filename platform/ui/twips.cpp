/*
 * Converts between twips and pixels with the primary screen's logical dpi, separately for each
 * axis. The dpi is read again on each call, so results follow a change of screen settings.
 */
#include "ui/twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace ui {
namespace {
// Without a screen, or with a dpi not above 0, 96 is used, so perPixelX() never divides by zero.
double dpiX() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return dpi > 0 ? dpi : 96.0;
}

double dpiY() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return dpi > 0 ? dpi : 96.0;
}
}  // namespace

double Twips::perPixelX() { return PerInch / dpiX(); }
double Twips::perPixelY() { return PerInch / dpiY(); }

int Twips::toPixelsX(double twips) { return static_cast<int>(std::lround(twips / perPixelX())); }
int Twips::toPixelsY(double twips) { return static_cast<int>(std::lround(twips / perPixelY())); }

QRect Twips::toPixels(const TwipsRect& rect) {
    // Edges are rounded, not sizes, so that adjacent controls stay adjacent.
    const int left = toPixelsX(rect.left);
    const int top = toPixelsY(rect.top);
    // At 96 dpi, left 20 and width 20 give the edges 1 and 3, so 2 pixels, though 20 twips alone
    // round to 1. A neighbour starting at 40 begins at pixel 3.
    const int right = toPixelsX(rect.left + rect.width);
    const int bottom = toPixelsY(rect.top + rect.height);
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

double Twips::fromPixelsX(int pixels) { return pixels * perPixelX(); }
double Twips::fromPixelsY(int pixels) { return pixels * perPixelY(); }

TwipsRect Twips::fromPixels(const QRect& rect) {
    return {fromPixelsX(rect.x()), fromPixelsY(rect.y()), fromPixelsX(rect.width()), fromPixelsY(rect.height())};
}

}  // namespace ui
