// The user's input while a look-up of the add-in runs, as it reaches a program from the window
// system: this test's windows are on an X server of its own (Xvfb), and the user's keys are
// events sent to the environment's window through that server.
#include "addinmenucontroller_linksfixture.h"

#include "addincontroller.h"

#include "morvane/shell/mainwindow.h"
#include "vb/monotonicclock.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace morvaneaddin {
namespace {

using repository::Engine;
using namespace std::chrono_literals;

// An X server of the test's own, started before the test's application so that its windows are
// shown there; ended with the test.
class OwnDisplay {
public:
    OwnDisplay() {
        for (int n = kFirstDisplay + int(::getpid() % kDisplays); n < kFirstDisplay + 2 * kDisplays; ++n) {
            if (!QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))) {
                m_name = ":" + std::to_string(n);
                m_socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
                break;
            }
        }
        if (m_name.empty())
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::execlp("Xvfb", "Xvfb", m_name.c_str(), "-nolisten", "tcp", "-screen", "0", "800x600x24", nullptr);
            ::_exit(127);
        }
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (!QFile::exists(m_socket) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(20ms);
        if (QFile::exists(m_socket)) {
            ::setenv("DISPLAY", m_name.c_str(), 1);
            ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        }
    }
    ~OwnDisplay() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    const std::string& name() const { return m_name; }

private:
    static constexpr int kFirstDisplay = 150;
    static constexpr int kDisplays = 200;
    std::string m_name;
    QString m_socket;
    pid_t m_pid = -1;
};

const OwnDisplay kDisplay;

// The user's keyboard: key events sent to a window through the X server.
class Keyboard {
public:
    Keyboard() : m_connection(xcb_connect(kDisplay.name().c_str(), nullptr)) {}
    ~Keyboard() { xcb_disconnect(m_connection); }
    bool connected() const { return xcb_connection_has_error(m_connection) == 0; }

    // Ctrl and a letter pressed together, then let go, in that window.
    void pressControlWith(uint32_t window, char letter) { press(window, xcb_keysym_t(letter), XCB_MOD_MASK_CONTROL); }
    // Shift pressed and let go, as typing goes on.
    void pressShift(uint32_t window) { press(window, kShift, 0); }

private:
    static constexpr xcb_keysym_t kShift = 0xffe1;

    void press(uint32_t window, xcb_keysym_t symbol, uint16_t state) {
        const xcb_keycode_t code = keycodeOf(symbol);
        for (const bool down : {true, false}) {
            xcb_key_press_event_t event{};
            event.response_type = down ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
            event.detail = code;
            event.time = XCB_CURRENT_TIME;
            event.root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
            event.event = window;
            event.child = XCB_NONE;
            event.same_screen = 1;
            event.state = state;
            xcb_send_event(m_connection, 0, window, down ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                           reinterpret_cast<const char*>(&event));
        }
        xcb_flush(m_connection);
    }

    xcb_keycode_t keycodeOf(xcb_keysym_t symbol) {
        const xcb_setup_t* setup = xcb_get_setup(m_connection);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> mapping(
            xcb_get_keyboard_mapping_reply(
                m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, uint8_t(count)), nullptr),
            &std::free);
        if (!mapping)
            return 0;
        const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
        for (int i = 0; i < count; ++i) {
            if (symbols[i * mapping->keysyms_per_keycode] == symbol)
                return xcb_keycode_t(setup->min_keycode + i);
        }
        return 0;
    }

    xcb_connection_t* m_connection;
};

// A requirement its project never shows: while the back link's look-up waits for it, the user
// closes the model in the environment's window (Ctrl+W); the close waits for the look-up's end,
// and then happens (the window system passes held input on with its next events).
TEST_P(MorvaneAddinMenuLinks, TheUsersInputWaitsForALookUpsEnd) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "no X server of the test's own";
    QString partnerPath = sample.partnerPath();
    com::LateBound partner;
    ASSERT_EQ(context.g_oVeltraMediator->OpenVeltraProjectThruCOM(partnerPath, partner, true), VeltraMediator::kDone);
    com::LateBound elsewhere = partner.object("GetRequirement", 1, 1, 2, 0);
    ASSERT_TRUE(elsewhere);
    const com::Ptr<AddinController> controller = com::makeObject<AddinController>(context, testing_env::processFolder());
    context.g_oAddinController = controller.get();

    const tessik::Ptr<tessik::ShellObject> environment =
        com::makeObject<tessik::ShellObject>(tessik::ShellOptions{}, sessionObject);
    morvane::shell::MainWindow window(environment);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_EQ(window.currentModel(), model);
    Keyboard keyboard;
    ASSERT_TRUE(keyboard.connected());

    vb::ManualMonotonicClock clock;
    const vb::ScopedMonotonicClock scoped(clock);
    QTimer::singleShot(0, [&] {
        keyboard.pressControlWith(uint32_t(window.winId()), 'w');
        // Until the server has passed the keys on to this program.
        std::this_thread::sleep_for(200ms);
    });
    EXPECT_FALSE(context.g_oVeltraMediator->CreateReqBackLink(path, elsewhere, logOn->uniqueId(), 14, project));
    context.g_oAddinController = nullptr;
    EXPECT_EQ(window.currentModel(), model) << "the model was closed while the look-up ran";
    // The held keys are served with the window system's next events: the user goes on typing.
    keyboard.pressShift(uint32_t(window.winId()));
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (window.currentModel() && std::chrono::steady_clock::now() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(window.currentModel(), nullptr) << "the user's close was lost";
}

INSTANTIATE_TEST_SUITE_P(, MorvaneAddinMenuLinks, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return info.param == Engine::SQLite ? "SQLite" : "PostgreSQL"; });

}  // namespace
}  // namespace morvaneaddin
