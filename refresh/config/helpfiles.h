#pragma once

namespace ui {
class Form;
}

namespace refresh::config {

// The tool's help, through the help engine as context calls.
// The window's topic of DVI.hlp in the help folder (the general services'
// CorrectPath of <program folder>/../help), help window "w95sec"; the window
// stops being top-most first. Without the general services 10500 is raised
// and no help opens.
void showWindowHelp(ui::Form& window);
// The logon dialogs' topic of <program folder>/../help/veltra.hlp.
void showLogonHelp(ui::Form& dialog);

inline constexpr int kWindowHelpTopic = 15;
inline constexpr int kLogonHelpTopic = 7007;

}  // namespace refresh::config
