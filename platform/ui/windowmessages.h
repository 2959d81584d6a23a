#pragma once

// The by-handle window calls the modelling add-ins make (beside windowfunctions.h) on the environment's windows:
// SendMessage with WM_SETREDRAW (redraw switched off and on) and with WM_SYSCOMMAND / SC_CLOSE
// (close the window), and RedrawWindow. They reach this process's windows through their
// handles (WindowHandles); a handle of no window here answers 0 / false and changes nothing.

#include <QtGlobal>

#include <cstdint>

namespace ui::winapi {

inline constexpr uint32_t WM_SETREDRAW = 0x000B;
inline constexpr uint32_t WM_SYSCOMMAND = 0x0112;
inline constexpr uintptr_t SC_CLOSE = 0xF060;

// RedrawWindow's flags; every combination repaints the whole window now.
inline constexpr uint32_t RDW_INVALIDATE = 0x0001;
inline constexpr uint32_t RDW_ERASE = 0x0004;
inline constexpr uint32_t RDW_ALLCHILDREN = 0x0080;
inline constexpr uint32_t RDW_UPDATENOW = 0x0100;
inline constexpr uint32_t RDW_FRAME = 0x0400;

// WM_SETREDRAW: wParam 0 stops the window's painting, anything else lets it paint again and
// repaints it. WM_SYSCOMMAND with SC_CLOSE closes it as the user would. Other messages are not
// handled. The result is 0, as the window procedure gives for both.
intptr_t SendMessage(qint32 hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Repaints the window; false for a handle of no window here.
bool RedrawWindow(qint32 hwnd, uint32_t flags);

}  // namespace ui::winapi

namespace ui {

// Whether the window paints (WM_SETREDRAW left it on); false for a handle of no window here.
bool isRedrawOn(qint32 hwnd);

}  // namespace ui
