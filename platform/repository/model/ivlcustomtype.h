#pragma once

// The custom attribute type contract of the product's interface library (VlInterfaces): the
// plug-in behind an attribute of a custom type implements IVlCustomType; the model creates it
// by the type's programmatic identifier and calls it late-bound by these member names. Header
// only, over platform/com: plug-in libraries include it without linking the model.

#include "com/dispatch.h"
#include "com/object.h"
#include "com/variant.h"

#include <QString>

#include <cstdint>

namespace vlinterfaces {

// eFlags of GetValue and ValidateValue.
namespace customtypemode {
inline constexpr int32_t kInteractive = 0;  // the plug-in may show its dialog
inline constexpr int32_t kSilent = 1;       // no user interface; vExtradata names the action (1 add, 2 remove)
inline constexpr int32_t kWithAction = 2;   // interactive; sReturnValue returns the action code
}  // namespace customtypemode

// Results of GetValue and ValidateValue; 1 and 2 are also the messages of Notify.
namespace customtyperesult {
inline constexpr int32_t kNothing = 0;    // GetValue: nothing to store; ValidateValue: no verdict
inline constexpr int32_t kDone = 1;       // GetValue: keep sReturnValue; ValidateValue: accepted; Notify: stored
inline constexpr int32_t kCancelled = 2;  // GetValue: cancelled; ValidateValue: not accepted; Notify: dropped
inline constexpr int32_t kFailed = 4;     // sError holds the reason for the user
}  // namespace customtyperesult

// The thirteen members, in the order of the interface table.
class IVlCustomType : public virtual com::Dispatchable {
public:
    virtual QString className() = 0;
    virtual QString classVersion() = 0;
    virtual QString classDescription() = 0;
    virtual int32_t classId() = 0;
    virtual QString classFilename() = 0;
    virtual QString classPath() = 0;
    virtual QString name() = 0;
    virtual int32_t datatype() = 0;
    virtual bool isValidationRequired() = 0;
    virtual int32_t getValue(const com::Ptr<com::Dispatchable>& value, int32_t hwnd, int32_t top, int32_t left,
                             int32_t mode, const com::Variant& extra, QString& returnValue, QString& error) = 0;
    virtual int32_t validateValue(const com::Ptr<com::Dispatchable>& value, int32_t hwnd, int32_t top, int32_t left,
                                  int32_t mode, const com::Variant& extra, const QString& proposedValue,
                                  QString& error) = 0;
    virtual void notify(const com::Ptr<com::Dispatchable>& value, int32_t message) = 0;
    virtual void unload() = 0;

protected:
    ~IVlCustomType() override = default;
};

// Adds the members of IVlCustomType, by their contract names and in their order, to the
// dispatch table of an implementing class T.
template <class T>
com::DispatchTable::Builder<T>& addCustomTypeMembers(com::DispatchTable::Builder<T>& table) {
    static_assert(std::is_base_of_v<IVlCustomType, T>);
    table.get("ClassName", &IVlCustomType::className)
        .get("ClassVersion", &IVlCustomType::classVersion)
        .get("ClassDescription", &IVlCustomType::classDescription)
        .get("ClassID", &IVlCustomType::classId)
        .get("ClassFilename", &IVlCustomType::classFilename)
        .get("ClassPath", &IVlCustomType::classPath)
        .get("Name", &IVlCustomType::name)
        .get("Datatype", &IVlCustomType::datatype)
        .get("IsValidationRequired", &IVlCustomType::isValidationRequired)
        .method("GetValue", &IVlCustomType::getValue)
        .method("ValidateValue", &IVlCustomType::validateValue)
        .method("Notify", &IVlCustomType::notify)
        .method("Unload", &IVlCustomType::unload);
    return table;
}

}  // namespace vlinterfaces

COM_INTERFACE_ID(vlinterfaces::IVlCustomType, "{6C1F4B2A-7D3E-4A58-9B0C-2E5D8F1A3C47}")
