/*
 * Maps mouse pointers to Qt cursor shapes and applies them to the application or to one window.
 * The screen pointer uses at most one entry on Qt's override cursor stack, with m_screen telling
 * whether that entry exists. A window's pointer is remembered on the widget itself, so the service
 * keeps no list of windows.
 */
#include "ui/desktopcursor.h"

#include <QApplication>
#include <QCursor>
#include <QVariant>
#include <QWidget>

namespace ui {
namespace {
// Dynamic property that holds a window's pointer as an int and goes away with the widget.
constexpr const char* PointerProperty = "vlMousePointer";
}

DesktopCursor::~DesktopCursor() {
    // Takes back an override still in force, unless the application object is already gone.
    if (m_screen != MousePointer::Default && qApp)
        QApplication::restoreOverrideCursor();
}

Qt::CursorShape DesktopCursor::shapeOf(MousePointer pointer) {
    switch (pointer) {
    case MousePointer::Cross: return Qt::CrossCursor;
    case MousePointer::IBeam: return Qt::IBeamCursor;
    case MousePointer::Size:
    case MousePointer::SizeAll: return Qt::SizeAllCursor;
    case MousePointer::SizeNESW: return Qt::SizeBDiagCursor;
    case MousePointer::SizeNS: return Qt::SizeVerCursor;
    case MousePointer::SizeNWSE: return Qt::SizeFDiagCursor;
    case MousePointer::SizeWE: return Qt::SizeHorCursor;
    case MousePointer::UpArrow: return Qt::UpArrowCursor;
    case MousePointer::Hourglass: return Qt::WaitCursor;
    case MousePointer::NoDrop: return Qt::ForbiddenCursor;
    case MousePointer::ArrowHourglass: return Qt::BusyCursor;
    case MousePointer::ArrowQuestion: return Qt::WhatsThisCursor;
    // Pointers without a case above, Default among them, show the arrow.
    default: return Qt::ArrowCursor;
    }
}

void DesktopCursor::setScreenPointer(MousePointer pointer) {
    // Needed for balance: setting Default twice would otherwise pop an entry this class never
    // pushed.
    if (pointer == m_screen)
        return;
    // Default to Hourglass pushes an override, Hourglass to Cross replaces it, and Cross to
    // Default pops it.
    if (pointer == MousePointer::Default)
        QApplication::restoreOverrideCursor();
    else if (m_screen == MousePointer::Default)
        QApplication::setOverrideCursor(QCursor(shapeOf(pointer)));
    else
        QApplication::changeOverrideCursor(QCursor(shapeOf(pointer)));
    m_screen = pointer;
}

void DesktopCursor::setWindowPointer(QWidget& window, MousePointer pointer) {
    window.setProperty(PointerProperty, int(pointer));
    if (pointer == MousePointer::Default)
        window.unsetCursor();
    else
        window.setCursor(shapeOf(pointer));
}

MousePointer DesktopCursor::windowPointer(const QWidget& window) const {
    return MousePointer(window.property(PointerProperty).toInt());
}

}  // namespace ui
