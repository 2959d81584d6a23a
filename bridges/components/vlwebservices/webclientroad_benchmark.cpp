// The web client's calls from Java against the same calls of a C++ client of the host: the whole
// trace stream of the sample's saved trace tree, grown to 10 MB (getViewData through VlIPOSBridge),
// and a ping through VlProxyBridge. The JVM runs in this process (jeltan::testing::JavaMachine)
// and each round is one call of a static method of RoadBenchmark.java, so both sides are timed by
// the same clock around the same host work; each side has a host and an open project of its own.

#include "roadclient.h"

#include "com/dispatch.h"
#include "com/error.h"

#include "jeltan/testing/javamachine.h"
#include "testing/ratiobenchmark.h"

#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

using jeltan::testing::JavaMachine;
using vl::benchmarking::Timing;

constexpr qsizetype kStreamBytes = 10'000'000;
constexpr int kPings = 1000;

void run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(qPrintable(program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError())));
}

// The host registered (a local server, not a library), then the JVM started.
JavaMachine& startJavaBesideTheHost() {
    run(QStringLiteral(VL_PROXY_PATH), {QStringLiteral("-RegServer")});
    return JavaMachine::start(QStringLiteral(VL_BENCHMARK_CLASS_PATH), QStringLiteral(VL_JELTAN_LIBRARY_FOLDER));
}

// Both sides of the road, made on first use on the benchmarks' thread (the JVM's too).
class Road {
public:
    Road() : m_java(startJavaBesideTheHost()) {
        run(QStringLiteral(VL_SAMPLE_PROGRAM), {m_folder.path(), QStringLiteral("--replace")});
        const QString projectFile = m_folder.filePath(QStringLiteral("Sample.vls"));
        m_cpp.openProject(projectFile);
        m_view = m_cpp.savedView(QStringLiteral("Trace tree"));
        m_keys = m_cpp.viewKeys(m_view);
        com::Variant whole(int32_t(INT32_MAX));
        com::callMethod(m_cpp.viewDataObject(), "setTraceTreeThreshold", com::Variant::byRef(whole));
        // The ladder grows until the whole stream has 10 MB.
        int ladder = 2;
        qsizetype bytes = 0;
        while ((bytes = traceStream().toUtf8().size()) < kStreamBytes)
            m_cpp.addLadder(m_keys, ++ladder);

        m_type = m_java.findClass("com/sefton/dunmore/webservices/RoadBenchmark");
        m_javaTraceStream = m_java.staticMethod(m_type, "traceStream", "()I");
        m_javaPings = m_java.staticMethod(m_type, "pings", "(I)V");
        m_java.callVoid(m_type, m_java.staticMethod(m_type, "open", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                        {text(projectFile), text(m_cpp.projectGuid()), text(m_view.properties), text(m_view.query)});
        const qsizetype length = traceStream().size();
        if (javaTraceStream() != length)
            throw std::runtime_error("the two sides read streams of other lengths");
        std::printf("trace stream: ladder of %d rungs, %lld bytes (UTF-8), %lld characters\n", ladder, static_cast<long long>(bytes),
                    static_cast<long long>(length));
    }

    QString traceStream() const { return m_cpp.viewData(m_keys, m_view); }
    void pings() const {
        for (int i = 0; i < kPings; ++i)
            com::callMethod(m_cpp.connector(), "ping");
    }
    jint javaTraceStream() const { return m_java.callInt(m_type, m_javaTraceStream); }
    void javaPings() const { m_java.callVoid(m_type, m_javaPings, {jeltan::testing::intValue(kPings)}); }

    void close() {
        m_java.callVoid(m_type, m_java.staticMethod(m_type, "close", "()V"));
        com::callMethod(m_cpp.connector(), "setKeepAliveInterval", int32_t(1));
    }

private:
    jvalue text(const QString& value) const {
        return jeltan::testing::objectValue(m_java.env()->NewString(reinterpret_cast<const jchar*>(value.utf16()), jsize(value.size())));
    }

    JavaMachine& m_java;
    QTemporaryDir m_folder;
    vlroad::RoadClient m_cpp;
    vlroad::SavedView m_view;
    com::Variant m_keys;
    jclass m_type = nullptr;
    jmethodID m_javaTraceStream = nullptr;
    jmethodID m_javaPings = nullptr;
};

std::unique_ptr<Road> g_road;

Road& road() {
    if (!g_road)
        g_road = std::make_unique<Road>();
    return *g_road;
}

void TraceStream(benchmark::State& state) {
    Road& r = road();
    vl::benchmarking::compareWithBaseline(
        state, 1, [&] { benchmark::DoNotOptimize(r.javaTraceStream()); }, [&] { benchmark::DoNotOptimize(r.traceStream()); },
        Timing::Wall);
}
BENCHMARK(TraceStream)->Iterations(11)->Unit(benchmark::kMillisecond);

void Ping(benchmark::State& state) {
    Road& r = road();
    vl::benchmarking::compareWithBaseline(state, kPings, [&] { r.javaPings(); }, [&] { r.pings(); }, Timing::Wall);
}
BENCHMARK(Ping)->Iterations(31);

}  // namespace

int main(int argc, char** argv) {
    return jeltan::testing::runJavaBenchmarks(argc, argv, QStringLiteral(VL_BENCHMARK_COMPONENTS), [] {
        if (g_road) {
            g_road->close();
            g_road.reset();
        }
    });
}
