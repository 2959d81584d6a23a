#pragma once

#include <QImage>
#include <QString>

#include <functional>

class QWidget;

namespace ui {

// A picture of a window as the user sees it: the window's content with a
// title bar (caption, icon unless cleared, the buttons its border allows)
// and a frame drawn in the application's style. Works on the offscreen
// platform, where windows have no frame of their own.
class Screenshot {
public:
    static QImage of(QWidget& window);
    // Writes a PNG file; false when it cannot be written.
    static bool save(QWidget& window, const QString& path);

    // Runs on the window before each picture this process takes (tests check it there); none by
    // default. Returns the one it replaces.
    using Inspection = std::function<void(const QWidget& window)>;
    static Inspection setInspection(Inspection inspection);
};

}  // namespace ui
