// The comparison natives of the bridge benchmark (com.sefton.bridgetest.Baseline):
// plain JNI natives of the bridged natives' signatures that return a constant,
// and a native that calls a member late-bound in C++ many times.

#include "jeltan/handletable.h"
#include "jeltan/javatext.h"

#include "com/dispatchable.h"
#include "com/variant.h"

#include <jni.h>

#include <array>

extern "C" {

JNIEXPORT jstring JNICALL Java_com_sefton_bridgetest_Baseline_plainString(JNIEnv* env, jclass, jlong) {
    static const jchar kName[] = {u'n', u'a', u'm', u'e'};
    return env->NewString(kName, 4);
}

JNIEXPORT jint JNICALL Java_com_sefton_bridgetest_Baseline_plainInt(JNIEnv*, jclass, jlong) { return 42; }

JNIEXPORT void JNICALL Java_com_sefton_bridgetest_Baseline_plainInOutString(JNIEnv*, jclass, jlong, jobjectArray,
                                                                             jstring) {}

JNIEXPORT jlong JNICALL Java_com_sefton_bridgetest_Baseline_plainHandle(JNIEnv*, jclass, jlong) { return 1; }

// Calls the member of shape 0 (Name get), 1 (Key get), 2 (Append with an in-out
// string) or 3 (Child get) count times.
JNIEXPORT void JNICALL Java_com_sefton_bridgetest_Baseline_lateBound(JNIEnv*, jclass, jlong self, jint shape,
                                                                      jint count) {
    com::Ptr<com::Dispatchable> target;
    try {
        target = jeltan::HandleTable::instance().findDispatchable(self);
    } catch (...) {
        return;
    }
    for (jint i = 0; i < count; ++i) {
        switch (shape) {
        case 0:
            target->invoke(u"Name", com::InvokeKind::PropertyGet, {});
            break;
        case 1:
            target->invoke(u"Key", com::InvokeKind::PropertyGet, {});
            break;
        case 2: {
            std::array<com::Variant, 2> args{com::Variant(QStringLiteral("x")), com::Variant(QStringLiteral(""))};
            target->invoke(u"Append", com::InvokeKind::Method, args);
            break;
        }
        default:
            target->invoke(u"Child", com::InvokeKind::PropertyGet, {});
        }
    }
}

}  // extern "C"
