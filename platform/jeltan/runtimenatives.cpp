// The natives of com.sefton.jeltan.Jeltan.

#include "jeltan/handletable.h"
#include "jeltan/javaclasses_p.h"
#include "jeltan/javaexception.h"
#include "jeltan/javahelper.h"
#include "jeltan/javatext.h"
#include "jeltan/runtime.h"

#include "com/activation.h"
#include "com/enumerator.h"
#include "com/error.h"

#include <vector>

namespace {

// Names the error source when an error brings none, and begins the source of the other failures,
// as in Jeltan.next.
const QString kSource = QStringLiteral("Jeltan");

// Runs body and turns what it raises into a pending Java exception.
template <class Result, class Body>
Result guarded(JNIEnv* env, const char* native, Body&& body) noexcept {
    // No C++ exception may leave a native: this function is noexcept, so one that escaped would
    // end the process. The last handler takes whatever the two typed ones do not.
    try {
        return body();
    } catch (const com::Error& error) {
        jeltan::throwComException(env, error.hresult(), error.source().isEmpty() ? kSource : error.source(),
                                  error.description());
    } catch (const jeltan::HandleError& error) {
        jeltan::throwComException(env, com::E_HANDLE, kSource + u'.' + QLatin1StringView(native),
                                  QString::fromLatin1(error.what()));
    } catch (...) {
        jeltan::throwComException(env, com::DISP_E_EXCEPTION, kSource + u'.' + QLatin1StringView(native),
                                  com::Error(com::DISP_E_EXCEPTION).description());
    }
    // Reached only with an error reported to Java; the caller there sees the exception and not
    // this null or zero.
    return Result{};
}

// The enumerator of a handle, held for the call: calls of other threads into it wait.
struct HeldEnumerator {
    // The members are initialised in the order of their declaration, and each one uses the one
    // before it: held pins the object, queried asks it for the enumerator interface, and
    // enumerator is a plain pointer that stays valid as long as queried does. They are destroyed
    // in reverse, so the pin goes last.
    explicit HeldEnumerator(jlong handle)
        : held(jeltan::HandleTable::instance().enter(handle)),
          queried(com::query(com::Ptr<com::Unknown>(held.object()), com::EnumVariant::kIid)),
          enumerator(dynamic_cast<com::EnumVariant*>(queried.get())) {
        // Covers an object without the interface as well as one whose interface is not an
        // EnumVariant of this program.
        if (!enumerator)
            throw jeltan::HandleError(jeltan::HandleFault::WrongInterface);
    }
    com::EnumVariant* operator->() const noexcept { return enumerator; }

    jeltan::HandleTable::Pinned held;
    com::Ptr<com::Unknown> queried;
    com::EnumVariant* enumerator;
};

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_10) != JNI_OK)
        return JNI_ERR;
    // With JNI_ERR the JVM refuses the library, so the natives below run only once the class table
    // is filled.
    return jeltan::loadJavaClasses(env) ? JNI_VERSION_10 : JNI_ERR;
}

JNIEXPORT void JNICALL Java_com_sefton_jeltan_Jeltan_setVersion(JNIEnv*, jclass, jint major, jint minor) {
    jeltan::setRuntimeVersion({major, minor});
}

JNIEXPORT jstring JNICALL Java_com_sefton_jeltan_Jeltan_initializeBridge(JNIEnv* env, jclass, jstring progId,
                                                                         jstring jarStamp) {
    return guarded<jstring>(env, "initializeBridge", [&] {
        return jeltan::toJava(env, jeltan::initializeBridge(jeltan::fromJava(env, progId), jeltan::fromJava(env, jarStamp)));
    });
}

JNIEXPORT jlong JNICALL Java_com_sefton_jeltan_Jeltan_createObject(JNIEnv* env, jclass, jstring progId) {
    return guarded<jlong>(env, "createObject", [&] {
        const com::Ptr<com::Dispatchable> object = com::createObject(jeltan::fromJava(env, progId));
        return jlong(jeltan::HandleTable::instance().addDispatchable(object));
    });
}

JNIEXPORT void JNICALL Java_com_sefton_jeltan_Jeltan_release(JNIEnv* env, jclass, jlong handle) {
    // guarded needs a result type it can build, so a native that returns nothing uses int and
    // drops it.
    guarded<int>(env, "release", [&] {
        // Handle 0 and a handle the table does not release are reported as different faults.
        if (handle == 0)
            throw jeltan::HandleError(jeltan::HandleFault::Null);
        if (!jeltan::HandleTable::instance().release(handle))
            throw jeltan::HandleError(jeltan::HandleFault::Unknown);
        return 0;
    });
}

JNIEXPORT jint JNICALL Java_com_sefton_jeltan_Jeltan_handleCount(JNIEnv*, jclass) {
    return jint(jeltan::HandleTable::instance().size());
}

JNIEXPORT jint JNICALL Java_com_sefton_jeltan_Jeltan_initializedCount(JNIEnv*, jclass) {
    return jeltan::JavaHelper::instance().initializedCount();
}

JNIEXPORT jobjectArray JNICALL Java_com_sefton_jeltan_Jeltan_next(JNIEnv* env, jclass, jlong handle, jint count) {
    return guarded<jobjectArray>(env, "next", [&] {
        // Tested before the handle, so a negative count is reported even when the handle is bad
        // too.
        if (count < 0)
            throw com::Error(com::E_INVALIDARG, kSource, QStringLiteral("The count is negative"));
        std::vector<com::Variant> values;
        // The temporary lives until the end of this statement. The enumerator is thus free for
        // other threads before the values are turned into Java objects, which can add handles to
        // the table.
        HeldEnumerator(handle)->next(count, values);
        // The length is the number of values received, not the count asked for.
        const jobjectArray result = env->NewObjectArray(jsize(values.size()), jeltan::javaClasses()->object, nullptr);
        for (size_t i = 0; i < values.size(); ++i) {
            const jobject element = jeltan::JavaHelper::instance().toJavaObject(env, values[i]);
            env->SetObjectArrayElement(result, jsize(i), element);
            // Keeps a large count from filling the table of local references.
            env->DeleteLocalRef(element);
        }
        return result;
    });
}

JNIEXPORT void JNICALL Java_com_sefton_jeltan_Jeltan_reset(JNIEnv* env, jclass, jlong handle) {
    guarded<int>(env, "reset", [&] {
        // Held for this one call only, so another thread may use the enumerator between a reset
        // and the following next.
        HeldEnumerator(handle)->reset();
        return 0;
    });
}

}  // extern "C"
