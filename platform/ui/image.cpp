/*
 * A label that keeps its picture at the top left and draws its border as a plain one-pixel box.
 */
#include "ui/image.h"

namespace ui {

Image::Image(QWidget* parent) : QLabel(parent) { setAlignment(Qt::AlignLeft | Qt::AlignTop); }

void Image::setBorder(bool border) {
    setFrameStyle(border ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    setLineWidth(border ? 1 : 0);
}

}  // namespace ui
