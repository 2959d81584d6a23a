/*
 * Implements an automation object whose members are reached by name through a dispatch table, so
 * that a client in another process can exercise argument passing, errors, callbacks and object
 * lifetimes. Calls that go outwards pass through callBack, which runModal also uses from inside a
 * nested event loop. The child count, the modal loop's state and the window lock belong to the
 * process, not to one object, so a call through one object can end a modal loop or release a lock
 * that another began.
 */
#include "remotetestobject.h"

#include "com/activation.h"
#include "com/remote/busycalls.h"
#include "com/remote/localserver.h"
#include "com/runningobjects.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <memory>
#include <thread>

#include <unistd.h>

namespace vltest {

using namespace com;

namespace {

int g_liveChildren = 0;
// Points at the loop on runModal's stack while it runs and is null otherwise; modalFor's loop is
// not entered here.
QEventLoop* g_modalLoop = nullptr;
// Tells an end asked for by endModal from a loop that stopped for another reason.
bool g_modalEnded = false;
std::unique_ptr<ServerLock> g_window;

// A child holds its parent, but the parent keeps no pointer back, so the two form no cycle. The
// constructor and destructor keep the live count in step, which shows a client whether its
// releases arrived.
class RemoteChild final : public AutomationObject<RemoteChild> {
public:
    RemoteChild(QString name, Ptr<Dispatchable> parent) : m_name(std::move(name)), m_parent(std::move(parent)) {
        ++g_liveChildren;
    }
    ~RemoteChild() override { --g_liveChildren; }
    static const DispatchTable& dispatchTable() {
        static const auto table = DispatchTable::of<RemoteChild>(u"RemoteChild"_qs)
                                      .get("Name", &RemoteChild::name)
                                      .let("Name", &RemoteChild::setName)
                                      .get("Parent", &RemoteChild::parent);
        return table;
    }
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    Ptr<Dispatchable> parent() const { return m_parent; }

private:
    QString m_name;
    Ptr<Dispatchable> m_parent;
};

}  // namespace

// Built once, on the first call, and shared by all instances. Setting Kept and calling Keep lead
// to the same method.
const DispatchTable& RemoteTestObject::dispatchTable() {
    static const auto table = DispatchTable::of<RemoteTestObject>(u"RemoteTestObject"_qs)
                                  .method("Join", &RemoteTestObject::join)
                                  .method("Add", &RemoteTestObject::add)
                                  .method("Echo", &RemoteTestObject::echo)
                                  .method("VarTypeOf", &RemoteTestObject::varTypeOf)
                                  .method("IsMissing", &RemoteTestObject::isMissing)
                                  .method("Swap", &RemoteTestObject::swap)
                                  .method("Increment", &RemoteTestObject::increment)
                                  .method("IncrementAndRaise", &RemoteTestObject::incrementAndRaise)
                                  .method("FillTable", &RemoteTestObject::fillTable)
                                  .method("Reverse", &RemoteTestObject::reverse)
                                  .method("SumOfBytes", &RemoteTestObject::sumOfBytes)
                                  .method("Raise", &RemoteTestObject::raise)
                                  .method("MakeChild", &RemoteTestObject::makeChild)
                                  .get("LiveChildren", &RemoteTestObject::liveChildren)
                                  .method("CallBack", &RemoteTestObject::callBack)
                                  .method("Keep", &RemoteTestObject::keep)
                                  .method("CallKept", &RemoteTestObject::callKept)
                                  .method("DropKept", &RemoteTestObject::dropKept)
                                  .get("Kept", &RemoteTestObject::kept)
                                  .set("Kept", &RemoteTestObject::keep)
                                  .method("IsSame", &RemoteTestObject::isSame)
                                  .get("Me", &RemoteTestObject::me)
                                  .method("PingPong", &RemoteTestObject::pingPong)
                                  .get("ProcessId", &RemoteTestObject::processId)
                                  .method("Die", &RemoteTestObject::die)
                                  .method("EndProcess", &RemoteTestObject::endProcess)
                                  .method("OpenWindow", &RemoteTestObject::openWindow)
                                  .method("CloseWindow", &RemoteTestObject::closeWindow)
                                  .method("RegisterActive", &RemoteTestObject::registerActive)
                                  .method("RevokeActive", &RemoteTestObject::revokeActive)
                                  .method("FindActive", &RemoteTestObject::findActive)
                                  .method("CreateOther", &RemoteTestObject::createOther)
                                  .method("RunModal", &RemoteTestObject::runModal)
                                  .method("EndModal", &RemoteTestObject::endModal)
                                  .method("ModalFor", &RemoteTestObject::modalFor)
                                  .method("RejectCalls", &RemoteTestObject::rejectCalls);
    return table;
}

QString RemoteTestObject::join(int32_t a, int32_t b) const {
    return QString::number(a) + u',' + QString::number(b);
}

// The copy in t is needed because the first assign overwrites a: with 1 and 2, b would otherwise
// get its own 2 back.
void RemoteTestObject::swap(Variant& a, Variant& b) const {
    Variant t = a.value();
    a.assign(b.value());
    b.assign(t);
}

// The increment comes before the throw, so n has already changed when the error leaves.
void RemoteTestObject::incrementAndRaise(int32_t& n) const {
    ++n;
    throw Error(objectError(7), QStringLiteral("RemoteTestObject.IncrementAndRaise"), QStringLiteral("raised after"));
}

// Each cell encodes its position: column 2, row 5 holds 205. Values stay distinct up to 100 rows.
void RemoteTestObject::fillTable(Variant& target, int32_t columns, int32_t rows) const {
    SafeArray table = SafeArray::table(VarType::Long, columns, rows);
    for (int32_t c = 0; c < columns; ++c)
        for (int32_t r = 0; r < rows; ++r)
            table.put({c, r}, Variant(c * 100 + r));
    target.assign(Variant(std::move(table)));
}

// Works on the flat element order, whatever the dimensions: of three elements, 0 goes to 2, 1
// stays and 2 goes to 0. Starting from a copy gives the result the same type and bounds.
SafeArray RemoteTestObject::reverse(SafeArray array) const {
    SafeArray result = array;
    const int64_t count = array.elementCount();
    for (int64_t i = 0; i < count; ++i)
        result.setElementValue(count - 1 - i, array.elementValue(i));
    return result;
}

double RemoteTestObject::sumOfBytes(const SafeArray& bytes) const {
    double sum = 0;
    for (const uint8_t b : bytes.typedElements<uint8_t>())
        sum += b;
    return sum;
}

void RemoteTestObject::raise(int32_t number, const QString& source, const QString& description,
                             const QString& helpFile, int32_t context) const {
    throw Error(number, source, description, helpFile, context);
}

Ptr<Dispatchable> RemoteTestObject::makeChild(const QString& name) {
    return Ptr<Dispatchable>(makeObject<RemoteChild>(name, me()));
}

int32_t RemoteTestObject::liveChildren() const { return g_liveChildren; }

// A null target is refused before it is dereferenced; callKept with nothing kept ends in the same
// error.
Variant RemoteTestObject::callBack(const Ptr<Dispatchable>& target, const QString& member, const Variant& arg) {
    if (!target)
        throw Error(kErrObjectNotSet);
    return callMethod(*target, member, arg);
}

Variant RemoteTestObject::callKept(const QString& member, const Variant& arg) { return callBack(m_kept, member, arg); }

// Each side passes itself as the next partner, so the calls nest back and forth. Depth 3 returns 1
// + 1 + 1 + 0 = 3 when the partner answers in the same way.
int32_t RemoteTestObject::pingPong(const Ptr<Dispatchable>& partner, int32_t depth) {
    if (depth <= 0 || !partner)
        return 0;
    return 1 + callMethod(*partner, "PingPong", me(), depth - 1).toLong();
}

int32_t RemoteTestObject::processId() const { return int32_t(::getpid()); }

// The counter is shared because the handler outlives this call, and copies of it must count down
// together. With count 2 the values tested are 2, 1 and 0, so two calls are rejected and the third
// passes.
void RemoteTestObject::rejectCalls(int32_t count) const {
    auto left = std::make_shared<int32_t>(count);
    setIncomingCallRejection([left] { return (*left)-- > 0; });
}

// SIGKILL cannot be caught, so the process ends without destructors or any farewell to its
// clients.
void RemoteTestObject::die() const { ::raise(SIGKILL); }

void RemoteTestObject::endProcess() const { com::LocalServer::endProcess(0); }

// Opening twice keeps the one lock, so a single closeWindow releases it however often this was
// called.
void RemoteTestObject::openWindow() const {
    if (!g_window)
        g_window = std::make_unique<ServerLock>();
}

void RemoteTestObject::closeWindow() const { g_window.reset(); }

int32_t RemoteTestObject::registerActive(const QString& name) {
    return int32_t(registerActiveObject(me(), name));
}

void RemoteTestObject::revokeActive(int32_t cookie) const { revokeActiveObject(RotCookie(cookie)); }

Ptr<Dispatchable> RemoteTestObject::findActive(const QString& name) const { return getActiveObject(name); }

Ptr<Dispatchable> RemoteTestObject::createOther(const QString& progId) const { return createObject(progId); }

// Needs a Qt application and refuses to nest, since g_modalLoop can track one loop only. An
// EndModal that came earlier has no effect, because the flag is cleared here.
Variant RemoteTestObject::runModal(const Ptr<Dispatchable>& partner, const QString& member, const Variant& arg,
                                   bool untilEnded) {
    if (!QCoreApplication::instance() || g_modalLoop)
        throw Error(kErrInvalidProcedureCall);
    QEventLoop loop;
    g_modalLoop = &loop;
    g_modalEnded = false;
    Variant result;
    std::optional<Error> failure;
    bool called = false;
    // The zero timer fires once exec is running. With the loop as its context, the callback cannot
    // run after the loop and the captured locals are gone. Errors are stored and thrown again
    // after exec, as an exception must not pass through Qt's event loop.
    QTimer::singleShot(0, &loop, [&] {
        try {
            result = callBack(partner, member, arg);
        } catch (const Error& e) {
            failure = e;
        }
        called = true;
        // With untilEnded the loop goes on after the call, even a failed one, until endModal quits
        // it; an end that arrived during the call is seen here.
        if (!untilEnded || g_modalEnded)
            loop.quit();
    });
    loop.exec();
    // Cleared before either throw, so no later endModal reaches a loop that has been destroyed.
    g_modalLoop = nullptr;
    if (failure)
        throw *failure;
    // The loop can also be stopped from elsewhere, before the call was made or before endModal;
    // that is reported as an error, not as an empty result.
    if (!called || (untilEnded && !g_modalEnded))
        throw Error(kErrInvalidProcedureCall);
    return result;
}

void RemoteTestObject::endModal() const {
    g_modalEnded = true;
    if (g_modalLoop)
        g_modalLoop->quit();
}

// Independent of g_modalLoop, so it can run inside runModal and endModal does not cut it short.
// The loop keeps handling events while it waits, unlike the sleep, which blocks the thread.
int32_t RemoteTestObject::modalFor(int32_t milliseconds) const {
    if (!QCoreApplication::instance()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));  // a server without a loop is busy
        return milliseconds;
    }
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    return milliseconds;
}

}  // namespace vltest
