#pragma once

#include <QFrame>
#include <QPixmap>

namespace ui {

// A picture box: a container that shows a picture at its corner, optionally
// with a sunken border, optionally aligned to an edge of its container
// (following the container's size). Resizes raise `resized`.
class PictureBox : public QFrame {
    Q_OBJECT
    Q_CLASSINFO("VbType", "PictureBox")
public:
    enum class Align { None = 0, Top = 1, Bottom = 2, Left = 3, Right = 4 };

    explicit PictureBox(QWidget* parent = nullptr);

    void setBorder(bool border);
    bool hasBorder() const { return m_border; }
    void setPicture(const QPixmap& picture);
    QPixmap picture() const { return m_picture; }

    void setAlign(Align align);
    Align align() const { return m_align; }

    // The inner size in twips.
    double scaleWidth() const;
    double scaleHeight() const;

Q_SIGNALS:
    void resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followContainer();

    QPixmap m_picture;
    bool m_border = true;
    Align m_align = Align::None;
};

}  // namespace ui
