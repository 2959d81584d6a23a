#pragma once

namespace msprojectwiz::modReqMSPrj {

// The class of the schedule application's main window.
inline constexpr char kScheduleWindowClass[] = "JWinproj-WhimperMainClass";

// Locks (true) the wizard's navigation, browse and new buttons, cmdRefresh, Command1, the form
// and its step frames, keeping their states; restores (false) what the first lock kept. A
// second lock or an unlocked restore does nothing.
void DisableWizardButtons(bool disable);
// Brings the schedule application's main window forward, out of the top-most band.
void ShowMSProject();
// Allows or blocks input to the schedule application's main window.
void EnableMSProjectWindow(bool enable);

}  // namespace msprojectwiz::modReqMSPrj
