#pragma once

#include "utilities/latebound.h"
#include "utilities/resourcetexts.h"

#include <QString>

#include <cstdint>

namespace ui {
class Form;
}

namespace vldiscussiongui {

// The component's texts and fonts: one resource object bound to "VlDiscussionRes.dll" in the
// component's folder and one font object, each made on first use and kept while the component
// is loaded. A creation that fails reaches the caller and is tried again by the next use.
class ComponentResources {
public:
    static constexpr const char16_t* kComponentName = u"VlDiscussionGUI";
    static constexpr const char16_t* kLibraryName = u"VlDiscussionRes.dll";

    // The resource object (LoadResources runs once, with the component name and the library path).
    static const dialogs::ResourceTexts& texts();
    static QString text(int32_t id);
    // The library path handed to LoadResources: the component's folder, "\" and the file name.
    static QString libraryPath();

    // The font service "VlGeneralGuiServices.Font".
    static dialogs::LateBound fontObject();

    // The window's caption from its numeric tag, then every control's: a text box's text, any
    // other control's caption. Empty or non-numeric tags leave the designed text.
    static void localizeForm(ui::Form& window);
    // Hands the window to the font service (SetFormFont).
    static void applyFormFont(ui::Form& window);
};

}  // namespace vldiscussiongui
