/*
 * Runs one JVM inside the benchmark process and turns Java exceptions into C++ ones. The first
 * start() creates the JVM and keeps the JNIEnv of the calling thread, which JNI allows on that
 * thread alone. Class lookups and static calls go through this pointer, then let raisePending()
 * check whether Java threw. runJavaBenchmarks() registers the components first and then runs the
 * benchmarks on a second thread.
 */
#include "jeltan/testing/javamachine.h"

#include "jeltan/javatext.h"

#include "testing/regsvr.h"
#include "testing/testenvironment.h"

#include <QByteArray>
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>
#include <thread>
#include <vector>

namespace jeltan::testing {

// The static is built once, so later calls' arguments have no effect. If the constructor throws,
// the next call runs it again.
JavaMachine& JavaMachine::start(const QString& classPath, const QString& libraryFolder) {
    static JavaMachine machine(classPath, libraryFolder);
    return machine;
}

JavaMachine::JavaMachine(const QString& classPath, const QString& libraryFolder) {
    QByteArray classPathOption = "-Djava.class.path=" + classPath.toLocal8Bit();
    QByteArray libraryOption = "-Djava.library.path=" + libraryFolder.toLocal8Bit();
    // No JVM handlers for the interrupt and quit signals: Ctrl-C ends the program as usual.
    QByteArray reduced = "-Xrs";
    // Methods compiled before they run on (not in the background), so that a
    // benchmark's warm-up rounds leave its loops compiled whatever the load.
    QByteArray compiledFirst = "-Xbatch";
    // The options point into the byte arrays above, which must live until JNI_CreateJavaVM
    // returns.
    std::vector<JavaVMOption> options{{classPathOption.data(), nullptr},
                                      {libraryOption.data(), nullptr},
                                      {reduced.data(), nullptr},
                                      {compiledFirst.data(), nullptr}};
    JavaVMInitArgs arguments{};
    arguments.version = JNI_VERSION_10;
    arguments.nOptions = jint(options.size());
    arguments.options = options.data();
    // An option the JVM does not recognize makes the start fail instead of being skipped.
    arguments.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&vm, &env, &arguments) != JNI_OK)
        throw std::runtime_error("The JVM did not start");
    m_env = static_cast<JNIEnv*>(env);
}

void JavaMachine::raisePending() const {
    const jthrowable thrown = m_env->ExceptionOccurred();
    if (!thrown)
        return;
    // Cleared first, because FindClass and the calls below may not run with an exception pending.
    m_env->ExceptionClear();
    const jclass throwable = m_env->FindClass("java/lang/Throwable");
    const jmethodID toString = m_env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
    const auto text = static_cast<jstring>(m_env->CallObjectMethod(thrown, toString));
    // toString() may throw too; a fixed text then replaces its answer, and the second clear leaves
    // the thread ready for more JNI calls.
    const QString message = m_env->ExceptionCheck() ? QStringLiteral("A Java exception") : fromJava(m_env, text);
    m_env->ExceptionClear();
    throw std::runtime_error(message.toStdString());
}

jclass JavaMachine::findClass(const char* name) const {
    const jclass local = m_env->FindClass(name);
    raisePending();
    // A local reference ends with its frame or thread; the global one stays valid until deleted.
    const auto global = static_cast<jclass>(m_env->NewGlobalRef(local));
    m_env->DeleteLocalRef(local);
    return global;
}

jmethodID JavaMachine::staticMethod(jclass type, const char* name, const char* signature) const {
    const jmethodID method = m_env->GetStaticMethodID(type, name, signature);
    raisePending();
    return method;
}

// The arguments go over as a bare array without a count, so their number and types must match the
// signature.
void JavaMachine::callVoid(jclass type, jmethodID method, std::initializer_list<jvalue> arguments) const {
    m_env->CallStaticVoidMethodA(type, method, arguments.begin());
    raisePending();
}

jint JavaMachine::callInt(jclass type, jmethodID method, std::initializer_list<jvalue> arguments) const {
    const jint result = m_env->CallStaticIntMethodA(type, method, arguments.begin());
    raisePending();
    return result;
}

int runJavaBenchmarks(int argc, char** argv, const QString& components, const std::function<void()>& after) {
    testing_env::prepare();
    QCoreApplication application(argc, argv);
    // "a.so:b.so" registers a.so, then b.so; the first failure ends the program with 1 before a
    // benchmark runs.
    for (const QString& component : components.split(u':', Qt::SkipEmptyParts)) {
        if (testing_env::regsvr({component}) != 0) {
            std::fprintf(stderr, "Not registered: %s\n", qPrintable(component));
            return 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    std::thread([&] {
        benchmark::RunSpecifiedBenchmarks();
        after();
    }).join();
    benchmark::Shutdown();
    return 0;
}

}  // namespace jeltan::testing
