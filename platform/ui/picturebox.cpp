/*
 * Draws a framed box with a picture and keeps it along one edge of its parent. An aligned box
 * filters its parent's events, and each resize of the parent runs followContainer, which stretches
 * the box along the edge and keeps its thickness. A size changed that way reaches resizeEvent and
 * so raises `resized`.
 */
#include "ui/picturebox.h"

#include "ui/twips.h"

#include <QEvent>
#include <QPainter>

namespace ui {

PictureBox::PictureBox(QWidget* parent) : QFrame(parent) { setBorder(true); }

void PictureBox::setBorder(bool border) {
    m_border = border;
    setFrameStyle(border ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
    setLineWidth(border ? 2 : 0);
}

void PictureBox::setPicture(const QPixmap& picture) {
    m_picture = picture;
    update();
}

void PictureBox::setAlign(Align align) {
    // The filter is needed only while aligned: it goes on when leaving None and comes off on
    // return, while a change from Top to Left keeps the one in place.
    if (m_align == Align::None && align != Align::None && parentWidget())
        parentWidget()->installEventFilter(this);
    else if (align == Align::None && parentWidget())
        parentWidget()->removeEventFilter(this);
    m_align = align;
    followContainer();
}

// The contents exclude the frame, so the 2-pixel border takes 4 pixels off each dimension before
// the conversion.
double PictureBox::scaleWidth() const { return Twips::fromPixelsX(contentsRect().width()); }
double PictureBox::scaleHeight() const { return Twips::fromPixelsY(contentsRect().height()); }

void PictureBox::followContainer() {
    QWidget* container = parentWidget();
    if (!container || m_align == Align::None)
        return;
    const QRect area = container->rect();
    switch (m_align) {
    case Align::Top: setGeometry(0, 0, area.width(), height()); break;
    // In a container of 300 by 200, a box 40 high lands at y = 160, 300 wide.
    case Align::Bottom: setGeometry(0, area.height() - height(), area.width(), height()); break;
    case Align::Left: setGeometry(0, 0, width(), area.height()); break;
    case Align::Right: setGeometry(area.width() - width(), 0, width(), area.height()); break;
    case Align::None: break;
    }
}

bool PictureBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        followContainer();
    // False lets the container handle its own resize as well.
    return false;
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (!m_picture.isNull()) {
        QPainter p(this);
        p.drawPixmap(contentsRect().topLeft(), m_picture);
    }
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    Q_EMIT resized();
}

}  // namespace ui
