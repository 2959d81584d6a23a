#pragma once

#include "com/dispatchable.h"
#include "com/object.h"
#include "com/variant.h"

#include <QString>

#include <cstdint>

namespace repository {

// One plug-in of a custom attribute type (vlinterfaces::IVlCustomType), reached late-bound
// by the contract's member names, so that a plug-in of any component library (or process)
// serves. The calls pass the attribute value object the plug-in works on. A plug-in without
// IsValidationRequired, Notify or Unload (error 438) asks for no validation and is not told;
// those three calls are probes, so a plug-in without them is no caller's mistake.
class CustomTypePlugin {
public:
    CustomTypePlugin() = default;
    explicit CustomTypePlugin(com::Ptr<com::Dispatchable> object) : m_object(std::move(object)) {}

    explicit operator bool() const { return bool(m_object); }
    const com::Ptr<com::Dispatchable>& object() const { return m_object; }

    bool isValidationRequired() const;
    // GetValue(value, hWnd, top, left, mode, extra, returnText&, errorText&).
    int32_t getValue(const com::Ptr<com::Dispatchable>& value, int32_t hwnd, int32_t top, int32_t left, int32_t mode,
                     const com::Variant& extra, QString& returnText, QString& errorText) const;
    // ValidateValue(value, hWnd, top, left, mode, extra, proposedText, errorText&).
    int32_t validateValue(const com::Ptr<com::Dispatchable>& value, int32_t hwnd, int32_t top, int32_t left, int32_t mode,
                          const com::Variant& extra, const QString& proposedText, QString& errorText) const;
    void notify(const com::Ptr<com::Dispatchable>& value, int32_t message) const;
    void unload() const;

private:
    com::Ptr<com::Dispatchable> m_object;
};

}  // namespace repository
