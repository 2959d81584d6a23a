#pragma once

// A JVM started inside this process, for the benchmarks that time a Java
// loop against the same work done in C++ in one run (the JVM's natives and
// the C++ side then share the process: its handle table, its model, its
// statement observer). One JVM per process, used from the thread that
// started it.

#include <QString>

#include <jni.h>

#include <functional>
#include <initializer_list>

namespace jeltan::testing {

class JavaMachine {
public:
    // Starts the JVM on the first call, with the class path (jars joined by
    // ':') and the folder of the run time's library; later calls answer it.
    static JavaMachine& start(const QString& classPath, const QString& libraryFolder);

    JNIEnv* env() const { return m_env; }
    // A class by its binary name ("com/sefton/x/Y"), kept for the process.
    jclass findClass(const char* name) const;
    jmethodID staticMethod(jclass type, const char* name, const char* signature) const;
    // Calls a static method; a Java exception becomes std::runtime_error with
    // its text.
    void callVoid(jclass type, jmethodID method, std::initializer_list<jvalue> arguments = {}) const;
    jint callInt(jclass type, jmethodID method, std::initializer_list<jvalue> arguments = {}) const;

private:
    JavaMachine(const QString& classPath, const QString& libraryFolder);
    void raisePending() const;

    JNIEnv* m_env = nullptr;
};

// The main of such a benchmark program: a test environment of its own
// (testing_env::prepare) with the component libraries registered (paths
// joined by ':'), then the benchmarks and after on a thread of their own:
// started from the process's first thread the JVM runs JNI calls markedly
// slower (its own launcher starts it on a new thread too).
int runJavaBenchmarks(int argc, char** argv, const QString& components, const std::function<void()>& after);

// Argument values for the calls.
inline jvalue intValue(jint value) {
    jvalue v;
    v.i = value;
    return v;
}
inline jvalue objectValue(jobject value) {
    jvalue v;
    v.l = value;
    return v;
}

}  // namespace jeltan::testing
