#pragma once

#include "utilities/propertytabbase.h"

#include <cstdint>

namespace vldiscussiongui {

class FrmDiscussProperty;

// PropertyTab: one tab of the discussion properties window, by its position. ReadOnly switches
// the tab's edit controls, which it recognises by the tab's current caption.
class PropertyTab final : public dialogs::PropertyTabBase<PropertyTab, FrmDiscussProperty> {
public:
    PropertyTab(int32_t index, FrmDiscussProperty& form);

    static const com::DispatchTable& dispatchTable();

private:
    void applyReadOnly() override;
};

}  // namespace vldiscussiongui
