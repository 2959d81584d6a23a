/*
 * Passes plain text to and from the application's Qt clipboard and holds no copy of its own.
 */
#include "ui/desktopclipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ui {

void DesktopClipboard::setText(const QString& text) { QGuiApplication::clipboard()->setText(text); }
QString DesktopClipboard::text() const { return QGuiApplication::clipboard()->text(); }
void DesktopClipboard::clear() { QGuiApplication::clipboard()->clear(); }

}  // namespace ui
