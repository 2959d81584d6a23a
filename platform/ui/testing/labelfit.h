#pragma once

// Whether a window's labels show their whole text in the boxes they are given, at the fonts
// the window's labels really use (the installed fonts' metrics, not a fixed width per letter).

#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <climits>

namespace ui::testing {

// "name: text" of each label shown in `window` whose text does not fit its box: its size hint
// (a wrapping label: its text wrapped at the box's width) is wider or higher than its geometry.
inline QStringList cutLabels(const QWidget& window) {
    QStringList cut;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&window) || label->text().isEmpty())
            continue;
        QSize needed = label->sizeHint();
        if (label->wordWrap()) {
            const QRect box = label->contentsRect();
            const QRect wrapped = label->fontMetrics().boundingRect(QRect(0, 0, box.width(), INT_MAX / 2),
                                                                    Qt::TextWordWrap | Qt::TextShowMnemonic, label->text());
            needed = QSize(wrapped.width() + label->width() - box.width(), label->heightForWidth(label->width()));
        }
        if (needed.width() > label->width() || needed.height() > label->height())
            cut << QStringLiteral("%1: \"%2\" needs %3x%4 in %5x%6")
                       .arg(label->objectName(), label->text())
                       .arg(needed.width())
                       .arg(needed.height())
                       .arg(label->width())
                       .arg(label->height());
    }
    return cut;
}

}  // namespace ui::testing
