#pragma once

#include "utilities/latebound.h"

#include <QObject>

#include <cstdint>
#include <optional>

namespace ui {
class ComboBox;
class Frame;
class ListBox;
class Pane;
}  // namespace ui

namespace vlrequirementgui {

class FrmVozOvaperty;

// The Hierarchy tab: the requirement's parent and children. The parent list's
// second entry opens the requirement picker on the requirement's own type,
// held in the database, without the requirement itself; the parent chosen
// there is assigned by OK after the save (nothing is written before).
class HierarchyTab final : public QObject {
    Q_OBJECT
public:
    HierarchyTab(FrmVozOvaperty& window, ui::Pane& pane);

    // DisplayChildren, then whether the parent may be changed (that check
    // reaches the caller).
    void populate();
    // The children list and the parent list with the current parent; a
    // failure is reported.
    void displayChildren();
    // The key of the parent chosen in the picker while its entry is selected;
    // none when the choice was left for "no parent" or the picker entry (those
    // keep the requirement's parent as it is).
    std::optional<int32_t> chosenParentKey() const;
    // Makes that requirement the parent (after the save). True when the window
    // is to stay open: the requirement itself was given, or the parent can no
    // longer be got. A refusal by the repository is shown and gives False.
    bool addChildrenRequirement(int32_t parentKey);

    // The tab's read-only flag: the first parent entry is selected either way;
    // a read-only tab offers no parent choice.
    void applyReadOnly(bool readOnly);

    ui::Frame* fraParent = nullptr;
    ui::ComboBox* cmbParent = nullptr;
    ui::Frame* fraChildren = nullptr;
    ui::ListBox* lstChildren = nullptr;

private:
    void design(ui::Pane& pane);
    void onParentClick();
    void chooseParent();
    // "<none>" and "<choose parent...>", nothing chosen.
    void resetParentList();
    // Adds the parent's entry with that kept value and selects it.
    void addParentEntry(const dialogs::LateBound& parent, int32_t keptValue);

    FrmVozOvaperty& m_window;
    // The parent list is being changed by code: its Click does nothing.
    bool m_settingParentList = false;
    bool m_readOnly = false;
};

}  // namespace vlrequirementgui
