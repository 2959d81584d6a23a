// The natives of com.sefton.bridgetest._ProbeJNI.

#include "probe.h"

#include "bridges/core/native.h"

namespace {
using com::InvokeKind;
using namespace bridge;
}  // namespace

extern "C" {

JNIEXPORT jstring JNICALL Java_com_sefton_bridgetest__1ProbeJNI_getName(JNIEnv* env, jclass, jlong self) {
    static const Native native{"_ProbeJNI", "getName", bridgetest::IProbe::kIid, u"Name", InvokeKind::PropertyGet};
    return callNative<StringResult>(env, native, self);
}

JNIEXPORT void JNICALL Java_com_sefton_bridgetest__1ProbeJNI_setName(JNIEnv* env, jclass, jlong self, jstring a0) {
    static const Native native{"_ProbeJNI", "setName", bridgetest::IProbe::kIid, u"Name", InvokeKind::PropertyLet};
    callNative<NoResult, StringIn>(env, native, self, a0);
}

JNIEXPORT jint JNICALL Java_com_sefton_bridgetest__1ProbeJNI_getKey(JNIEnv* env, jclass, jlong self) {
    static const Native native{"_ProbeJNI", "getKey", bridgetest::IProbe::kIid, u"Key", InvokeKind::PropertyGet};
    return callNative<IntResult>(env, native, self);
}

JNIEXPORT jboolean JNICALL Java_com_sefton_bridgetest__1ProbeJNI_isFlag(JNIEnv* env, jclass, jlong self) {
    static const Native native{"_ProbeJNI", "isFlag", bridgetest::IProbe::kIid, u"Flag", InvokeKind::PropertyGet};
    return callNative<BooleanResult>(env, native, self);
}

JNIEXPORT void JNICALL Java_com_sefton_bridgetest__1ProbeJNI_setFlag(JNIEnv* env, jclass, jlong self, jboolean a0) {
    static const Native native{"_ProbeJNI", "setFlag", bridgetest::IProbe::kIid, u"Flag", InvokeKind::PropertyLet};
    callNative<NoResult, BooleanIn>(env, native, self, a0);
}

JNIEXPORT jstring JNICALL Java_com_sefton_bridgetest__1ProbeJNI_Echo(JNIEnv* env, jclass, jlong self, jstring a0) {
    static const Native native{"_ProbeJNI", "Echo", bridgetest::IProbe::kIid, u"Echo", InvokeKind::Method};
    return callNative<StringResult, StringIn>(env, native, self, a0);
}

JNIEXPORT jboolean JNICALL Java_com_sefton_bridgetest__1ProbeJNI_IsNullText(JNIEnv* env, jclass, jlong self, jstring a0) {
    static const Native native{"_ProbeJNI", "IsNullText", bridgetest::IProbe::kIid, u"IsNullText", InvokeKind::Method};
    return callNative<BooleanResult, StringIn>(env, native, self, a0);
}

JNIEXPORT void JNICALL Java_com_sefton_bridgetest__1ProbeJNI_Append(JNIEnv* env, jclass, jlong self, jobjectArray a0, jstring a1) {
    static const Native native{"_ProbeJNI", "Append", bridgetest::IProbe::kIid, u"Append", InvokeKind::Method};
    callNative<NoResult, InOutString, StringIn>(env, native, self, a0, a1);
}

JNIEXPORT void JNICALL Java_com_sefton_bridgetest__1ProbeJNI_Increment(JNIEnv* env, jclass, jlong self, jintArray a0) {
    static const Native native{"_ProbeJNI", "Increment", bridgetest::IProbe::kIid, u"Increment", InvokeKind::Method};
    callNative<NoResult, InOutInt>(env, native, self, a0);
}

JNIEXPORT void JNICALL Java_com_sefton_bridgetest__1ProbeJNI_Twice(JNIEnv* env, jclass, jlong self, jshortArray a0) {
    static const Native native{"_ProbeJNI", "Twice", bridgetest::IProbe::kIid, u"Twice", InvokeKind::Method};
    callNative<NoResult, InOutShort>(env, native, self, a0);
}

JNIEXPORT void JNICALL Java_com_sefton_bridgetest__1ProbeJNI_Toggle(JNIEnv* env, jclass, jlong self, jbooleanArray a0) {
    static const Native native{"_ProbeJNI", "Toggle", bridgetest::IProbe::kIid, u"Toggle", InvokeKind::Method};
    callNative<NoResult, InOutBoolean>(env, native, self, a0);
}

JNIEXPORT void JNICALL Java_com_sefton_bridgetest__1ProbeJNI_Replace(JNIEnv* env, jclass, jlong self, jlongArray a0, jboolean a1) {
    static const Native native{"_ProbeJNI", "Replace", bridgetest::IProbe::kIid, u"Replace", InvokeKind::Method};
    callNative<NoResult, InOutInterface, BooleanIn>(env, native, self, a0, a1);
}

JNIEXPORT jlong JNICALL Java_com_sefton_bridgetest__1ProbeJNI_getChild(JNIEnv* env, jclass, jlong self) {
    static const Native native{"_ProbeJNI", "getChild", bridgetest::IProbe::kIid, u"Child", InvokeKind::PropertyGet};
    return callNative<InterfaceResult>(env, native, self);
}

JNIEXPORT jobject JNICALL Java_com_sefton_bridgetest__1ProbeJNI_getValue(JNIEnv* env, jclass, jlong self) {
    static const Native native{"_ProbeJNI", "getValue", bridgetest::IProbe::kIid, u"Value", InvokeKind::PropertyGet};
    return callNative<ObjectResult>(env, native, self);
}

JNIEXPORT void JNICALL Java_com_sefton_bridgetest__1ProbeJNI_setValue(JNIEnv* env, jclass, jlong self, jobject a0) {
    static const Native native{"_ProbeJNI", "setValue", bridgetest::IProbe::kIid, u"Value", InvokeKind::PropertyLet};
    callNative<NoResult, ObjectIn>(env, native, self, a0);
}

JNIEXPORT void JNICALL Java_com_sefton_bridgetest__1ProbeJNI_SwapValue(JNIEnv* env, jclass, jlong self, jobjectArray a0) {
    static const Native native{"_ProbeJNI", "SwapValue", bridgetest::IProbe::kIid, u"SwapValue", InvokeKind::Method};
    callNative<NoResult, InOutObject>(env, native, self, a0);
}

JNIEXPORT jobject JNICALL Java_com_sefton_bridgetest__1ProbeJNI_getBytes(JNIEnv* env, jclass, jlong self) {
    static const Native native{"_ProbeJNI", "getBytes", bridgetest::IProbe::kIid, u"Bytes", InvokeKind::PropertyGet};
    return callNative<ByteArrayResult>(env, native, self);
}

JNIEXPORT jobject JNICALL Java_com_sefton_bridgetest__1ProbeJNI_getNames(JNIEnv* env, jclass, jlong self) {
    static const Native native{"_ProbeJNI", "getNames", bridgetest::IProbe::kIid, u"Names", InvokeKind::PropertyGet};
    return callNative<StringArrayResult>(env, native, self);
}

JNIEXPORT jobject JNICALL Java_com_sefton_bridgetest__1ProbeJNI_getKeys(JNIEnv* env, jclass, jlong self) {
    static const Native native{"_ProbeJNI", "getKeys", bridgetest::IProbe::kIid, u"Keys", InvokeKind::PropertyGet};
    return callNative<ObjectResult>(env, native, self);
}

JNIEXPORT void JNICALL Java_com_sefton_bridgetest__1ProbeJNI_AppendByte(JNIEnv* env, jclass, jlong self, jobjectArray a0) {
    static const Native native{"_ProbeJNI", "AppendByte", bridgetest::IProbe::kIid, u"AppendByte", InvokeKind::Method};
    callNative<NoResult, InOutByteArray>(env, native, self, a0);
}

JNIEXPORT jlong JNICALL Java_com_sefton_bridgetest__1ProbeJNI_NewEnum(JNIEnv* env, jclass, jlong self) {
    static const Native native{"_ProbeJNI", "NewEnum", bridgetest::IProbe::kIid, u"NewEnum", InvokeKind::Method};
    return callNative<EnumeratorResult>(env, native, self);
}

JNIEXPORT jlong JNICALL Java_com_sefton_bridgetest__1ProbeJNI_BadEnum(JNIEnv* env, jclass, jlong self) {
    static const Native native{"_ProbeJNI", "BadEnum", bridgetest::IProbe::kIid, u"BadEnum", InvokeKind::Method};
    return callNative<EnumeratorResult>(env, native, self);
}

JNIEXPORT void JNICALL Java_com_sefton_bridgetest__1ProbeJNI_Fail(JNIEnv* env, jclass, jlong self, jint a0, jstring a1, jstring a2) {
    static const Native native{"_ProbeJNI", "Fail", bridgetest::IProbe::kIid, u"Fail", InvokeKind::Method};
    callNative<NoResult, IntIn, StringIn, StringIn>(env, native, self, a0, a1, a2);
}

JNIEXPORT void JNICALL Java_com_sefton_bridgetest__1ProbeJNI_FailAfter(JNIEnv* env, jclass, jlong self, jobjectArray a0) {
    static const Native native{"_ProbeJNI", "FailAfter", bridgetest::IProbe::kIid, u"FailAfter", InvokeKind::Method};
    callNative<NoResult, InOutString>(env, native, self, a0);
}

JNIEXPORT void JNICALL Java_com_sefton_bridgetest__1ProbeJNI_Crash(JNIEnv* env, jclass, jlong self) {
    static const Native native{"_ProbeJNI", "Crash", bridgetest::IProbe::kIid, u"Crash", InvokeKind::Method};
    callNative<NoResult>(env, native, self);
}

}  // extern "C"
