#pragma once

// What the run time and a bridge library agree on: the helper the run time
// hands every bridge, and the COM interface each bridge's class implements.

#include "com/hresult.h"
#include "com/object.h"
#include "com/safearray.h"
#include "com/variant.h"

#include <jni.h>

#include <cstdint>
#include <optional>

namespace jeltan {

// The run time's helper: a table of operations, not a COM interface (no
// reference counting). It lives as long as the process.
class IJeltanHelper {
public:
    // Leaves a Java ComException pending in env with hr and the source and
    // description of the thread's error information (taken; the standard
    // text when there is none).
    virtual com::Hresult throwComError(JNIEnv* env, com::Hresult hr) = 0;
    // Fills variant (Empty on entry) from a Java object, which may be null;
    // DISP_E_TYPEMISMATCH for an object the mapping does not know.
    virtual com::Hresult toVariant(JNIEnv* env, jobject object, com::Variant* variant) = 0;
    // A new local reference for the value (null for Empty).
    virtual jobject toJavaObject(JNIEnv* env, const com::Variant& variant) = 0;
    // Called once after each successful handshake.
    virtual com::Hresult bridgeInitialized() = 0;
    // A one-dimensional array of elementType from a Java array; a null array
    // stores nothing.
    virtual com::Hresult toSafeArray(JNIEnv* env, jarray array, std::optional<com::SafeArray>* safeArray,
                                     com::VarType elementType) = 0;

protected:
    ~IJeltanHelper() = default;
};

// Implemented by the one COM class of every bridge library.
class IJeltanBridgeObject : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{EC02151B-2D14-4254-8AE4-2C9703A456E4}");

    virtual com::Hresult initialize(intptr_t reserved, IJeltanHelper* helper, int32_t majorVersion,
                                    int32_t minorVersion, const char16_t* jarStamp) = 0;
    virtual com::Hresult shutdown(intptr_t reserved) = 0;
    virtual com::Hresult getModuleHandle(void** moduleHandle) = 0;
    virtual com::Hresult raiseError(const char16_t* description) = 0;

protected:
    ~IJeltanBridgeObject() override = default;
};

}  // namespace jeltan
