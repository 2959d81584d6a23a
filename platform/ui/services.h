#pragma once

#include "ui/clipboardservice.h"
#include "ui/cursorservice.h"
#include "ui/documentopenservice.h"
#include "ui/fileopenservice.h"
#include "ui/folderpickerservice.h"
#include "ui/helpservice.h"
#include "ui/messageboxservice.h"
#include "ui/popupmenuservice.h"
#include "ui/stackingservice.h"
#include "ui/windowdirectory.h"

namespace ui {

// Everything a person sees or hears from the forms apart from the forms
// themselves, each behind its own interface: message boxes, help, the mouse
// pointer, z-order, the window directory, the clipboard, pop-up menus, file dialogs,
// the folder picker and the desktop's showing of document files.
// Programs use the desktop implementation; tests install scripted ones.
class Services {
public:
    virtual ~Services() = default;

    virtual MessageBoxService& messageBoxes() = 0;
    virtual HelpService& help() = 0;
    virtual CursorService& cursor() = 0;
    virtual StackingService& stacking() = 0;
    virtual WindowDirectory& windows() = 0;
    virtual ClipboardService& clipboard() = 0;
    virtual PopupMenuService& popupMenus() = 0;
    virtual FileOpenService& fileOpen() = 0;
    virtual FolderPickerService& folderPicker() = 0;
    virtual DocumentOpenService& documents() = 0;

    // The services in force for the process: the desktop ones unless others
    // were installed. Forms and component code made without explicit
    // services use these.
    static Services& current();
    // Installs services (nullptr: back to the desktop ones) and returns the
    // ones in force before. The caller keeps ownership.
    static Services* install(Services* services);
};

}  // namespace ui
