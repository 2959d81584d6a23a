// Redraw switched off and on, a close by system command, and handles of no window.
#include "ui/windowhandles.h"
#include "ui/windowmessages.h"

#include <QCloseEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace ui {
namespace {

// Runs the window messages against a real widget that counts its paint and close events, so the
// tests see the effect on the window and not just the returned values.
class CountingWindow final : public QWidget {
public:
    int paints = 0;
    int closes = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
    void closeEvent(QCloseEvent* event) override {
        ++closes;
        event->accept();
    }
};

TEST(WindowMessages, RedrawIsSwitchedOffAndOnAndASystemCloseClosesTheWindow) {
    CountingWindow window;
    window.show();
    // The window must be on screen first, or a missing paint would prove nothing about the switch.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const qint32 handle = WindowHandles::handleOf(&window);

    EXPECT_EQ(winapi::SendMessage(handle, winapi::WM_SETREDRAW, 0, 0), 0);
    EXPECT_FALSE(isRedrawOn(handle));
    // Counted after the switch, so the paints from showing the window are left out. update() only
    // queues a paint; the wait runs the event loop so that a wrongly allowed one would arrive.
    const int before = window.paints;
    window.update();
    QTest::qWait(20);
    EXPECT_EQ(window.paints, before);

    winapi::SendMessage(handle, winapi::WM_SETREDRAW, 1, 0);
    EXPECT_TRUE(isRedrawOn(handle));
    // RedrawWindow paints before it returns, so the count is compared without another wait.
    EXPECT_TRUE(winapi::RedrawWindow(handle, winapi::RDW_INVALIDATE | winapi::RDW_UPDATENOW | winapi::RDW_ALLCHILDREN));
    EXPECT_GT(window.paints, before);

    winapi::SendMessage(handle, winapi::WM_SYSCOMMAND, winapi::SC_CLOSE, 0);
    EXPECT_EQ(window.closes, 1);
    EXPECT_FALSE(window.isVisible());
}

TEST(WindowMessages, AHandleOfNoWindowHereChangesNothing) {
    // This handle is in the table but has no widget, so it has to behave just like 0.
    const qint32 hosted = WindowHandles::allocate();
    for (const qint32 handle : {0, hosted, 0x7FFF0001}) {
        EXPECT_EQ(winapi::SendMessage(handle, winapi::WM_SETREDRAW, 0, 0), 0);
        EXPECT_FALSE(winapi::RedrawWindow(handle, winapi::RDW_INVALIDATE));
        EXPECT_FALSE(isRedrawOn(handle));
    }
    WindowHandles::release(hosted);
}

}  // namespace
}  // namespace ui
