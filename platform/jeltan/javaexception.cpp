/*
 * Turns an HRESULT with its texts into a pending Java exception; the caller must still return to
 * Java for it to be thrown there.
 */
#include "jeltan/javaexception.h"

#include "jeltan/javaclasses_p.h"
#include "jeltan/javatext.h"

namespace jeltan {

void throwComException(JNIEnv* env, com::Hresult hr, const QString& source, const QString& description) {
    const JavaClasses* c = javaClasses();
    if (!c) {
        const jclass fallback = env->FindClass("java/lang/IllegalStateException");
        if (fallback)
            env->ThrowNew(fallback, "The Jeltan run time is not loaded");
        return;
    }
    const jobject exception = env->NewObject(c->comException, c->comExceptionNew, jint(hr), toJava(env, source),
                                             toJava(env, description));
    // When NewObject fails it has already left an exception of its own pending.
    if (exception)
        env->Throw(static_cast<jthrowable>(exception));
}

}  // namespace jeltan
