#pragma once

#include <QLabel>

namespace ui {

// An image control: a picture, stretched to the control's size or not, with
// or without a single border.
class Image : public QLabel {
    Q_OBJECT
    Q_CLASSINFO("VbType", "Image")
public:
    explicit Image(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture) { setPixmap(picture); }
    QPixmap picture() const { return pixmap(); }
    void setStretch(bool stretch) { setScaledContents(stretch); }
    void setBorder(bool border);
};

}  // namespace ui
