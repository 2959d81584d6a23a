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
// string) or 3 (Child get) count times, by the id found once, as the natives do.
JNIEXPORT void JNICALL Java_com_sefton_bridgetest_Baseline_lateBound(JNIEnv*, jclass, jlong self, jint shape,
                                                                      jint count) {
    static const std::array<const char16_t*, 4> kMembers{u"Name", u"Key", u"Append", u"Child"};
    if (shape < 0 || shape > 3)
        return;
    com::Ptr<com::Dispatchable> target;
    try {
        target = jeltan::HandleTable::instance().findDispatchable(self);
    } catch (...) {
        return;
    }
    const com::DispId id = target->dispatchId(kMembers[size_t(shape)]);
    const com::InvokeKind kind = shape == 2 ? com::InvokeKind::Method : com::InvokeKind::PropertyGet;
    for (jint i = 0; i < count; ++i) {
        if (shape == 2) {
            std::array<com::Variant, 2> args{com::Variant(QStringLiteral("x")), com::Variant(QStringLiteral(""))};
            target->invoke(id, kind, args);
        } else {
            target->invoke(id, kind, {});
        }
    }
}

}  // extern "C"
