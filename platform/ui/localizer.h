#pragma once

#include <optional>

#include <QtGlobal>

class QObject;
class QString;

namespace ui {

class Form;
class TextSource;

// What a localisation pass does. The defaults are the full pass.
struct LocalizeOptions {
    // Menus, tab strips and list views get their own rules (the caption of a
    // menu entry, the tags of tabs and column headers); off: they are
    // treated like any other control.
    bool perItemRules = true;
    // A numeric tool tip is replaced by its text too.
    bool toolTips = true;
    // A text box with a numeric tag gets the text as its Text (instead of
    // being passed over for having no caption).
    bool textBoxText = false;
    // Resource identifiers must fit 16 bits (else the step is skipped).
    bool sixteenBitIds = false;
    // A failing step (a text that cannot be read, a control without the
    // property) is skipped; off: the failure reaches the caller.
    bool ignoreFailures = true;
};

// Sets a form's captions from resource identifiers kept on the form and its
// controls, in the order of the form's controls:
// 1. the form's tag, when numeric, gives its caption;
// 2. per control, by type name: "Menu": the entry's own caption when it is
//    numeric; "TabStrip": each tab's tag gives its caption, each tab's
//    numeric tool tip its tool tip; "ListView": each column header's tag gives
//    its text; any other: the control's tag gives its caption (a text box's
//    text with `textBoxText`), then a numeric tool tip gives the tool tip.
// A text counts as an identifier when it is numeric (NumericText: "16508",
// " 12 ", "1.6E4"); the number made whole is the identifier. A tag that is
// empty or not numeric (a word, a key, "&H10") is left alone: the control keeps
// its design-time text.
class Localizer {
public:
    static void localize(Form& form, const TextSource& source, const LocalizeOptions& options = {});
    // The identifier a text stands for, or nullopt.
    static std::optional<qint32> resourceId(const QString& text, bool sixteenBit = false);
};

}  // namespace ui
