#pragma once

// VlProxy.Connector: the one object of a host process (single use). The client
// creates listed objects in the host with createObj, keeps the host alive by
// pinging it within every keep-alive interval, and ends it with ProxyEnd or by
// releasing the connector. At its end the host makes the repository
// application of the view-data service object it remembered die, then ends
// its process inside the call.

#include "callbacktimer.h"

#include "shared/identity.h"

#include "com/dispatch.h"
#include "com/lateboundinterface.h"

#include <functional>

namespace vlproxy {

class Connector final : public com::AutomationObject<Connector, com::LateBoundInterface<"{A5F6072C-F640-44EF-B265-324EE6509182}">> {
public:
    static constexpr com::Guid kClsid = com::Guid::literal("{9996862A-1FC6-436A-BC42-B012CB9F9786}");
    static constexpr com::Guid kIid = com::Guid::literal("{A5F6072C-F640-44EF-B265-324EE6509182}");
    static constexpr char kProgId[] = "VlProxy.Connector";
    static const com::DispatchTable& dispatchTable();

    // Ends the process; tests put a function that returns in its place.
    using ProcessEnd = std::function<void(int exitCode)>;
    Connector();
    explicit Connector(ProcessEnd processEnd);
    ~Connector() override;
    Connector(const Connector&) = delete;
    Connector& operator=(const Connector&) = delete;

    void ping();
    int32_t getKeepAliveInterval() const;
    void setKeepAliveInterval(int32_t milliseconds);
    com::Ptr<com::Dispatchable> createObj(const QString& progId, com::Optional<QString> server,
                                          com::Optional<QString> serviceName);
    // The identity properties.
    QString className() const { return kIdentity.className(); }
    QString classVersion() const { return kIdentity.classVersion(); }
    QString classDescription() const { return kIdentity.classDescription(); }
    int32_t classId() const { return kIdentity.classId(); }
    QString classFilename() const { return kIdentity.classFilename(); }
    QString classPath() const { return kIdentity.classPath(); }
    QString classMachine() const { return kIdentity.classMachine(); }
    QString classUser() const { return kIdentity.classUser(); }
    double classUnixTimestamp() const { return kIdentity.classUnixTimestamp(); }
    int32_t classTimeZone() const { return kIdentity.classTimeZone(); }

    QString getComponentList() const;
    com::Variant proxyEnd();

    // The handler of the keep-alive timer's event.
    void timerTicked();
    // For the tests: the keep-alive timer (Nothing without one).
    const com::Ptr<CallbackTimer>& keepAliveTimer() const { return m_timer; }

private:
    inline static const web::ClassIdentity kIdentity{QStringLiteral("VlProxy.Connector."), 1051, QStringLiteral("EXE")};

    void dropTimer();

    ProcessEnd m_processEnd;
    com::Ptr<CallbackTimer> m_timer;
    uint32_t m_timerCookie = 0;
    bool m_pinged = false;
    com::Ptr<com::Dispatchable> m_ipos;  // the view-data service object asked at the end
    bool m_ending = false;
};

}  // namespace vlproxy
