#pragma once

#include <QFont>
#include <QStringList>

namespace ui {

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
};

}  // namespace ui
