#pragma once

#include "repository/generalservices/serviceobject.h"

namespace repository {

// VlGeneralServices.Conversion: dates between local time (the process's time zone, TZ) and
// universal time.
class Conversion final : public ServiceObject<Conversion> {
public:
    static constexpr const char16_t* kProgId = u"VlGeneralServices.Conversion";

    com::Date cUniversalTime(com::Date local) const;
    // Converts both variables in place from universal to local time; Empty and Null stay.
    void cLocaleTime(com::Variant& first, com::Variant& second) const;

    static const com::DispatchTable& dispatchTable();
};

}  // namespace repository
