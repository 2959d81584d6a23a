#pragma once

#include <QWidget>

namespace ui {

// A line between two points of its container, in twips, one pixel wide.
class Line : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("VbType", "Line")
public:
    explicit Line(QWidget* parent = nullptr);

    void setPoints(double x1, double y1, double x2, double y2);
    double x1() const { return m_x1; }
    double y1() const { return m_y1; }
    double x2() const { return m_x2; }
    double y2() const { return m_y2; }

    // A run-time colour (see Colors).
    void setBorderColor(quint32 color);
    quint32 borderColor() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    quint32 m_color = 0x80000008;
};

}  // namespace ui
