#pragma once

#include "com/dispatch.h"
#include "com/variant.h"

namespace repository {

// The property converter of ViewPropertyTools: Convert(data services, project key&, source
// object, properties&, 1&) gives a view's properties text with the attribute and requirement
// type keys of "attributeKeys", "columnWidths", "ReqTypeKey" and "horizReqTypeKey" replaced by
// the keys the data services' project has for their GUIDs (the GUIDs the export wrote into the
// text, propertykeys.h). Every other setting comes back unchanged. The data services (or, when
// they are not given, the source object) must be an open VlDataServices.Data of this process.
class PropertyConverter final : public com::AutomationObject<PropertyConverter> {
public:
    QString convert(const com::Variant& data, int32_t& projectKey, const com::Variant& source, QString& properties,
                    int16_t& mode) const;

    static const com::DispatchTable& dispatchTable();
};

}  // namespace repository
