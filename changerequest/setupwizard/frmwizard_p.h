/*
 * Gathers pointers to the wizard window's controls in one struct, so that the window's header
 * needs no control types. The struct owns nothing it points to and starts out all null, so it must
 * be filled before use. The control classes are just declared here, and code that calls into one
 * includes that class's own header.
 */
#pragma once

#include "ui/controlarray.h"

#include <array>

namespace ui {
class CheckBox;
class CommandButton;
class FlexGrid;
class Frame;
class Label;
class OptionButton;
class PictureBox;
class TextBox;
}  // namespace ui

namespace setupwizard {


// The navigation buttons' indexes in `cmdNav`.
enum NavButton : int { NavHelp = 0, NavBack = 1, NavNext = 2, NavCancel = 3 };

// The controls of the wizard window.
struct FrmWizardControls {
    ui::PictureBox* fraMessage = nullptr;
    ui::Label* lblStep = nullptr;
    ui::Label* lblStepInfo = nullptr;
    // Indexed by the step's number, with one frame for each step from Welcome to Results.
    ui::ControlArray<ui::Frame>* fraStep = nullptr;
    ui::ControlArray<ui::CommandButton>* cmdNav = nullptr;
    // Step 0.
    ui::TextBox* txtKAProj = nullptr;
    ui::TextBox* txtVLProj = nullptr;
    ui::TextBox* txtDVDB = nullptr;
    ui::TextBox* txtUID = nullptr;
    ui::TextBox* txtPWD = nullptr;
    // Step 1.
    ui::ControlArray<ui::TextBox>* txtUrl = nullptr;
    // Step 2.
    ui::ControlArray<ui::OptionButton>* optSetupType = nullptr;
    ui::Label* lblOOBMsg = nullptr;
    ui::Label* lblCustomMsg = nullptr;
    // Step 3 to 6.
    ui::TextBox* txtConfigStatus = nullptr;
    ui::FlexGrid* fgAssocs = nullptr;
    ui::TextBox* txtAssocStatus = nullptr;
    ui::CheckBox* chkExpert = nullptr;
    ui::TextBox* txtCommands = nullptr;
    ui::TextBox* txtResults = nullptr;
};

}  // namespace setupwizard
