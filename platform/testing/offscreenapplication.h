#pragma once

// The one application a test or benchmark program runs its windows in, made on first use (or the
// one already made) and ended at exit.
#include <QApplication>
#include <QByteArray>
#include <QInputDevice>

namespace testing_env {

// Made with that program name on the platform the environment names.
inline QApplication& sharedApplication(const char* programName) {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    static int argc = 1;
    static QByteArray name(programName);
    static char* argv[] = {name.data(), nullptr};
    // The devices made at the first key or mouse event are the application's children and leave
    // Qt's device list as it deletes them at exit: the list is made first, so it is ended last.
    (void)QInputDevice::devices();
    static QApplication instance(argc, argv);
    return instance;
}

// A benchmark's, always on the offscreen platform.
inline QApplication& offscreenApplication() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return sharedApplication("vl-benchmark");
}

}  // namespace testing_env
