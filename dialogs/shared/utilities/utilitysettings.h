#pragma once

#include <QString>

#include <cstdint>

namespace dialogs {

// Where the window utilities of the three dialog components differ. Each
// component builds its DialogUtilities from one of the presets.
struct UtilitySettings {
    // Form localisation.
    enum class Localization {
        Full,         // menus, tab strips and list views by their own rules
        JoinedTexts,  // Full with 16-bit ids; captions may span several ids
        PlainOnly,    // every control like a plain control
    };
    // The component's error box.
    enum class ErrorBox {
        Requirement,  // source, resource text 16621 and the component's own number
        Document,     // "An Error Has Occured in the Method ..." with the number's text
        Package,      // the error's description and the text of a resource id
    };
    // Z-order of SetZOrder when no window to stand behind is given.
    enum class ZOrder {
        BehindOnly,            // the window goes behind whatever handle is given
        TopMostWithoutOwner,   // a handle of 0 or less makes the window top-most
    };

    QString componentName;  // the component's application title ("VlRequirementGUI")
    Localization localization = Localization::Full;
    ErrorBox errorBox = ErrorBox::Requirement;
    ZOrder zOrder = ZOrder::BehindOnly;
    // Control fonts: the resource font's name always; its size of 9 points
    // too when set; the tree-view font for the control of that name.
    bool ninePointFonts = false;
    QString viewFontControl;
    // Failures to read the font settings: reported with this resource id
    // (0: the routine ends silently).
    int32_t fontFailureResourceId = 0;
    // Error boxes of CallHelp and HelpDir: source texts (requirement and
    // document) or resource ids (package).
    int32_t helpFailureResourceId = 0;
    int32_t helpDirFailureResourceId = 0;
    // Title of the package error box (a resource id).
    int32_t errorTitleResourceId = 0;

    static UtilitySettings requirement();
    static UtilitySettings document();
    static UtilitySettings package();
};

}  // namespace dialogs
