/*
 * Builds a window's picture by grabbing its content and painting a frame and a style-drawn title
 * bar around it. The inspection, one for the whole process, sees the window after polishing and
 * before the grab. Saving goes through the same path, so it is inspected too.
 */
#include "ui/screenshot.h"

#include "ui/form.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWidget>

#include <utility>

namespace ui {
namespace {
constexpr int Border = 3;

Screenshot::Inspection& inspection() {
    static Screenshot::Inspection current;
    return current;
}
}  // namespace

// Hands back the previous inspection, so that a caller can put it back later.
Screenshot::Inspection Screenshot::setInspection(Inspection check) { return std::exchange(inspection(), std::move(check)); }

QImage Screenshot::of(QWidget& window) {
    window.ensurePolished();
    if (inspection())
        inspection()(window);
    const QPixmap content = window.grab();
    const auto* form = qobject_cast<const Form*>(&window);
    const bool titled = !(window.windowFlags() & Qt::FramelessWindowHint);

    QStyle* style = window.style();
    QStyleOptionTitleBar bar;
    bar.initFrom(&window);
    bar.text = window.windowTitle();
    // A window that is not a Form counts as having an icon.
    const bool withIcon = !form || form->hasIcon();
    if (withIcon)
        bar.icon = window.windowIcon();
    bar.titleBarFlags = window.windowFlags();
    bar.titleBarState = Qt::WindowActive;
    bar.state |= QStyle::State_Active | QStyle::State_Enabled;
    bar.subControls = QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarCloseButton | QStyle::SC_TitleBarMinButton |
                      QStyle::SC_TitleBarMaxButton;
    if (withIcon)
        bar.subControls |= QStyle::SC_TitleBarSysMenu;
    // A frameless window gets height 0, which moves the content up to the border.
    const int barHeight = titled ? style->pixelMetric(QStyle::PM_TitleBarHeight, &bar, &window) : 0;

    // The picture has the screen's pixels; everything is drawn in the window's own units.
    const qreal ratio = content.devicePixelRatio();
    const QSize size = content.deviceIndependentSize().toSize();
    // Content of 200 by 100 under a bar of 20 gives 206 by 126 units, and at ratio 2 an image of
    // 412 by 252 pixels.
    const QSize total(size.width() + 2 * Border, size.height() + barHeight + 2 * Border);
    QImage image(total * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(window.palette().color(QPalette::Window));
    QPainter p(&image);
    const QColor edge = window.palette().color(QPalette::Dark);
    p.setPen(edge);
    // A rectangle's outline reaches one unit past its size, so one is taken off to keep the right
    // and bottom edges inside the picture.
    p.drawRect(QRect(QPoint(0, 0), total - QSize(1, 1)));
    if (titled) {
        bar.rect = QRect(Border, Border, size.width(), barHeight);
        bar.palette = window.palette();
        p.save();
        style->drawComplexControl(QStyle::CC_TitleBar, &bar, &p, &window);
        p.restore();
    }
    p.drawPixmap(Border, Border + barHeight, content);
    p.end();
    return image;
}

bool Screenshot::save(QWidget& window, const QString& path) { return of(window).save(path, "PNG"); }

}  // namespace ui
