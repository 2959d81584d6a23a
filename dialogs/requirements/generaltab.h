#pragma once

#include "utilities/latebound.h"

#include <QObject>

#include <cstdint>

namespace ui {
class ComboBox;
class CommandButton;
class Frame;
class Label;
class Pane;
class TextBox;
}  // namespace ui

namespace vlrequirementgui {

class FrmVozOvaperty;

// The General tab of the requirement properties window: the requirement's
// type, name, text, package and location, the permission rules that decide
// what may be edited, the type choice that creates a new requirement, and
// the package choice with the package picker.
class GeneralTab final : public QObject {
    Q_OBJECT
public:
    GeneralTab(FrmVozOvaperty& window, ui::Pane& pane);

    // The caption, text, name, location and type, and whether name and text
    // may be edited (outside failures reach the caller).
    void populate();
    // The package box and the package OK will add the requirement to.
    void populatePackage();
    // Lists the project's types (for a new requirement only those the user
    // may create in) and selects the one with the key, else the first.
    void fillReqTypeCombo(int32_t typeKey);
    void setReqType(int32_t typeKey);
    // The type list of a window for a new requirement, before a type is chosen.
    void populateComboWithReqTypes(const dialogs::LateBound& project);
    // The tab's read-only flag: the type list is disabled either way.
    void applyReadOnly(bool readOnly);

    ui::Label* lblType = nullptr;
    ui::ComboBox* cmbReqType = nullptr;
    ui::Label* Label1 = nullptr;
    ui::TextBox* txtReqName = nullptr;
    ui::Label* lblText = nullptr;
    ui::TextBox* txtReqText = nullptr;
    ui::Label* lblPackage = nullptr;
    ui::TextBox* txtPackage = nullptr;
    ui::CommandButton* cmdSelectPackage = nullptr;
    ui::Label* lblLocation = nullptr;
    ui::Frame* fraLocation = nullptr;
    ui::Label* lblReqLocation = nullptr;

private:
    void design(ui::Pane& pane);
    bool mayEditNameAndText(const dialogs::LateBound& requirement, const dialogs::LateBound& project) const;
    void onTypeChosen();
    void onBoxFocus(ui::TextBox& box);
    void onSelectPackage();
    void choosePackage(const dialogs::LateBound& requirement, int32_t chosenKey);
    // Adds the type to the list when it may be listed; the entry's index or -1.
    int addType(const dialogs::LateBound& type, bool onlyCreatable);

    FrmVozOvaperty& m_window;
};

}  // namespace vlrequirementgui
