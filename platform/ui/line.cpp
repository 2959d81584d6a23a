/*
 * Draws a line by laying a widget over the rectangle that its end points span. The points are kept
 * in twips relative to the container, so painting converts them again and subtracts the widget's
 * own position.
 */
#include "ui/line.h"

#include "ui/colors.h"
#include "ui/twips.h"

#include <QPainter>

namespace ui {

// The widget covers the whole rectangle, not just the line, so mouse events must pass through to
// what lies beneath.
Line::Line(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void Line::setPoints(double x1, double y1, double x2, double y2) {
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    const QPoint a(Twips::toPixelsX(x1), Twips::toPixelsY(y1));
    const QPoint b(Twips::toPixelsX(x2), Twips::toPixelsY(y2));
    // QRect counts both corners, so a horizontal line still gets a height of 1 and stays visible.
    setGeometry(QRect(a, b).normalized());  // both end points included
    update();
}

void Line::setBorderColor(quint32 color) {
    m_color = color;
    update();
}

void Line::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(Colors::resolve(m_color, palette()), 1));
    const QPoint a = QPoint(Twips::toPixelsX(m_x1), Twips::toPixelsY(m_y1)) - pos();
    const QPoint b = QPoint(Twips::toPixelsX(m_x2), Twips::toPixelsY(m_y2)) - pos();
    p.drawLine(a, b);
}

}  // namespace ui
