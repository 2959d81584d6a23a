/*
 * A group box that skips the base class's painting when the border is off, which hides the caption
 * along with the frame.
 */
#include "ui/frame.h"

namespace ui {

Frame::Frame(QWidget* parent) : QGroupBox(parent) {}

void Frame::setBorder(bool border) {
    m_border = border;
    update();
}

void Frame::paintEvent(QPaintEvent* event) {
    if (m_border)
        QGroupBox::paintEvent(event);
}

}  // namespace ui
