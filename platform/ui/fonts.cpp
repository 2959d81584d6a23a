/*
 * Maps the font families that the designs name to installed replacements and builds form fonts on
 * them. formFont() registers the mapping itself, so its callers need no earlier install().
 */
#include "ui/fonts.h"

#include "ui/form.h"

#include <QWidget>

namespace ui {

void Fonts::install() {
    // A function-local static runs its initializer on the first call only, which makes repeated
    // calls cheap.
    static const bool done = [] {
        const QStringList replacements{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                       QStringLiteral("DejaVu Sans")};
        for (const char* family : {"MS Sans Serif", "Microsoft Sans Serif", "Tahoma", "Arial", "MS Shell Dlg",
                                   "MS Shell Dlg 2", "Verdana"})
            QFont::insertSubstitutions(QString::fromLatin1(family), replacements);
        return true;
    }();
    (void)done;
}

QFont Fonts::formFont() {
    install();
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    return font;
}

void Fonts::setControlsFont(Form& form, const QString& family, qreal points) {
    for (QObject* control : form.controls()) {
        auto* widget = qobject_cast<QWidget*>(control);
        if (widget == nullptr)
            continue;
        // Starts from the control's own font, so that its weight and italics survive the change.
        QFont font = widget->font();
        font.setFamily(family);
        font.setPointSizeF(points);
        widget->setFont(font);
    }
}

}  // namespace ui
