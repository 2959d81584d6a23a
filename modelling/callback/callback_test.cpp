// The completion record: its cases as a table, its events to two sinks, its registration, and a
// desktop application in another process completing a request on it while the caller pumps.
#include "callback.h"

#include "repository/model/testing/samplemodel.h"

#include "com/activation.h"
#include "com/error.h"
#include "testing/processexit.h"
#include "testing/regsvr.h"
#include "ui/testing/harness.h"
#include "ui/userwindowdirectory.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>

namespace vlcallback {
namespace {

using namespace std::chrono_literals;

// A sink of __Callback that counts what it hears.
class CountingSink final : public com::AutomationObject<CountingSink> {
public:
    // Names in the order of arrival, so a test can check sequence and repetition as well as the
    // number of events.
    QStringList heard;
    void done() { heard << QStringLiteral("done"); }
    void projectOpened() { heard << QStringLiteral("projectOpened"); }
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<CountingSink>()
                                      .method("done", &CountingSink::done)
                                      .method("projectOpened", &CountingSink::projectOpened);
        return table;
    }
};

// An automation object without members. The tests need it for its identity alone: the object
// handed in must be the one handed back.
class Value final : public com::AutomationObject<Value> {
public:
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<Value>();
        return table;
    }
};

// Each case runs on a fresh Callback with two sinks, then compares the stored state and the events
// heard. The setters are called directly, while Advise and the getters go by name, so the dispatch
// table is tested along the way.
TEST(VlCallback, EachCaseStoresWhatItIsToldAndRaisesItsEvent) {
    const com::Ptr<Value> object = com::makeObject<Value>();
    const struct {
        const char* name;
        std::function<void(Callback&)> run;
        bool done;
        bool success;
        // True means that the shared Value object must come back. False does not mean empty:
        // "returned only" stores the number 7, and its value is not compared.
        bool holdsObject;
        const char* error;
        QStringList events;
    } cases[] = {
        {"fresh", [](Callback&) {}, false, false, false, "", {}},
        {"project opened", [](Callback& c) { c.setProjectOpened(true); }, true, false, false, "", {QStringLiteral("projectOpened")}},
        {"done twice", [](Callback& c) { c.setDone(true); c.setDone(true); }, true, false, false, "",
         {QStringLiteral("done"), QStringLiteral("done")}},
        {"returned then done",
         [&](Callback& c) {
             c.setReturnInformation(true, com::Variant(com::Ptr<com::Dispatchable>(object)), QString());
             c.setDone(true);
         },
         true, true, true, "", {QStringLiteral("done")}},
        {"error after a return",
         [&](Callback& c) {
             // The error overwrites the success flag and the text but leaves the object, so this
             // case expects success false and holdsObject true together.
             c.setReturnInformation(true, com::Variant(com::Ptr<com::Dispatchable>(object)), QString());
             c.setErrorInformation(QStringLiteral("The project is locked."));
         },
         true, false, true, "The project is locked.", {QStringLiteral("done")}},
        {"returned only", [](Callback& c) { c.setReturnInformation(true, com::Variant(int32_t{7}), QStringLiteral("x")); }, false, true,
         false, "x", {}},
        {"done then not done", [](Callback& c) { c.setDone(true); c.setDone(false); }, false, false, false, "",
         {QStringLiteral("done")}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const com::Ptr<Callback> callback = com::makeObject<Callback>();
        const com::Ptr<CountingSink> first = com::makeObject<CountingSink>();
        const com::Ptr<CountingSink> second = com::makeObject<CountingSink>();
        com::callMethod(*callback, "Advise", com::Variant(com::Ptr<com::Dispatchable>(first)));
        com::callMethod(*callback, "Advise", com::Variant(com::Ptr<com::Dispatchable>(second)));
        test.run(*callback);
        EXPECT_EQ(com::callMethod(*callback, "IsDone").toBool(), test.done);
        EXPECT_EQ(com::callMethod(*callback, "HasSuccess").toBool(), test.success);
        EXPECT_EQ(com::callMethod(*callback, "GetError").toString(), QString::fromLatin1(test.error));
        const com::Variant returned = com::callMethod(*callback, "GetObject");
        if (test.holdsObject) {
            // Compares identity, not content, so a copy of the object would fail.
            EXPECT_TRUE(returned.toObject() == object);
        } else if (QLatin1String(test.name) == QLatin1String("fresh")) {
            EXPECT_TRUE(returned.isEmpty());
        }
        // Both sinks must have heard the full sequence. For "done twice" that is two entries each,
        // because a repeated SetDone(true) raises the event again.
        EXPECT_EQ(first->heard, test.events);
        EXPECT_EQ(second->heard, test.events);
    }
}

// setErrorInformation calls SetDone through the dispatch interface, and the sink throws inside
// that call. The error must come out at the caller of SetErrorInformation.
TEST(VlCallback, ASinkFailingInsideSetErrorInformationReachesItsCaller) {
    class FailingSink final : public com::AutomationObject<FailingSink> {
    public:
        void done() { throw com::Error(com::objectError(0x77), QStringLiteral("Sink"), QStringLiteral("sink failed")); }
        static const com::DispatchTable& dispatchTable() {
            static const auto table = com::DispatchTable::of<FailingSink>().method("done", &FailingSink::done);
            return table;
        }
    };
    const com::Ptr<Callback> callback = com::makeObject<Callback>();
    callback->advise(com::makeObject<FailingSink>());
    EXPECT_THROW(com::callMethod(*callback, "SetErrorInformation", QStringLiteral("e")), com::Error);
    // State is written before the sinks are called, so the done flag and the error text hold even
    // though the event failed.
    EXPECT_TRUE(callback->isDone());
    EXPECT_EQ(callback->getError(), QStringLiteral("e"));
}

TEST(VlCallback, RegsvrRegistersTheClassByItsProgrammaticIdentifier) {
    // Registration has to come first: the object below is created from its programmatic identifier
    // alone, and the test stops here if that cannot work.
    ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_VLCALLBACK_PATH)}), 0);
    const com::Ptr<com::Dispatchable> created = com::createObject(QString::fromLatin1(kProgIdCallback));
    ASSERT_TRUE(created);
    // A successful call by name shows that the created object answers as a Callback in its initial
    // state.
    EXPECT_FALSE(com::callMethod(*created, "IsDone").toBool());
    EXPECT_EQ(com::clsidFromProgId(QString::fromLatin1(kProgIdCallback)), kClsidCallback);
    EXPECT_EQ(testing_env::regsvr({QStringLiteral("-u"), QStringLiteral(VL_VLCALLBACK_PATH)}), 0);
}

// Covers the whole round trip: the desktop runs as its own process, receives the Callback as an
// argument and reports back into this process, which must keep handling events for the report to
// arrive.
TEST(VlCallback, ADesktopInAnotherProcessCompletesARequestOnItWhileTheCallerPumps) {
    ui::testing::Harness harness;
    harness.services().useWindowDirectory(std::make_unique<ui::UserWindowDirectory>());
    QProcess registration;
    // The desktop registers itself before createObject asks for its classes. The test waits up to
    // 30 seconds and goes on only with exit code 0.
    registration.start(QStringLiteral(VL_DESKTOP_PATH), {QStringLiteral("-RegServer")});
    ASSERT_TRUE(registration.waitForFinished(30000));
    ASSERT_EQ(registration.exitCode(), 0);
    repository::testing::SampleModel sample{repository::Engine::SQLite};

    const com::Ptr<com::Dispatchable> desktop = com::createObject(u"Veltra40.GUIApp");
    const com::Ptr<com::Dispatchable> control = com::createObject(u"VlDesktop.Control");
    // The process id is read while the desktop is running, because it is needed after Quit to see
    // whether the process has ended.
    const int32_t pid = com::getProperty(*control, "ProcessId").toLong();
    com::callMethod(*control, "Script", QStringLiteral("OpenProject"), true, int32_t{2}, QString(), QString());

    const com::Ptr<Callback> callback = com::makeObject<Callback>();
    const com::Ptr<CountingSink> sink = com::makeObject<CountingSink>();
    callback->advise(sink);
    std::vector<com::Variant> values{com::Variant(sample.mainPath()), com::Variant(int32_t(1)), com::Variant(QStringLiteral("admin")),
                                     com::Variant(QStringLiteral("secret-word")), com::Variant(int32_t(0)),
                                     com::Variant(com::Ptr<com::Dispatchable>(callback))};
    // The arguments refer to the elements of values, which must outlive the call and must not be
    // resized after this loop. The loop variable is a reference for the same reason: a copy would
    // be gone after each round.
    std::vector<com::Variant> arguments;
    for (com::Variant& value : values) {
        arguments.push_back(com::Variant::byRef(value));
    }
    // The return value belongs to the call itself. Whether the project was opened is learned from
    // the callback afterwards.
    EXPECT_TRUE(desktop->invoke(com::MemberName("OpenProject"), com::InvokeKind::Method, arguments).toBool());
    const auto end = std::chrono::steady_clock::now() + 30s;
    // Without processEvents the desktop's calls could not be delivered while this thread waits.
    // The pause of 10 ms keeps the loop from using a full core, and the deadline bounds it to
    // roughly 3000 rounds.
    while (!callback->isDone() && std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    // After a timeout the loop simply ends, and this check is the one that reports it.
    EXPECT_TRUE(callback->isDone());
    EXPECT_TRUE(callback->hasSuccess()) << callback->getError().toStdString();
    // Either event will do, since setDone and setProjectOpened both set the done flag that ended
    // the loop.
    EXPECT_FALSE(sink->heard.isEmpty());

    com::callMethod(*control, "Quit");
    // A desktop that has not ended 10 seconds after Quit is killed, so that it does not live on
    // into later tests.
    if (!testing_env::waitForExit(pid_t(pid), 10s)) {
        ::kill(pid_t(pid), SIGKILL);
    }
}

}  // namespace
}  // namespace vlcallback
