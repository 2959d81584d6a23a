/*
 * Decides from three environment variables whether a program gets a widget application or a plain
 * one, and later reads that choice back from the application object's type.
 */
#include "ui/application.h"

#include <QApplication>

#include <cstdio>

namespace ui {

bool displayConfigured() {
    // A variable set to an empty value counts as not set.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!qEnvironmentVariableIsEmpty(variable))
            return true;
    return false;
}

std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv) {
    if (displayConfigured())
        return std::make_unique<QApplication>(argc, argv);
    return std::make_unique<QCoreApplication>(argc, argv);
}

bool displayAvailableFor(const QString& program) {
    if (displayConfigured())
        return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(program),
                 "this program shows windows and no display is configured (DISPLAY or WAYLAND_DISPLAY).");
    return false;
}

// Also false before an application object exists.
bool canShowWindows() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

}  // namespace ui
