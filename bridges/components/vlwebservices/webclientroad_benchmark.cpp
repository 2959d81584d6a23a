// The web client's calls from Java against the same calls of a C++ client of the host: the whole
// trace stream of the sample's saved trace tree, grown to 10 MB (getViewData through VlIPOSBridge),
// and a ping through VlProxyBridge. The JVM runs in this process (JNI_CreateJavaVM) and each
// round is one call of a static method of RoadBenchmark.java, so both sides are timed by the
// same clock around the same host work; each side has a host and an open project of its own.

#include "roadclient.h"

#include "com/dispatch.h"
#include "com/error.h"

#include "testing/ratiobenchmark.h"
#include "testing/testenvironment.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <jni.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using vl::benchmarking::Timing;

constexpr qsizetype kStreamBytes = 10'000'000;
constexpr int kPings = 1000;

[[noreturn]] void fail(const QString& why) {
    std::fprintf(stderr, "webclientroad_benchmark: %s\n", qPrintable(why));
    std::exit(1);
}

// The JVM and the static methods of the Java side.
class JavaRoad {
public:
    JavaRoad() {
        std::string classPath = "-Djava.class.path=" + std::string(VL_ROAD_CLASS_PATH);
        std::string libraryPath = "-Djava.library.path=" + std::string(VL_LIBRARY_DIR);
        JavaVMOption options[] = {{classPath.data(), nullptr}, {libraryPath.data(), nullptr}};
        JavaVMInitArgs args{JNI_VERSION_10, 2, options, JNI_FALSE};
        if (JNI_CreateJavaVM(&m_vm, reinterpret_cast<void**>(&m_env), &args) != JNI_OK)
            fail(QStringLiteral("the JVM did not start"));
        m_class = m_env->FindClass("com/sefton/dunmore/webservices/RoadBenchmark");
        check();
        m_open = method("open", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
        m_traceStream = method("traceStream", "()I");
        m_pings = method("pings", "(I)V");
        m_close = method("close", "()V");
    }

    void open(const QString& projectFile, const QString& guid, const vlroad::SavedView& view) {
        m_env->CallStaticVoidMethod(m_class, m_open, text(projectFile), text(guid), text(view.properties), text(view.query));
        check();
    }
    int traceStream() {
        const jint length = m_env->CallStaticIntMethod(m_class, m_traceStream);
        check();
        return length;
    }
    void pings(int count) {
        m_env->CallStaticVoidMethod(m_class, m_pings, jint(count));
        check();
    }
    void close() {
        m_env->CallStaticVoidMethod(m_class, m_close);
        check();
    }

private:
    jmethodID method(const char* name, const char* signature) {
        const jmethodID id = m_env->GetStaticMethodID(m_class, name, signature);
        check();
        return id;
    }
    jstring text(const QString& value) {
        return m_env->NewString(reinterpret_cast<const jchar*>(value.utf16()), jsize(value.size()));
    }
    void check() {
        if (m_env->ExceptionCheck()) {
            m_env->ExceptionDescribe();
            fail(QStringLiteral("the Java side failed"));
        }
    }

    JavaVM* m_vm = nullptr;
    JNIEnv* m_env = nullptr;
    jclass m_class = nullptr;
    jmethodID m_open = nullptr;
    jmethodID m_traceStream = nullptr;
    jmethodID m_pings = nullptr;
    jmethodID m_close = nullptr;
};

struct Road {
    QTemporaryDir folder;
    std::unique_ptr<vlroad::RoadClient> cpp;
    vlroad::SavedView view;
    com::Variant keys;
    JavaRoad java;
};

std::unique_ptr<Road> road;

void run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        fail(program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError()));
}

void registerComponents() {
    for (const QString& library : QStringLiteral(VL_ROAD_COMPONENTS).split(u','))
        run(QStringLiteral(VL_REGSVR_PATH), {library});
    run(QStringLiteral(VL_PROXY_PATH), {QStringLiteral("-RegServer")});
}

// The sample with a ladder of traces on the view's keys, grown until the whole stream has 10 MB.
void prepareRoad() {
    road = std::make_unique<Road>();
    run(QStringLiteral(VL_SAMPLE_PROGRAM), {road->folder.path(), QStringLiteral("--replace")});
    const QString projectFile = road->folder.filePath(QStringLiteral("Sample.vls"));
    road->cpp = std::make_unique<vlroad::RoadClient>();
    vlroad::RoadClient& cpp = *road->cpp;
    cpp.openProject(projectFile);
    road->view = cpp.savedView(QStringLiteral("Trace tree"));
    road->keys = cpp.viewKeys(road->view);
    com::Variant whole(int32_t(INT32_MAX));
    com::callMethod(cpp.viewDataObject(), "setTraceTreeThreshold", com::Variant::byRef(whole));
    int ladder = 2;
    qsizetype bytes = 0;
    while ((bytes = cpp.viewData(road->keys, road->view).toUtf8().size()) < kStreamBytes)
        cpp.addLadder(road->keys, ++ladder);
    road->java.open(projectFile, cpp.projectGuid(), road->view);
    const qsizetype length = cpp.viewData(road->keys, road->view).size();
    if (road->java.traceStream() != length)
        fail(QStringLiteral("the two sides read streams of other lengths"));
    std::printf("trace stream: ladder of %d rungs, %lld bytes (UTF-8), %lld characters\n", ladder, static_cast<long long>(bytes),
                static_cast<long long>(length));
}

void TraceStream(benchmark::State& state) {
    vl::benchmarking::compareWithBaseline(
        state, 1, [] { benchmark::DoNotOptimize(road->java.traceStream()); },
        [] { benchmark::DoNotOptimize(road->cpp->viewData(road->keys, road->view)); }, Timing::Wall);
}
BENCHMARK(TraceStream)->Iterations(11)->Unit(benchmark::kMillisecond);

void Ping(benchmark::State& state) {
    vl::benchmarking::compareWithBaseline(
        state, kPings, [] { road->java.pings(kPings); },
        [] {
            for (int i = 0; i < kPings; ++i)
                com::callMethod(road->cpp->connector(), "ping");
        },
        Timing::Wall);
}
BENCHMARK(Ping)->Iterations(31);

}  // namespace

int main(int argc, char** argv) {
    testing_env::prepare();  // a registry and runtime folder of this run only
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        registerComponents();
        prepareRoad();
    } catch (const com::Error& e) {
        fail(e.description());
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    road->java.close();
    com::callMethod(road->cpp->connector(), "setKeepAliveInterval", int32_t(1));
    road.reset();
    return 0;
}
