#pragma once

#include "com/variant.h"

#include <QString>

namespace ui {
class Form;
}

namespace vldiscussiongui {

// Window procedures of the component.
class GUITools {
public:
    // Centres the window on the screen, or over the parent window when one is given (twips,
    // floating point; not kept on the screen).
    static void centerForm(ui::Form& window, const ui::Form* parent = nullptr);

    // The Windows folders (the WINDIR setting); 255 blanks where there is none, as the calls
    // give when they report nothing.
    static QString getWinDirectory();
    static QString getWinSysDirectory();

    // Top-level windows by exact caption or class name (without regard to case); 0 when none.
    static qint32 findWindowByCaption(const QString& caption);
    static qint32 findWindowByClass(const QString& className);
    static QString getWindowCaption(const com::Variant& hwnd);
    static QString getWindowClassName(qint32 hwnd);
    // The first child window (depth first) whose class name begins with `classPrefix`, without
    // regard to case; 0 when none.
    static com::Variant findChildWindowByClass(qint32 parentHwnd, const QString& classPrefix);
};

}  // namespace vldiscussiongui
