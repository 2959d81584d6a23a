#pragma once

#include <QStringList>

#include <cstdint>

namespace msprojectwiz::modReqMSPrj {

// The class of the schedule application's main window.
inline constexpr char kScheduleWindowClass[] = "JWinproj-WhimperMainClass";

// Locks (true) the wizard's navigation, browse and new buttons, cmdRefresh, Command1, the form
// and its step frames, keeping their states; restores (false) what the first lock kept. A
// second lock or an unlocked restore does nothing.
void DisableWizardButtons(bool disable);
// Brings the schedule application's main window forward, out of the top-most band.
void ShowMSProject();
// Makes the top-level window titled `title` (case aside), else the first whose title begins with
// it, the foreground window; error 5 when no window has such a title.
void AppActivate(const QString& title);
// The schedule application's window activated by its caption.
void ActivateMSProject();
// Allows or blocks input to the schedule application's main window.
void EnableMSProjectWindow(bool enable);
// Raises a window above all others once (top-most, then at once not top-most).
void BringWindowToFront(int32_t handle);
// The first position from `first` to `last` (steps from a tree's first node; `tree` holds the
// nodes' texts in display order) whose node has an empty text; -1 when none has; a position
// past the tree's end gives the one before it.
int32_t FindFirstEmptyNode(int32_t first, int32_t last, const QStringList& tree);

}  // namespace msprojectwiz::modReqMSPrj
