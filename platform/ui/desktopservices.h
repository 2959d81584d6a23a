/*
 * Declares the one object that owns the desktop services and gives access to them by interface.
 * Callers receive references, which stay valid only as long as this object lives.
 */
#pragma once

#include "ui/services.h"

#include <memory>

namespace ui {

// Declared only, so that users of this header do not pull in the service headers.
class DesktopClipboard;
class DesktopCursor;
class DesktopDocumentOpen;
class DesktopFileOpen;
class DesktopFolderPicker;
class DesktopHelp;
class DesktopMessageBoxes;
class DesktopPopupMenus;
class DesktopStacking;
class UserWindowDirectory;

// The services of an interactive program, over Qt.
class DesktopServices final : public Services {
public:
    DesktopServices();
    // Must not be defaulted in this header, where the owned types are incomplete.
    ~DesktopServices() override;

    MessageBoxService& messageBoxes() override;
    HelpService& help() override;
    CursorService& cursor() override;
    StackingService& stacking() override;
    WindowDirectory& windows() override;
    ClipboardService& clipboard() override;
    PopupMenuService& popupMenus() override;
    FileOpenService& fileOpen() override;
    FolderPickerService& folderPicker() override;
    DocumentOpenService& documents() override;

private:
    // Destroyed in reverse order of declaration; the cursor service takes back its override cursor
    // at that point.
    std::unique_ptr<DesktopMessageBoxes> m_messageBoxes;
    std::unique_ptr<DesktopHelp> m_help;
    std::unique_ptr<DesktopCursor> m_cursor;
    std::unique_ptr<DesktopStacking> m_stacking;
    std::unique_ptr<UserWindowDirectory> m_windows;
    std::unique_ptr<DesktopClipboard> m_clipboard;
    std::unique_ptr<DesktopPopupMenus> m_popupMenus;
    std::unique_ptr<DesktopFileOpen> m_fileOpen;
    std::unique_ptr<DesktopFolderPicker> m_folderPicker;
    std::unique_ptr<DesktopDocumentOpen> m_documents;
};

}  // namespace ui
