#pragma once

#include "jeltan/bridgeinterfaces.h"

namespace jeltan {

// The run time's helper. Values map as follows (Java -> Variant -> Java):
//   null <-> Empty; ComNull.INSTANCE <-> Null
//   String <-> String (a null string Variant gives null)
//   Integer <-> Long, Short <-> Integer, Boolean <-> Boolean, Double <-> Double,
//   Float <-> Single, Byte <-> Byte; Currency and Date give Double (days),
//   Error gives Integer (its code)
//   byte[] <-> Byte array, String[] <-> String array, Object[] <-> Variant array
//   (one dimension from 0); any other array (more dimensions, other lower
//   bounds) <-> VariantArray with its bounds, first index fastest
//   ComObject <-> Object (its handle; Nothing <-> null)
class JavaHelper final : public IJeltanHelper {
public:
    static JavaHelper& instance();

    com::Hresult throwComError(JNIEnv* env, com::Hresult hr) override;
    com::Hresult toVariant(JNIEnv* env, jobject object, com::Variant* variant) override;
    jobject toJavaObject(JNIEnv* env, const com::Variant& variant) override;
    com::Hresult bridgeInitialized() override;
    com::Hresult toSafeArray(JNIEnv* env, jarray array, std::optional<com::SafeArray>* safeArray,
                             com::VarType elementType) override;

    // How many handshakes succeeded with this helper, for tests.
    int initializedCount() const noexcept;
};

}  // namespace jeltan
