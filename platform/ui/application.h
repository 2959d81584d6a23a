#pragma once

#include <QCoreApplication>
#include <QString>

#include <memory>

namespace ui {

// Whether the environment names somewhere to show windows: an X display (DISPLAY), a Wayland
// display (WAYLAND_DISPLAY) or a platform chosen through QT_QPA_PLATFORM.
bool displayConfigured();

// The application object of a program that shows a window for some of its commands only: a
// QApplication when a display is configured, else a QCoreApplication, so that what needs no
// window runs without a display (a QApplication without one ends the process).
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv);

// Whether this process can show windows: its application is a QApplication.
bool canShowWindows();

// The exit code of a program whose work is its window, started without a display.
inline constexpr int kExitNoDisplay = 1;
// For such a program, before its QApplication: false, after a line on standard error naming the
// program and what is missing, when no display is configured.
bool displayAvailableFor(const QString& program);

}  // namespace ui
