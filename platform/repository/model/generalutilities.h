#pragma once

#include "repository/model/modelobject.h"

namespace repository {

// GeneralUtilities: the format texts for dates and times in the run time's Format language,
// from the user's regional settings ("m/d/yyyy" and "h:nn:ss AM/PM" for English (US)).
class GeneralUtilities final : public ModelObject<GeneralUtilities> {
public:
    static constexpr const char16_t* kClassName = u"VlUtilities.GeneralUtilities";
    static constexpr int32_t kClassId = 24;

    QString dateFormat() const;
    QString timeFormat() const;

    static const com::DispatchTable& dispatchTable();
};

}  // namespace repository
