#pragma once

#include <QString>
#include <QStringList>

namespace ui::testing {

// Runs a program that writes pictures of windows (ui_screenshots, morvane_screenshots,
// calder_screenshots: "<program> <folder>", each checking its captions) offscreen. Empty when it
// ended well and wrote each of the pictures into the folder; else what went wrong, with what it
// wrote on standard error (each cut caption named).
QString runPictureProgram(const QString& program, const QString& folder, const QStringList& pictures);

}  // namespace ui::testing
