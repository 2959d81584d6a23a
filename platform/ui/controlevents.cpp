#include "ui/controlevents.h"

#include "ui/keys.h"
#include "ui/twips.h"

#include <QAbstractScrollArea>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVariant>
#include <QWidget>

namespace ui {
namespace {
int buttonCode(Qt::MouseButtons buttons) {
    int code = 0;
    if (buttons & Qt::LeftButton) code |= 1;
    if (buttons & Qt::RightButton) code |= 2;
    if (buttons & Qt::MiddleButton) code |= 4;
    return code;
}
}  // namespace

ControlEvents::ControlEvents(QWidget* control) : QObject(control), m_control(control) {
    setObjectName(QStringLiteral("vlControlEvents"));
    watch(control);
}

ControlEvents* ControlEvents::of(QWidget* control) {
    if (auto* existing = control->findChild<ControlEvents*>(QStringLiteral("vlControlEvents"), Qt::FindDirectChildrenOnly))
        return existing;
    return new ControlEvents(control);
}

void ControlEvents::watch(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->focusProxy()) {
        w->installEventFilter(this);
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
            area->viewport()->installEventFilter(this);
        if (w->focusProxy() == w)
            break;
    }
}

bool ControlEvents::seenBefore(const QObject* receiver, const QEvent* event) {
    // An input event the inner widget ignores travels on to its parents, up to
    // the control: count it once. A new event never arrives at a parent of
    // the widget that received the one before it.
    const auto* widget = static_cast<const QWidget*>(receiver);
    const bool propagated = event == m_lastEvent && event->type() == m_lastEventType && m_lastReceiver &&
                            widget != m_lastReceiver && widget->isAncestorOf(m_lastReceiver);
    if (!propagated) {
        m_lastEvent = event;
        m_lastEventType = event->type();
        m_lastReceiver = const_cast<QWidget*>(widget);
    }
    return propagated;
}

bool ControlEvents::eventFilter(QObject* watched, QEvent* event) {
    if (!m_control)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // Focus that moves to a pop-up or to another window does not leave the
        // control in the run time's sense.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            break;
        if (watched != m_control && m_control->focusProxy() == nullptr)
            break;
        if (event->type() == QEvent::FocusIn)
            Q_EMIT gotFocus();
        else
            Q_EMIT lostFocus();
        break;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        if (seenBefore(watched, event))
            break;
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = Keys::keyCode(*key);
        const int shift = Keys::shiftState(key->modifiers());
        if (event->type() == QEvent::KeyPress) {
            if (code)
                Q_EMIT keyDown(code, shift);
            if (!key->text().isEmpty())
                Q_EMIT keyPress(key->text());
        } else if (!key->isAutoRepeat() && code) {
            Q_EMIT keyUp(code, shift);
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::MouseButtonDblClick: {
        if (seenBefore(watched, event))
            break;
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* source = static_cast<QWidget*>(watched);
        const QPoint p = source->mapTo(m_control->window(), mouse->position().toPoint()) -
                         m_control->mapTo(m_control->window(), QPoint(0, 0));
        const double x = Twips::fromPixelsX(p.x());
        const double y = Twips::fromPixelsY(p.y());
        const int shift = Keys::shiftState(mouse->modifiers());
        if (event->type() == QEvent::MouseButtonPress)
            Q_EMIT mouseDown(buttonCode(mouse->button()), shift, x, y);
        else if (event->type() == QEvent::MouseButtonRelease)
            Q_EMIT mouseUp(buttonCode(mouse->button()), shift, x, y);
        else if (event->type() == QEvent::MouseMove)
            Q_EMIT mouseMove(buttonCode(mouse->buttons()), shift, x, y);
        else
            Q_EMIT dblClick();
        break;
    }
    default:
        break;
    }
    return false;
}

}  // namespace ui
