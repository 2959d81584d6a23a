/*
 * Keeps one process-wide table, guarded by one mutex, that leads from handles to widgets and back.
 * handleOf and allocate both draw their numbers from Registry::next. A widget's entries go when it
 * is destroyed, an allocated window's when release is called.
 */
#include "ui/windowhandles.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace ui {
namespace {
struct Registry {
    QMutex mutex;
    QHash<qint32, QPointer<QWidget>> widgets;  // a null pointer: an allocated hosted window
    QHash<const QWidget*, qint32> handles;
    quint32 counter = 0;
    // The mask keeps 15 bits, so a handle's sign bit stays clear. Process 40000 gives 7232;
    // process 32768 would give 0 and takes 1 instead.
    quint32 prefix = [] {
        const quint32 p = quint32(QCoreApplication::applicationPid()) & WindowHandles::kMaxPrefix;
        return p == 0 ? 1u : p;
    }();
    bool given = false;  // a handle with the prefix was given

    static Registry& instance() {
        static Registry* registry = new Registry;  // lives as long as the process
        return *registry;
    }

    // The caller must hold the mutex.
    qint32 next() {
        given = true;
        for (;;) {
            // The counter runs from 1 to 0xFFFF and then starts at 1 again, so the low half is
            // never 0. Prefix 2 and counter 3 make 0x20003. After a wrap, numbers still in the
            // table are passed over.
            counter = (counter % 0xFFFFu) + 1;
            const auto id = qint32((prefix << 16) | counter);
            if (!widgets.contains(id))
                return id;
        }
    }
};
}  // namespace

qint32 WindowHandles::handleOf(QWidget* widget) {
    if (!widget)
        return 0;
    Registry& r = Registry::instance();
    QMutexLocker lock(&r.mutex);
    if (const auto it = r.handles.constFind(widget); it != r.handles.constEnd())
        return *it;
    const qint32 id = r.next();
    r.widgets.insert(id, widget);
    r.handles.insert(widget, id);
    // The captured pointer serves only as a key and is not dereferenced. Its entry must go,
    // because a later widget at the same address would otherwise inherit the old handle. The
    // handler takes the mutex, which is not recursive, so no widget may be destroyed while this
    // thread holds it.
    QObject::connect(widget, &QObject::destroyed, [widget, id] {
        Registry& reg = Registry::instance();
        QMutexLocker innerLock(&reg.mutex);
        reg.widgets.remove(id);
        reg.handles.remove(widget);
    });
    return id;
}

QWidget* WindowHandles::widget(qint32 handle) {
    Registry& r = Registry::instance();
    QMutexLocker lock(&r.mutex);
    const auto it = r.widgets.constFind(handle);
    return it == r.widgets.constEnd() ? nullptr : it->data();
}

qint32 WindowHandles::allocate() {
    Registry& r = Registry::instance();
    QMutexLocker lock(&r.mutex);
    const qint32 id = r.next();
    r.widgets.insert(id, QPointer<QWidget>());
    return id;
}

void WindowHandles::release(qint32 handle) {
    Registry& r = Registry::instance();
    QMutexLocker lock(&r.mutex);
    const auto it = r.widgets.find(handle);
    if (it == r.widgets.end() || !it->isNull())
        return;  // widgets release their handles when they are destroyed
    r.widgets.erase(it);
}

quint32 WindowHandles::prefix() {
    Registry& r = Registry::instance();
    QMutexLocker lock(&r.mutex);
    return r.prefix;
}

bool WindowHandles::usePrefix(quint32 prefix) {
    if (prefix < 1 || prefix > kMaxPrefix)
        return false;
    Registry& r = Registry::instance();
    QMutexLocker lock(&r.mutex);
    if (r.given && prefix != r.prefix)
        return false;
    r.prefix = prefix;
    return true;
}

bool WindowHandles::isValid(qint32 handle) {
    Registry& r = Registry::instance();
    QMutexLocker lock(&r.mutex);
    const auto it = r.widgets.constFind(handle);
    if (it == r.widgets.constEnd())
        return false;
    return true;
}

}  // namespace ui
