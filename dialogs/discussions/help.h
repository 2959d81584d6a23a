#pragma once

#include "utilities/latebound.h"

#include "com/variant.h"

namespace ui {
class Form;
}

namespace vldiscussiongui {

// The Help buttons: a fixed topic of the product's help through the component's one help
// viewer ("VlUtilities.HelpViewer", made on the first call and kept).
class Help {
public:
    // Nothing unless the topic is a non-empty text. Otherwise the window leaves the top-most
    // band and the viewer shows the topic; a failure is reported ("modDiscuss - CallHelp").
    static void call(qint32 hwnd, ui::Form& window, const com::Variant& topic);
    static dialogs::LateBound viewer();
};

}  // namespace vldiscussiongui
