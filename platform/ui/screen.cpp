/*
 * Converts the primary screen's pixel size to twips, each axis by its own conversion, and gives 0
 * when there is no screen.
 */
#include "ui/screen.h"

#include "ui/twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace ui {

double Screen::widthTwips() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? Twips::fromPixelsX(s->geometry().width()) : 0.0;
}

double Screen::heightTwips() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? Twips::fromPixelsY(s->geometry().height()) : 0.0;
}

}  // namespace ui
