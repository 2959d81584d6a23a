// Every requirement of a project of about 10,000 walked from Java (key, name,
// text, traces and their count) through VeltraBridge's natives, against the
// same walk late-bound from C++ and against plain JNI natives of the same
// signatures (com.sefton.veltra.ylx.WalkBenchmark, in a JVM of this process),
// with the SQL statements each walk runs. SQLite, the sample at scale 34.
// The floor is the plain walk making Java strings of the walk's own names and
// texts, reading the boxed index and holding self for each call (calls into
// one object come one at a time): what any bridge must do beside the calls.
#include "testing/testenvironment.h"
#include "jeltan/testing/javamachine.h"
#include "jeltan/handletable.h"
#include "jeltan/javatext.h"
#include "jeltan/testing/overheadbenchmark.h"

#include "repository/database/database.h"
#include "repository/model/testing/samplemodel.h"

#include "com/activation.h"
#include "com/dispatchable.h"

#include <benchmark/benchmark.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace {

using jeltan::testing::intValue;
using jeltan::testing::JavaMachine;

constexpr int kCallsPerRequirement = 8;  // WalkBenchmark.CALLS_PER_REQUIREMENT

repository::testing::SampleModel& largeSample() {
    static repository::testing::SampleModel sample(repository::Engine::SQLite, 34);
    return sample;
}

// The walk's names and texts in the order it reads them; while on (the
// floor), the plain strings are these, else a constant, and every native
// holds self for its call (the handles it answers are self's own, so that
// self is always a live handle).
struct FloorTexts {
    std::vector<QString> texts;
    size_t next = 0;
    bool on = false;
    jclass integer = nullptr;
    jfieldID intValue = nullptr;
};
FloorTexts g_floorTexts;

// Holds self for a call of the floor, as a native holds it.
jeltan::HandleTable::Pinned held(jlong self) {
    if (!g_floorTexts.on)
        return {};
    return jeltan::HandleTable::instance().enterDispatchable(self, com::kIidDispatch);
}

// The plain natives of WalkBaseline: the walk's signatures, constants back.
jlong JNICALL plainHandle(JNIEnv*, jclass, jlong self) {
    const jeltan::HandleTable::Pinned call = held(self);
    return g_floorTexts.on ? self : 1;
}
jlong JNICALL plainGetItem(JNIEnv* env, jclass, jlong self, jobject index, jint) {
    const jeltan::HandleTable::Pinned call = held(self);
    if (!g_floorTexts.on)
        return 1;
    // The index read as a bridge must: its type checked, then its value.
    if (!env->IsInstanceOf(index, g_floorTexts.integer))
        return 0;
    return env->GetIntField(index, g_floorTexts.intValue) > 0 ? self : 0;
}
jint JNICALL plainInt(JNIEnv*, jclass, jlong self) {
    const jeltan::HandleTable::Pinned call = held(self);
    return 42;
}
jstring JNICALL plainString(JNIEnv* env, jclass, jlong self) {
    const jeltan::HandleTable::Pinned call = held(self);
    if (g_floorTexts.on && !g_floorTexts.texts.empty())
        return jeltan::toJava(env, g_floorTexts.texts[g_floorTexts.next++ % g_floorTexts.texts.size()]);
    static const jchar kName[] = {u'n', u'a', u'm', u'e'};
    return env->NewString(kName, 4);
}
void JNICALL plainRelease(JNIEnv*, jclass, jlong) {}

void registerPlainNatives(JavaMachine& java) {
    g_floorTexts.integer = static_cast<jclass>(java.env()->NewGlobalRef(java.findClass("java/lang/Integer")));
    g_floorTexts.intValue = java.env()->GetFieldID(g_floorTexts.integer, "value", "I");
    const jclass baseline = java.findClass("com/sefton/veltra/ylx/WalkBaseline");
    const std::array<JNINativeMethod, 7> natives{{
        {const_cast<char*>("getItem"), const_cast<char*>("(JLjava/lang/Object;I)J"), reinterpret_cast<void*>(plainGetItem)},
        {const_cast<char*>("getKey"), const_cast<char*>("(J)I"), reinterpret_cast<void*>(plainInt)},
        {const_cast<char*>("getName"), const_cast<char*>("(J)Ljava/lang/String;"), reinterpret_cast<void*>(plainString)},
        {const_cast<char*>("getText"), const_cast<char*>("(J)Ljava/lang/String;"), reinterpret_cast<void*>(plainString)},
        {const_cast<char*>("getTracesTo"), const_cast<char*>("(J)J"), reinterpret_cast<void*>(plainHandle)},
        {const_cast<char*>("getCount"), const_cast<char*>("(J)I"), reinterpret_cast<void*>(plainInt)},
        {const_cast<char*>("release"), const_cast<char*>("(J)V"), reinterpret_cast<void*>(plainRelease)},
    }};
    if (java.env()->RegisterNatives(baseline, natives.data(), jint(natives.size())) != JNI_OK)
        throw std::runtime_error("WalkBaseline's natives were not registered");
}

// The walk late-bound from C++: the same members by the ids found once for
// each class, as the bridge's natives call them.
class LateBoundWalk {
public:
    explicit LateBoundWalk(const QString& path) : m_application(com::createObject(u"Veltra40.Application")) {
        std::array<com::Variant, 6> open{com::Variant(path), com::Variant(1), com::Variant(QStringLiteral("admin")),
                                         com::Variant(QStringLiteral("")), com::Variant(0), com::Variant(2)};
        m_project = m_application->invoke(u"OpenProject", com::InvokeKind::Method, open).toObject();
    }
    ~LateBoundWalk() { m_project->invoke(u"CloseProject", com::InvokeKind::Method, {}); }

    int64_t sink = 0;

    // Reads the project's requirements with their traces (replacing those read before).
    void load() {
        std::array<com::Variant, 6> criteria{com::Variant(QStringLiteral("")), com::Variant(3), com::Variant(24),
                                             com::Variant(0), com::Variant(0), com::Variant(0)};
        m_list = m_project->invoke(u"GetRequirements", com::InvokeKind::Method, criteria).toObject();
    }

    // Walks the requirements load read; with texts, keeps their names and texts in order.
    int walk(std::vector<QString>* texts = nullptr) {
        com::Dispatchable& list = *m_list;
        const int32_t count = list.invoke(com::MemberName(u"Count"), com::InvokeKind::PropertyGet, {}).toLong();
        const com::DispId item = list.dispatchId(u"Item");
        for (int32_t i = 1; i <= count; ++i) {
            std::array<com::Variant, 2> at{com::Variant(i), com::Variant(3)};
            const com::Ptr<com::Dispatchable> requirement =
                list.invoke(item, com::InvokeKind::PropertyGet, at).toObject();
            if (!m_key)
                findIds(*requirement);
            sink += requirement->invoke(m_key, com::InvokeKind::PropertyGet, {}).toLong();
            const QString name = requirement->invoke(m_name, com::InvokeKind::PropertyGet, {}).toString();
            const QString text = requirement->invoke(m_text, com::InvokeKind::PropertyGet, {}).toString();
            sink += name.size() + text.size();
            if (texts)
                texts->insert(texts->end(), {name, text});
            const com::Ptr<com::Dispatchable> traces =
                requirement->invoke(m_tracesTo, com::InvokeKind::PropertyGet, {}).toObject();
            if (!m_count)
                m_count = traces->dispatchId(u"Count");
            sink += traces->invoke(m_count, com::InvokeKind::PropertyGet, {}).toLong();
        }
        return count;
    }

private:
    void findIds(com::Dispatchable& requirement) {
        m_key = requirement.dispatchId(u"Key");
        m_name = requirement.dispatchId(u"Name");
        m_text = requirement.dispatchId(u"Text");
        m_tracesTo = requirement.dispatchId(u"TracesTo");
    }

    com::Ptr<com::Dispatchable> m_application;
    com::Ptr<com::Dispatchable> m_project;
    com::Ptr<com::Dispatchable> m_list;
    com::DispId m_key = 0;
    com::DispId m_name = 0;
    com::DispId m_text = 0;
    com::DispId m_tracesTo = 0;
    com::DispId m_count = 0;
};

struct JavaWalk {
    JavaMachine& java;
    jclass type;
    jmethodID load;
    jmethodID walk;
    jmethodID plainWalk;
    jmethodID tearDown;
};

JavaWalk& javaWalk() {
    static JavaWalk walk = [] {
        JavaMachine& java =
            JavaMachine::start(QStringLiteral(VL_BENCHMARK_CLASS_PATH), QStringLiteral(VL_JELTAN_LIBRARY_FOLDER));
        registerPlainNatives(java);
        const jclass type = java.findClass("com/sefton/veltra/ylx/WalkBenchmark");
        const jstring path = java.env()->NewStringUTF(largeSample().mainPath().toUtf8().constData());
        java.callVoid(type, java.staticMethod(type, "setUp", "(Ljava/lang/String;)V"), {jeltan::testing::objectValue(path)});
        return JavaWalk{java, type, java.staticMethod(type, "load", "()I"), java.staticMethod(type, "walk", "()I"), java.staticMethod(type, "plainWalk", "(I)I"),
                        java.staticMethod(type, "tearDown", "()V")};
    }();
    return walk;
}

int callJava(const JavaWalk& walk, jmethodID method, std::initializer_list<jvalue> arguments = {}) {
    return walk.java.callInt(walk.type, method, arguments);
}

// The statements of a load and a walk, each side counted once the session
// has read its type catalogue (its first load reads it: four statements more);
// the timed rounds walk what was loaded.
void WalkRequirementsFromJava(benchmark::State& state) {
    JavaWalk& java = javaWalk();
    LateBoundWalk cpp(largeSample().mainPath());
    callJava(java, java.load);
    cpp.load();
    int statements = 0;
    repository::Database::setProcessStatementObserver([&](const QString&) { ++statements; });
    callJava(java, java.load);
    const int requirements = callJava(java, java.walk);
    const int javaStatements = statements;
    statements = 0;
    cpp.load();
    cpp.walk();
    const int cppStatements = statements;
    repository::Database::setProcessStatementObserver({});
    const auto bridged = [&] { callJava(java, java.walk); };
    const auto lateBound = [&] { cpp.walk(); };
    const auto plain = [&] { callJava(java, java.plainWalk, {intValue(requirements)}); };
    g_floorTexts.texts.clear();
    cpp.walk(&g_floorTexts.texts);
    const auto floor = [&] {
        g_floorTexts.on = true;
        g_floorTexts.next = 0;
        plain();
        g_floorTexts.on = false;
    };
    // Compiled by the JIT, and the JVM's allocation sized to the strings
    // made, before the timed rounds.
    for (int i = 0; i < 10; ++i) {
        bridged();
        lateBound();
        plain();
        floor();
    }
    jeltan::testing::compareOverhead(state, double(requirements) * kCallsPerRequirement + 1, bridged, lateBound, plain,
                                     floor);
    state.counters["requirements"] = requirements;
    state.counters["statements_java"] = javaStatements;
    state.counters["statements_cpp"] = cppStatements;
}
BENCHMARK(WalkRequirementsFromJava)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

int main(int argc, char** argv) {
    testing_env::prepare();
    return jeltan::testing::runJavaBenchmarks(argc, argv, QStringLiteral(VL_BENCHMARK_COMPONENTS), [] {
        JavaWalk& walk = javaWalk();
        walk.java.callVoid(walk.type, walk.tearDown);
    });
}
