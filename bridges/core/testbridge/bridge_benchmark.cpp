// Four native shapes called from Java (a String getter, an int getter, an
// in-out String setter, a handle result): the bridged native against the
// member late-bound from C++ and a plain JNI native of the same signature
// (com.sefton.bridgetest.BridgeBenchmark's loops, in a JVM of this process);
// the shapes but the String getter also against their floor.
#include "testing/testenvironment.h"
#include "jeltan/testing/javamachine.h"
#include "jeltan/testing/overheadbenchmark.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kCalls = 100'000;

struct Loops {
    jeltan::testing::JavaMachine& java;
    jclass type;
    jmethodID bridged;
    jmethodID lateBound;
    jmethodID plain;
    jmethodID floor;
};

Loops& loops() {
    static Loops loops = [] {
        auto& java = jeltan::testing::JavaMachine::start(QStringLiteral(VL_BENCHMARK_CLASS_PATH),
                                                         QStringLiteral(VL_JELTAN_LIBRARY_FOLDER));
        const jclass type = java.findClass("com/sefton/bridgetest/BridgeBenchmark");
        java.callVoid(type, java.staticMethod(type, "setUp", "()V"));
        return Loops{java, type, java.staticMethod(type, "bridged", "(II)V"),
                     java.staticMethod(type, "lateBound", "(II)V"), java.staticMethod(type, "plain", "(II)V"),
                     java.staticMethod(type, "floor", "(II)V")};
    }();
    return loops;
}

void Shape(benchmark::State& state, jint shape) {
    Loops& l = loops();
    const auto round = [&](jmethodID loop) {
        return [&l, &shape, loop] {
            l.java.callVoid(l.type, loop, {jeltan::testing::intValue(shape), jeltan::testing::intValue(kCalls)});
        };
    };
    const bool floor = shape >= 1;
    // Compiled by the JIT, and the JVM's allocation sized to the strings
    // made, before the timed rounds; each loop as often.
    for (int i = 0; i < 20; ++i) {
        for (const jmethodID loop : {l.bridged, l.lateBound, l.plain})
            round(loop)();
        if (floor)
            round(l.floor)();
    }
    if (floor)
        jeltan::testing::compareOverhead(state, kCalls, round(l.bridged), round(l.lateBound), round(l.plain),
                                         round(l.floor));
    else
        jeltan::testing::compareOverhead(state, kCalls, round(l.bridged), round(l.lateBound), round(l.plain));
}
BENCHMARK_CAPTURE(Shape, string_getter, 0)->Iterations(31);
BENCHMARK_CAPTURE(Shape, int_getter, 1)->Iterations(31);
BENCHMARK_CAPTURE(Shape, inout_string_setter, 2)->Iterations(31);
BENCHMARK_CAPTURE(Shape, handle_result, 3)->Iterations(31);

}  // namespace

int main(int argc, char** argv) {
    testing_env::prepare();
    return jeltan::testing::runJavaBenchmarks(argc, argv, QStringLiteral(VL_BENCHMARK_COMPONENTS), [] {
        Loops& l = loops();
        l.java.callVoid(l.type, l.java.staticMethod(l.type, "tearDown", "()V"));
    });
}
