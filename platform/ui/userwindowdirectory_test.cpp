#include "ui/testing/harness.h"
#include "ui/testing/windowpeerprocess.h"
#include "ui/userwindowdirectory.h"
#include "ui/windowfunctions.h"
#include "ui/windowhandles.h"
#include "ui/windowlistfile.h"

#include "com/remote/runtimefolder.h"
#include "com/remote/unixsocket.h"
#include "testing/processexit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QWidget>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>

namespace {

namespace winapi = ui::winapi;
using ui::testing::Harness;
using ui::testing::WindowPeerProcess;
using namespace std::chrono_literals;

constexpr char kPeerTitle[] = "Sefton Peer Views";

QString peerTitle(const char* suffix = "") { return QString::fromLatin1(kPeerTitle) + QLatin1String(suffix); }

TEST(WindowListFileTest, KeepsEveryTextAndRefusesDamagedLists) {
    const QList<ui::WindowInfo> windows{
        {0x12340001, QStringLiteral("Plain"), QStringLiteral("ui::Form"), true, true, false, 0},
        {0x12340002, QStringLiteral("Tab\there, line\nthere, back\\slash\r"), QStringLiteral("Cls\t2"), false, false,
         true, 0},
        {0x12340003, QStringLiteral("Ünïcødé – 表"), QString(), true, false, false, 0},
    };
    const QByteArray text = ui::windowlistfile::encode(windows);
    const auto decoded = ui::windowlistfile::decode(text, 77);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->size(), windows.size());
    for (qsizetype i = 0; i < windows.size(); ++i) {
        const ui::WindowInfo& w = (*decoded)[i];
        EXPECT_EQ(w.hwnd, windows[i].hwnd);
        EXPECT_EQ(w.title, windows[i].title);
        EXPECT_EQ(w.className, windows[i].className);
        EXPECT_EQ(w.visible, windows[i].visible);
        EXPECT_EQ(w.enabled, windows[i].enabled);
        EXPECT_EQ(w.hosted, windows[i].hosted);
        EXPECT_EQ(w.process, 77);
    }
    EXPECT_TRUE(ui::windowlistfile::decode(ui::windowlistfile::encode({}), 1).has_value());

    const struct {
        const char* what;
        QByteArray text;
    } damaged[] = {
        {"no header", "1\t1\t1\t0\tC\tT\n"},
        {"another header", "vl-windows 2\n"},
        {"cut short", text.left(text.size() - 3)},
        {"a flag that is no flag", "vl-windows 1\n5\t2\t1\t0\tC\tT\n"},
        {"handle 0", "vl-windows 1\n0\t1\t1\t0\tC\tT\n"},
        {"a field missing", "vl-windows 1\n5\t1\t1\t0\tT\n"},
        {"an unknown escape", "vl-windows 1\n5\t1\t1\t0\tC\t\\q\n"},
        {"an escape at the end", "vl-windows 1\n5\t1\t1\t0\tC\tT\\\n"},
    };
    for (const auto& d : damaged)
        EXPECT_FALSE(ui::windowlistfile::decode(d.text, 1).has_value()) << d.what;
}

class UserWindowDirectoryTest : public ::testing::Test {
protected:
    UserWindowDirectoryTest() {
        auto shared = std::make_unique<ui::UserWindowDirectory>();
        directory = shared.get();
        harness.services().useWindowDirectory(std::move(shared));
    }

    // Waits until a window with that title is listed (or no longer, with present false).
    bool waitListed(const QString& title, bool present = true) {
        return harness.waitFor([&] { return (winapi::FindWindowA(QString(), title) != 0) == present; }, 10000);
    }

    Harness harness;
    ui::UserWindowDirectory* directory = nullptr;
};

TEST_F(UserWindowDirectoryTest, FindsAndDrivesTheWindowsOfASecondProcess) {
    ASSERT_TRUE(directory->isShared());
    WindowPeerProcess peer(peerTitle());
    ASSERT_TRUE(peer.isReady());
    ASSERT_TRUE(waitListed(peerTitle()));

    // By title (case aside) and by class, through every walk.
    const qint32 main = winapi::FindWindowA(QString(), peerTitle().toUpper());
    const qint32 tools = winapi::FindWindowA(QStringLiteral("ui::testing::PeerWindow"), peerTitle(" Tools"));
    const qint32 host = winapi::FindWindowA(QStringLiteral("peerhostclass"), QString());
    ASSERT_NE(main, 0);
    ASSERT_NE(tools, 0);
    ASSERT_NE(host, 0);
    EXPECT_EQ(winapi::GetWindowTextA(host), peerTitle(" Host"));
    EXPECT_EQ(winapi::GetClassNameA(main), QStringLiteral("ui::testing::PeerWindow"));
    for (const qint32 hwnd : {main, tools, host})
        EXPECT_EQ(winapi::GetWindowThreadProcessId(hwnd), peer.pid());
    QList<qint32> enumerated;
    winapi::EnumWindows([&](qint32 hwnd) {
        enumerated << hwnd;
        return true;
    });
    QList<qint32> walked;
    for (qint32 hwnd = winapi::GetWindow(0, winapi::GW_HWNDFIRST); hwnd; hwnd = winapi::GetWindow(hwnd, winapi::GW_HWNDNEXT))
        walked << hwnd;
    EXPECT_EQ(walked, enumerated);
    EXPECT_TRUE(enumerated.contains(main) && enumerated.contains(tools) && enumerated.contains(host));

    // Raised: the process's active window changes.
    EXPECT_TRUE(peer.state()[peerTitle(" Tools")].active);
    EXPECT_TRUE(winapi::SetForegroundWindow(main));
    EXPECT_TRUE(harness.waitFor([&] { return peer.state()[peerTitle()].active; }));
    EXPECT_TRUE(winapi::SetWindowPos(main, winapi::HWND_TOPMOST, 0, 0, 0, 0, winapi::SWP_NOMOVE | winapi::SWP_NOSIZE));
    EXPECT_TRUE(peer.state()[peerTitle()].topMost);
    EXPECT_TRUE(winapi::SetWindowPos(main, winapi::HWND_NOTOPMOST, 0, 0, 0, 0, winapi::SWP_NOMOVE | winapi::SWP_NOSIZE));
    EXPECT_FALSE(peer.state()[peerTitle()].topMost);

    // Hidden, shown, disabled, enabled: read back from the process and from the directory.
    EXPECT_TRUE(winapi::ShowWindow(tools, winapi::SW_HIDE));  // it was visible
    EXPECT_FALSE(peer.state()[peerTitle(" Tools")].visible);
    EXPECT_FALSE(winapi::IsWindowVisible(tools));
    EXPECT_FALSE(winapi::ShowWindow(tools, winapi::SW_SHOW));
    EXPECT_TRUE(peer.state()[peerTitle(" Tools")].visible);
    EXPECT_TRUE(winapi::IsWindowVisible(tools));
    EXPECT_FALSE(winapi::EnableWindow(main, false));  // it was enabled
    EXPECT_FALSE(peer.state()[peerTitle()].enabled);
    EXPECT_FALSE(winapi::IsWindowEnabled(main));
    EXPECT_TRUE(winapi::EnableWindow(main, true));
    EXPECT_TRUE(peer.state()[peerTitle()].enabled);
    EXPECT_TRUE(winapi::IsWindowEnabled(main));
    EXPECT_TRUE(winapi::ShowWindow(host, winapi::SW_HIDE));
    EXPECT_FALSE(winapi::IsWindowVisible(host));

    // The window of this process comes first and is driven here.
    QWidget own;
    own.setWindowTitle(QStringLiteral("Own Window"));
    own.show();
    const qint32 ownHwnd = winapi::FindWindowA(QString(), QStringLiteral("own window"));
    ASSERT_NE(ownHwnd, 0);
    EXPECT_EQ(winapi::GetWindowThreadProcessId(ownHwnd), QCoreApplication::applicationPid());
    EXPECT_TRUE(winapi::ShowWindow(ownHwnd, winapi::SW_HIDE));
    EXPECT_FALSE(own.isVisible());

    EXPECT_FALSE(winapi::SetForegroundWindow(0x7FFF0001));  // nobody's
    EXPECT_EQ(winapi::GetWindowThreadProcessId(0x7FFF0001), 0);
}

TEST_F(UserWindowDirectoryTest, AProcessThatJoinedBeforeItsApplicationPublishesFromItsEventLoop) {
    WindowPeerProcess peer(peerTitle(" Early"), true);
    ASSERT_TRUE(peer.isReady());
    ASSERT_TRUE(waitListed(peerTitle(" Early")));
    const qint32 main = winapi::FindWindowA(QString(), peerTitle(" Early"));
    EXPECT_TRUE(winapi::SetForegroundWindow(main));
    EXPECT_TRUE(harness.waitFor([&] { return peer.state()[peerTitle(" Early")].active; }));
}

TEST_F(UserWindowDirectoryTest, TheWindowsOfAProcessThatIsKilledGoWithIt) {
    WindowPeerProcess peer(peerTitle(" Killed"));
    ASSERT_TRUE(peer.isReady());
    ASSERT_TRUE(waitListed(peerTitle(" Killed")));
    const qint32 main = winapi::FindWindowA(QString(), peerTitle(" Killed"));
    const QDir folder(com::remote::runtimeFolder() + QStringLiteral("/windows"));
    const QString prefix = QString::number(peer.pid()) + u'-';
    const auto filesOfPeer = [&] {
        return folder.entryList({prefix + u'*'}, QDir::Files | QDir::System).size();
    };
    EXPECT_EQ(filesOfPeer(), 3);  // lock, list, socket

    peer.kill();
    EXPECT_FALSE(winapi::IsWindow(main));
    EXPECT_EQ(winapi::FindWindowA(QString(), peerTitle(" Killed")), 0);
    EXPECT_FALSE(winapi::SetForegroundWindow(main));
    EXPECT_EQ(filesOfPeer(), 0);
}

TEST_F(UserWindowDirectoryTest, AProcessTakesAHandlePrefixNoOtherLiveProcessHolds) {
    // The prefixes the next process ids would give are held (as live processes of the user
    // hold theirs); a peer started now takes another one.
    const QString folder = com::remote::runtimeFolder() + QStringLiteral("/windows");
    QFile lastPid(QStringLiteral("/proc/sys/kernel/ns_last_pid"));
    ASSERT_TRUE(lastPid.open(QIODevice::ReadOnly));
    const quint32 last = lastPid.readAll().trimmed().toUInt();
    constexpr quint32 kHeld = 200;
    QSet<quint32> held;
    std::vector<com::remote::UniqueFd> locks;
    for (quint32 pid = last + 1; pid <= last + kHeld; ++pid) {
        const quint32 prefix = (pid & ui::WindowHandles::kMaxPrefix) == 0 ? 1 : pid & ui::WindowHandles::kMaxPrefix;
        const QByteArray path = QFile::encodeName(QStringLiteral("%1/prefix-%2.lock").arg(folder).arg(prefix));
        com::remote::UniqueFd fd(::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
        struct flock lock {};
        lock.l_type = F_WRLCK;
        if (fd.isValid() && ::fcntl(fd.get(), F_OFD_SETLK, &lock) == 0) {
            held.insert(prefix);
            locks.push_back(std::move(fd));
        }
    }
    ASSERT_FALSE(held.isEmpty());

    WindowPeerProcess peer(peerTitle(" Prefix"));
    ASSERT_TRUE(peer.isReady());
    ASSERT_TRUE(waitListed(peerTitle(" Prefix")));
    const qint32 hwnd = winapi::FindWindowA(QString(), peerTitle(" Prefix"));
    EXPECT_FALSE(held.contains(quint32(hwnd) >> 16)) << "peer " << peer.pid() << ", handle " << hwnd;
    EXPECT_NE(quint32(hwnd) >> 16, ui::WindowHandles::prefix());
}

// ---- other users (needs root to run a process as nobody) ----

constexpr uid_t kNobody = 65534;

TEST_F(UserWindowDirectoryTest, WindowsAndRequestsOfAnotherUserAreNeverTaken) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run a process as another user (nobody)";
    WindowPeerProcess peer(peerTitle());
    ASSERT_TRUE(peer.isReady());
    ASSERT_TRUE(waitListed(peerTitle()));
    const qint32 main = winapi::FindWindowA(QString(), peerTitle());
    const QString folder = com::remote::runtimeFolder() + QStringLiteral("/windows");
    QString peerSocket;
    for (const QString& name : QDir(folder).entryList({QString::number(peer.pid()) + QStringLiteral("-*.sock")},
                                                       QDir::System | QDir::Files))
        peerSocket = folder + u'/' + name;
    ASSERT_FALSE(peerSocket.isEmpty());

    // A process of nobody, let into the folder, lists a window of its own there (holding its
    // lock as a live process does) and asks the peer to hide its window.
    const QString planted = folder + QStringLiteral("/4000000-feedf00d");
    std::vector<std::pair<QByteArray, mode_t>> opened;
    for (QString p = folder; p.size() > 1 && p != QStringLiteral("/tmp"); p = p.left(p.lastIndexOf(u'/'))) {
        struct stat st {};
        const QByteArray native = QFile::encodeName(p);
        if (::stat(native.constData(), &st) == 0) {
            opened.emplace_back(native, st.st_mode & 07777);
            ::chmod(native.constData(), st.st_mode | 0777);
        }
    }
    const QByteArray socketNative = QFile::encodeName(peerSocket);
    ::chmod(socketNative.constData(), 0666);
    const QByteArray lockNative = QFile::encodeName(planted + QStringLiteral(".lock"));
    const QByteArray listNative = QFile::encodeName(planted + QStringLiteral(".list"));
    const QByteArray list = ui::windowlistfile::encode(
        {{0x0F0F0001, QStringLiteral("Foreign Window"), QStringLiteral("Foreign"), true, true, true, 0}});
    const QByteArray request = "show " + QByteArray::number(main) + " 0\n";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(100);
        const int lock = ::open(lockNative.constData(), O_RDWR | O_CREAT, 0600);
        struct flock l {};
        l.l_type = F_WRLCK;
        if (lock < 0 || ::fcntl(lock, F_OFD_SETLK, &l) != 0)
            ::_exit(101);
        const int out = ::open(listNative.constData(), O_WRONLY | O_CREAT, 0644);
        if (out < 0 || ::write(out, list.constData(), size_t(list.size())) != list.size())
            ::_exit(102);
        ::close(out);
        // The request a peer of the same user would make; answered or closed unanswered.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, socketNative.constData(), size_t(socketNative.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            ::_exit(104);
        (void)::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL);
        char reply = 0;
        const bool asked = ::recv(fd, &reply, 1, 0) == 1;
        if (::write(ready[1], asked ? "y" : "n", 1) != 1)
            ::_exit(103);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char asked = 0;
    ASSERT_EQ(::read(ready[0], &asked, 1), 1);
    ::close(ready[0]);
    for (const auto& [path, mode] : opened)
        ::chmod(path.constData(), mode);
    ::chmod(socketNative.constData(), 0600);

    EXPECT_EQ(asked, 'n');  // refused without an answer
    EXPECT_TRUE(peer.state()[peerTitle()].visible);
    EXPECT_EQ(winapi::FindWindowA(QString(), QStringLiteral("Foreign Window")), 0);
    EXPECT_TRUE(QFile::exists(planted + QStringLiteral(".list")));  // left alone, not ours
    EXPECT_NE(winapi::FindWindowA(QString(), peerTitle()), 0);

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    QFile::remove(planted + QStringLiteral(".list"));
    QFile::remove(planted + QStringLiteral(".lock"));
}

}  // namespace
