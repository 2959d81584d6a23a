#pragma once

#include <QGroupBox>

namespace ui {

// A frame: a container with an etched border and a caption in it, or, with
// no border, a plain container. Children are placed relative to its corner.
class Frame : public QGroupBox {
    Q_OBJECT
    Q_CLASSINFO("VbType", "Frame")
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    explicit Frame(QWidget* parent = nullptr);

    QString caption() const { return title(); }
    void setCaption(const QString& caption) { setTitle(caption); }

    bool hasBorder() const { return m_border; }
    void setBorder(bool border);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_border = true;
};

}  // namespace ui
