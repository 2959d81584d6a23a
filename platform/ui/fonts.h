#pragma once

#include <QFont>
#include <QStringList>

namespace ui {

class Form;

// The fonts of the forms. The designs name the system's dialog fonts ("MS
// Sans Serif", "Tahoma", "Arial"); they are substituted by metric-compatible
// fonts that are installed (Liberation Sans, else DejaVu Sans), so that
// captions fit the boxes the designs give them.
class Fonts {
public:
    // Registers the substitutions once per process.
    static void install();
    // The default font of a form: the dialog font at 8 points.
    static QFont formFont();
    // Every control of the form that shows text gets the family at the size in points (the
    // resource library's font of a program's windows).
    static void setControlsFont(Form& form, const QString& family, qreal points);
};

}  // namespace ui
