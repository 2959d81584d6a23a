#include "ui/fonts.h"

namespace ui {

void Fonts::install() {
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

}  // namespace ui
