#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace ui {

// The run time's common control events (GotFocus, LostFocus, KeyDown, KeyUp,
// KeyPress, MouseDown, MouseUp, MouseMove, DblClick) for any widget, also
// compound ones: the events of the widget's focus proxy and of a scroll
// area's viewport count as the control's own. Mouse positions are in twips
// relative to the control; buttons are 1 left, 2 right, 4 middle.
class ControlEvents : public QObject {
    Q_OBJECT
public:
    // The events object of a control, made on first use.
    static ControlEvents* of(QWidget* control);

    QWidget* control() const { return m_control; }

Q_SIGNALS:
    void gotFocus();
    void lostFocus();
    void keyDown(int keyCode, int shift);
    void keyUp(int keyCode, int shift);
    void keyPress(const QString& text);
    void mouseDown(int button, int shift, double x, double y);
    void mouseUp(int button, int shift, double x, double y);
    void mouseMove(int button, int shift, double x, double y);
    void dblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ControlEvents(QWidget* control);
    void watch(QWidget* widget);

    QPointer<QWidget> m_control;
    bool seenBefore(const QObject* receiver, const QEvent* event);

    const QEvent* m_lastEvent = nullptr;
    int m_lastEventType = 0;
    QPointer<QWidget> m_lastReceiver;
};

}  // namespace ui
