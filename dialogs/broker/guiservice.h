#pragma once

#include "com/dispatch.h"
#include "com/variant.h"

#include <cstdint>

namespace vlguiservices {

// VlGUIServices.GUIService: opens the dialog component that answers a request
// and hands back the dialog it makes. Keeps no state between calls.
class GUIService final : public com::AutomationObject<GUIService> {
public:
    QString className() const { return QStringLiteral("VlGUIServices.GUIService"); }
    QString classVersion() const;
    QString classDescription() const { return className(); }
    int32_t classId() const { return 501; }
    // The installed dialog components with their versions.
    QString versionComponents() const;

    // Init(project, lookupValue, lookupType, displayMode, displayType,
    // [guiLookupValue], [guiLookupType], [data]): lookup type 1 takes the
    // value as a key text (without regard to case), 2 as a repository object
    // told by its ClassName (exactly). The component is created by its
    // programmatic identifier, made the owner of this broker, and its display
    // member called by name; its result is returned. A key or class that
    // matches no dialog, and any other lookup type, give Nothing and create
    // nothing. Failures of the component reach the caller, whose project is
    // then left as it was.
    com::Ptr<com::Dispatchable> init(com::Variant& project, com::Variant& lookupValue, com::Variant& lookupType,
                                     com::Variant& displayMode, com::Variant& displayType, com::Variant& guiLookupValue,
                                     com::Variant& guiLookupType, const com::Variant& data);

    // The running desktop application's automation object, or Nothing.
    com::Ptr<com::Dispatchable> veltra40GUIApp() const;

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<com::Dispatchable> initByKey(com::Variant& project, const com::Variant& lookupValue, com::Variant& displayMode,
                                          com::Variant& displayType, const com::Variant& data);
    com::Ptr<com::Dispatchable> initByObject(com::Variant& project, com::Variant& lookupValue, com::Variant& displayMode,
                                             com::Variant& displayType, const com::Variant& data);
};

}  // namespace vlguiservices
