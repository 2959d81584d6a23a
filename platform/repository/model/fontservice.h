#pragma once

#include "repository/model/modelobject.h"

namespace repository {

// VlGeneralGuiServices.Font: the request to set the user-interface font of a window's controls,
// recorded (servicecalls.h) as "Font.SetFormFont(<window type name>)".
class FontService final : public ModelObject<FontService> {
public:
    static constexpr const char16_t* kClassName = u"VlGeneralGuiServices.Font";
    static constexpr int32_t kClassId = 24;

    void setFormFont(com::Variant& window);

    static const com::DispatchTable& dispatchTable();
};

}  // namespace repository
