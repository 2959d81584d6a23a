#pragma once

#include "utilities/propertytabbase.h"

#include <cstdint>

namespace vlrequirementgui {

class FrmVozOvaperty;

// One tab of the requirement properties dialog (PropertyTab): shows or hides
// it, renames it, makes it read-only (its controls follow at once) or the tab
// that is shown. Its index is the tab control's 0-based index.
class PropertyTab final : public dialogs::PropertyTabBase<PropertyTab, FrmVozOvaperty> {
public:
    PropertyTab(int32_t index, FrmVozOvaperty* window);

    bool activeTab() const { return m_active; }
    // True on a visible tab clears the flag of the other tabs and shows this one.
    void setActiveTab(bool active);

    static const com::DispatchTable& dispatchTable();

private:
    // Applies the flag to the controls of the tab whose caption (now) equals a
    // tab caption of the resource text, compared without regard to case.
    void applyReadOnly() override;

    bool m_active = false;
};

}  // namespace vlrequirementgui
