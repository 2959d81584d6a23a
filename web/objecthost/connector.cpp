#include "connector.h"

#include "debuggernotification.h"
#include "messages.h"

#include "shared/componentlist.h"
#include "shared/startservice.h"

#include "com/activation.h"
#include "com/latebound.h"
#include "com/remote/localserver.h"
#include "win/osversion.h"
#include "win/process.h"

#include <QDir>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcVlProxy, "vl.vlproxy")

namespace vlproxy {

using namespace com;

namespace {

const QString kCreateSource = QStringLiteral("VlProxy.Connector.createObj");
const QString kIposServiceName = QStringLiteral("vlIPOS.dll");

// The sink of the keep-alive timer's event.
class TimerEvents final : public AutomationObject<TimerEvents> {
public:
    explicit TimerEvents(Observer<Connector> connector) : m_connector(connector) {}
    static const DispatchTable& dispatchTable() {
        static const auto table = DispatchTable::of<TimerEvents>(QStringLiteral("__CallbackTimer"))
                                      .method("ping", &TimerEvents::ping, 1);
        return table;
    }
    void ping() const { m_connector->timerTicked(); }

private:
    Observer<Connector> m_connector;
};

// On Windows NT 4.0 the system debugger's crash dialog is silenced for the
// host's end, and VlProxyEnd (from the host's own folder) restores it.
void silenceDebuggerForTheEnd() {
    if (!win::osVersion().is(win::OsPlatform::WindowsNT, 4, 0))
        return;
    setVisualNotification(0);
    const QString program = QDir(win::applicationFolder()).filePath(QStringLiteral("VlProxyEnd"));
    if (!win::startDetached(program, {}))
        qCWarning(lcVlProxy) << "cannot start" << program;
}

}  // namespace

const DispatchTable& Connector::dispatchTable() {
    static const auto table = DispatchTable::of<Connector>(QStringLiteral("Connector"))
                                  .method("ping", &Connector::ping)
                                  .method("getKeepAliveInterval", &Connector::getKeepAliveInterval)
                                  .method("setKeepAliveInterval", &Connector::setKeepAliveInterval)
                                  .method("createObj", &Connector::createObj)
                                  .get("ClassName", &Connector::className, kDispIdValue)
                                  .get("ClassVersion", &Connector::classVersion)
                                  .get("ClassDescription", &Connector::classDescription)
                                  .get("ClassID", &Connector::classId)
                                  .get("ClassFilename", &Connector::classFilename)
                                  .get("ClassPath", &Connector::classPath)
                                  .get("ClassMachine", &Connector::classMachine)
                                  .get("ClassUser", &Connector::classUser)
                                  .get("ClassUnixTimestamp", &Connector::classUnixTimestamp)
                                  .get("ClassTimeZone", &Connector::classTimeZone)
                                  .method("getComponentList", &Connector::getComponentList)
                                  .method("ProxyEnd", &Connector::proxyEnd);
    return table;
}

Connector::Connector() : Connector(&LocalServer::endProcess) {}

Connector::Connector(ProcessEnd processEnd) : m_processEnd(std::move(processEnd)) {}

Connector::~Connector() {
    try {
        setKeepAliveInterval(0);
        proxyEnd();
    } catch (const std::exception& e) {
        qCWarning(lcVlProxy) << "ending on release:" << e.what();
    }
}

void Connector::ping() {
    if (m_ending)
        throw Error(kErrEnding, QStringLiteral("ping"), QStringLiteral("VLProxy is ending"));
    m_pinged = true;
}

int32_t Connector::getKeepAliveInterval() const { return m_timer ? m_timer->getInterval() : 0; }

void Connector::setKeepAliveInterval(int32_t milliseconds) {
    if (milliseconds < 1) {
        if (m_timer) {
            int32_t stop = 0;
            m_timer->setInterval(stop);
            dropTimer();
        }
        m_pinged = false;
        return;
    }
    if (m_timer) {
        m_timer->setInterval(milliseconds);
        m_pinged = true;  // the next tick after a change passes
        return;
    }
    m_timer = makeObject<CallbackTimer>();
    m_timerCookie = m_timer->events().advise(makeObject<TimerEvents>(this));
    m_timer->setInterval(milliseconds);
    m_pinged = false;  // the client pings within the first interval
}

void Connector::dropTimer() {
    if (!m_timer)
        return;
    m_timer->events().unadvise(std::exchange(m_timerCookie, 0));
    m_timer.reset();
}

Ptr<Dispatchable> Connector::createObj(const QString& progId, Optional<QString> server, Optional<QString> serviceName) {
    const QString machine = server.value_or(QString());
    const QString service = serviceName.value_or(QString());
    if (!web::isOnComponentList(progId))
        throw Error(kErrCannotCreate, kCreateSource,
                    QStringLiteral("FAILURE Component not supported: ProgID=") + progId + QStringLiteral(", Server=") +
                        machine + QStringLiteral(", ServiceName=") + service);
    QString reason;
    const Ptr<Dispatchable> object =
        web::createHere(progId, !machine.isEmpty(), QStringLiteral("Objects are not created on other machines"), reason);
    if (!object)
        throw Error(kErrCannotCreate, kCreateSource, web::serviceStartText(progId, machine, service, reason));
    if (service == kIposServiceName)
        m_ipos = object;
    return object;
}

QString Connector::getComponentList() const { return web::componentList(); }

Variant Connector::proxyEnd() {
    m_ending = true;
    // Whatever these answer, the process ends: a host that stayed would refuse every ping.
    try {
        if (m_ipos)
            if (const LateBound application = LateBound::of(LateBound(m_ipos).call("getYLX")))
                application.call("ForceToDie");
    } catch (const std::exception& e) {
        qCWarning(lcVlProxy) << "ending: the repository application did not end:" << e.what();
    }
    silenceDebuggerForTheEnd();
    m_processEnd(0);
    return {};
}

void Connector::timerTicked() {
    if (m_pinged) {
        m_pinged = false;
        return;
    }
    setKeepAliveInterval(0);
    proxyEnd();
}

}  // namespace vlproxy
