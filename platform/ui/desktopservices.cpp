/*
 * Builds the desktop implementation of each service and hands them out through their interfaces.
 * The constructor creates them all at once, so the accessors can dereference without a check and
 * return the same object on every call.
 */
#include "ui/desktopservices.h"

#include "ui/desktopclipboard.h"
#include "ui/desktopcursor.h"
#include "ui/desktopdocumentopen.h"
#include "ui/desktopfileopen.h"
#include "ui/desktopfolderpicker.h"
#include "ui/desktophelp.h"
#include "ui/desktopmessageboxes.h"
#include "ui/desktoppopupmenus.h"
#include "ui/desktopstacking.h"
#include "ui/userwindowdirectory.h"

namespace ui {

// The help service gets no folder here and so uses its default, the one beside the program.
DesktopServices::DesktopServices()
    : m_messageBoxes(std::make_unique<DesktopMessageBoxes>()),
      m_help(std::make_unique<DesktopHelp>()),
      m_cursor(std::make_unique<DesktopCursor>()),
      m_stacking(std::make_unique<DesktopStacking>()),
      m_windows(std::make_unique<UserWindowDirectory>()),
      m_clipboard(std::make_unique<DesktopClipboard>()),
      m_popupMenus(std::make_unique<DesktopPopupMenus>()),
      m_fileOpen(std::make_unique<DesktopFileOpen>()),
      m_folderPicker(std::make_unique<DesktopFolderPicker>()),
      m_documents(std::make_unique<DesktopDocumentOpen>()) {}

// Defined here, where the service classes are complete, because unique_ptr cannot delete a type
// that is only declared.
DesktopServices::~DesktopServices() = default;

// The conversion to the interface also needs the complete class, which keeps the accessors out of
// the header.
MessageBoxService& DesktopServices::messageBoxes() { return *m_messageBoxes; }
HelpService& DesktopServices::help() { return *m_help; }
CursorService& DesktopServices::cursor() { return *m_cursor; }
StackingService& DesktopServices::stacking() { return *m_stacking; }
WindowDirectory& DesktopServices::windows() { return *m_windows; }
ClipboardService& DesktopServices::clipboard() { return *m_clipboard; }
PopupMenuService& DesktopServices::popupMenus() { return *m_popupMenus; }
FileOpenService& DesktopServices::fileOpen() { return *m_fileOpen; }
FolderPickerService& DesktopServices::folderPicker() { return *m_folderPicker; }
DocumentOpenService& DesktopServices::documents() { return *m_documents; }

}  // namespace ui
