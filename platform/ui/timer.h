#pragma once

#include <QObject>
#include <QTimer>

namespace ui {

// A timer control: ticks every Interval milliseconds while Enabled and while
// the thread processes messages. A tick is not delivered while the handler of
// the one before still runs (a handler that shows a message box runs the
// message loop).
class Timer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("VbType", "Timer")
public:
    explicit Timer(QObject* parent = nullptr);

    // 0 stops the ticks.
    int interval() const { return m_interval; }
    void setInterval(int milliseconds);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

Q_SIGNALS:
    void tick();

private:
    void update();

    QTimer m_timer;
    int m_interval = 0;
    bool m_enabled = true;
    bool m_inTick = false;
};

}  // namespace ui
