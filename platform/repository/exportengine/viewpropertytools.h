/*
 * Declares an automation object that keeps no state of its own; late-bound callers reach its
 * single property by name through the dispatch table.
 */
#pragma once

#include "com/dispatch.h"

namespace repository {

// VlExportEngine.ViewPropertyTools: hands out the property converter.
class ViewPropertyTools final : public com::AutomationObject<ViewPropertyTools> {
public:
    static constexpr const char16_t* kProgId = u"VlExportEngine.ViewPropertyTools";

    com::Ptr<com::Dispatchable> propertyConverter() const;

    static const com::DispatchTable& dispatchTable();
};

}  // namespace repository
