#pragma once

// The offscreen application a benchmark's windows run in, made on first use (or
// the one already made) and ended at exit.
#include <QApplication>
#include <QInputDevice>

namespace testing_env {

inline QApplication& offscreenApplication() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    static int argc = 1;
    static char name[] = "vl-benchmark";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The devices made at the first key or mouse event are the application's children and leave
    // Qt's device list as it deletes them at exit: the list is made first, so it is ended last.
    (void)QInputDevice::devices();
    static QApplication instance(argc, argv);
    return instance;
}

}  // namespace testing_env
