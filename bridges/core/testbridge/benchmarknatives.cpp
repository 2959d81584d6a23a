// The comparison natives of the bridge benchmark (com.sefton.bridgetest.Baseline):
// plain JNI natives of the bridged natives' signatures that return a constant,
// a native that calls a member late-bound in C++ many times, and the floors:
// natives making only the calls any bridge must make.

#include "bridges/core/helperreference.h"

#include "jeltan/handletable.h"
#include "jeltan/javatext.h"

#include "com/dispatchable.h"
#include "com/variant.h"

#include <jni.h>

#include <algorithm>
#include <array>

namespace {
// What the late-bound loop made of the results, kept so that no use is left out.
volatile int64_t g_used = 0;

// The table as the natives reach it.
jeltan::HandleTable& table() { return bridge::handles(); }

// A Java string's characters read as a bridge must: its length, then its text.
jsize readText(JNIEnv* env, jstring text, std::array<jchar, 64>& buffer) {
    if (!text)
        return 0;
    const jsize length = env->GetStringLength(text);
    if (length > 0)
        env->GetStringRegion(text, 0, std::min(length, jsize(buffer.size())), buffer.data());
    return length;
}
}  // namespace

extern "C" {

JNIEXPORT jstring JNICALL Java_com_sefton_bridgetest_Baseline_plainString(JNIEnv* env, jclass, jlong) {
    static const jchar kName[] = {u'n', u'a', u'm', u'e'};
    return env->NewString(kName, 4);
}

JNIEXPORT jint JNICALL Java_com_sefton_bridgetest_Baseline_plainInt(JNIEnv*, jclass, jlong) { return 42; }

JNIEXPORT void JNICALL Java_com_sefton_bridgetest_Baseline_plainInOutString(JNIEnv*, jclass, jlong, jobjectArray,
                                                                             jstring) {}

JNIEXPORT jlong JNICALL Java_com_sefton_bridgetest_Baseline_plainHandle(JNIEnv*, jclass, jlong) { return 1; }

// self found in the handle table and held for the call (calls into one object
// come one at a time).
JNIEXPORT jint JNICALL Java_com_sefton_bridgetest_Baseline_floorInt(JNIEnv*, jclass, jlong self) {
    try {
        const jeltan::HandleTable::Pinned target = table().enterDispatchable(self, com::kIidDispatch);
        return 42;
    } catch (...) {
        return 0;
    }
}

// self held for the call, element 0 and the suffix read, and element 0 written
// back only when the text changes (with "" it does not, as with the member).
JNIEXPORT void JNICALL Java_com_sefton_bridgetest_Baseline_floorInOutString(JNIEnv* env, jclass, jlong self,
                                                                             jobjectArray value, jstring suffix) {
    jeltan::HandleTable::Pinned target;
    try {
        target = table().enterDispatchable(self, com::kIidDispatch);
    } catch (...) {
        return;
    }
    std::array<jchar, 64> text{};
    std::array<jchar, 64> added{};
    const auto element = static_cast<jstring>(env->GetObjectArrayElement(value, 0));
    const jsize length = readText(env, element, text);
    const jsize addedLength = readText(env, suffix, added);
    if (addedLength == 0 || length + addedLength > jsize(text.size()))
        return;
    std::copy_n(added.begin(), addedLength, text.begin() + length);
    const jstring result = env->NewString(text.data(), length + addedLength);
    env->SetObjectArrayElement(value, 0, result);
    env->DeleteLocalRef(result);
}

// self found in the handle table and held for the call, and one more Java
// reference counted on the result's handle (self's own, here).
JNIEXPORT jlong JNICALL Java_com_sefton_bridgetest_Baseline_floorHandle(JNIEnv*, jclass, jlong self) {
    try {
        static const com::Ptr<com::Dispatchable> result = table().findDispatchable(self);
        const jeltan::HandleTable::Pinned target = table().enterDispatchable(self, com::kIidDispatch);
        return table().addDispatchable(result);
    } catch (...) {
        return 0;
    }
}

// Calls the member of shape 0 (Name get), 1 (Key get), 2 (Append with an in-out
// string) or 3 (Child get) count times, by the id found once, as the natives do,
// and uses each result as a C++ caller would, in the cheapest way Variant offers
// (the text in place, the number, the object taken out). Append's text is a
// text of the caller's, as a native's is (a literal's copies would cost the
// member nothing).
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
    const QString text = QString::fromLatin1("x");
    int64_t used = 0;
    for (jint i = 0; i < count; ++i) {
        switch (shape) {
        case 0:
            if (const QString* const name = target->invoke(id, kind, {}).stringIfText())
                used += name->size();
            break;
        case 1:
            used += target->invoke(id, kind, {}).toLong();
            break;
        case 2: {
            std::array<com::Variant, 2> args{com::Variant(text), com::Variant(QStringLiteral(""))};
            target->invoke(id, kind, args);
            used += args[0].stringIfText() ? 1 : 0;
            break;
        }
        default:
            used += target->invoke(id, kind, {}).toObject() ? 1 : 0;
        }
    }
    g_used = used;
}

}  // extern "C"
