#pragma once

#include "ui/processwindowdirectory.h"
#include "ui/services.h"
#include "ui/testing/scriptedclipboard.h"
#include "ui/testing/scriptedcursor.h"
#include "ui/testing/scripteddocumentopen.h"
#include "ui/testing/scriptedfileopen.h"
#include "ui/testing/scriptedfolderpicker.h"
#include "ui/testing/scriptedhelp.h"
#include "ui/testing/scriptedmessageboxes.h"
#include "ui/testing/scriptedpopupmenus.h"
#include "ui/testing/scriptedstacking.h"

#include <memory>

namespace ui::testing {

// The services of a test: scripted message boxes, pop-up menus, file dialogs and folder pickers,
// recording help, pointer, z-order, clipboard and document showing, and the real window directory of the
// process, in which a test registers the host windows it needs.
class ScriptedServices final : public Services {
public:
    ScriptedMessageBoxes& messageBoxes() override { return m_messageBoxes; }
    ScriptedHelp& help() override { return m_help; }
    ScriptedCursor& cursor() override { return m_cursor; }
    ScriptedStacking& stacking() override { return m_stacking; }
    WindowDirectory& windows() override { return *m_windows; }
    // The window directory of the test from now on (the user's shared one,
    // say); the one before goes.
    void useWindowDirectory(std::unique_ptr<WindowDirectory> windows) { m_windows = std::move(windows); }
    ScriptedClipboard& clipboard() override { return m_clipboard; }
    ScriptedPopupMenus& popupMenus() override { return m_popupMenus; }
    ScriptedFileOpen& fileOpen() override { return m_fileOpen; }
    ScriptedFolderPicker& folderPicker() override { return m_folderPicker; }
    ScriptedDocumentOpen& documents() override { return m_documents; }

private:
    ScriptedMessageBoxes m_messageBoxes;
    ScriptedHelp m_help;
    ScriptedCursor m_cursor;
    ScriptedStacking m_stacking;
    std::unique_ptr<WindowDirectory> m_windows = std::make_unique<ProcessWindowDirectory>();
    ScriptedClipboard m_clipboard;
    ScriptedPopupMenus m_popupMenus;
    ScriptedFileOpen m_fileOpen;
    ScriptedFolderPicker m_folderPicker;
    ScriptedDocumentOpen m_documents;
};

}  // namespace ui::testing
