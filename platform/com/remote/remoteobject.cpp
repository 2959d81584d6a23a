/*
 * Turns late-bound calls on a local proxy into requests over a Connection to the peer, which knows
 * the object by m_id. Each request first enters the apartment and holds the Entry until it
 * returns, so the cached dispatch ids, type name and interface answers are touched by one thread
 * at a time. usableConnection throws once the connection is closed, but answers already cached are
 * still given.
 */
#include "com/remote/remoteobject.h"

#include "com/remote/apartment.h"
#include "com/remote/connection.h"
#include "com/remote/remotelog.h"
#include "com/remote/rpcerrors.h"

namespace com::remote {

RemoteObject::RemoteObject(std::shared_ptr<Connection> connection, uint64_t id, uint64_t originApartment,
                           uint64_t originId)
    : m_connection(std::move(connection)), m_id(id), m_originApartment(originApartment), m_originId(originId) {}

// m_received starts at 1 and grows with addReceivedReference, so a proxy that received two further
// references reports 3 here.
RemoteObject::~RemoteObject() {
    const Apartment::Entry entry = m_connection->apartment().enter();
    m_connection->apartment().removeProxy(*this);
    m_connection->proxyGone(m_id, m_received);
}

Apartment::Entry RemoteObject::enter() const { return m_connection->apartment().enter(); }

void RemoteObject::release() const noexcept {
    // Object::release may destroy this proxy and its hold on the connection. The local shared_ptr
    // keeps the apartment alive until the entry, declared after it and so destroyed first, has
    // left it.
    const std::shared_ptr<Apartment> apartment = m_connection->apartment().shared_from_this();
    const Apartment::Entry entry = apartment->enter();
    Object::release();
}

Connection& RemoteObject::usableConnection() const {
    if (!m_connection->isOpen())
        throw serverUnavailableError();
    return *m_connection;
}

DispId RemoteObject::dispatchId(QStringView name) const {
    const Apartment::Entry entry = enter();
    // "Join" and "JOIN" share one entry, while the peer is asked with the caller's spelling. A
    // lookup that throws stores nothing.
    const QString key = name.toString().toLower();
    const auto known = m_dispatchIds.constFind(key);
    if (known != m_dispatchIds.constEnd())
        return *known;
    const DispId id = usableConnection().lookupName(m_id, name);
    m_dispatchIds.insert(key, id);
    return id;
}

Variant RemoteObject::invoke(DispId id, InvokeKind kind, std::span<Variant> args) {
    const Apartment::Entry entry = enter();
    return usableConnection().call(m_id, nullptr, id, kind, args);
}

Variant RemoteObject::invoke(const MemberName& name, InvokeKind kind, std::span<Variant> args) {
    const Apartment::Entry entry = enter();
    // The name travels with the call, so no dispatchId request has to come first.
    return usableConnection().call(m_id, &name, kDispIdUnknown, kind, args);
}

Unknown* RemoteObject::queryInterface(const Guid& iid) noexcept {
    if (Unknown* own = Object::queryInterface(iid))
        return own;
    try {
        const Apartment::Entry entry = enter();
        // Both yes and no are remembered. When the peer cannot be asked, the exception comes
        // before the insertion, so the next query asks again.
        auto known = m_interfaces.find(iid);
        if (known == m_interfaces.end())
            known = m_interfaces.emplace(iid, usableConnection().queryInterface(m_id, iid)).first;
        return known->second ? static_cast<Object*>(this) : nullptr;
    } catch (const Error& error) {
        // The answer can only be "not supported"; why the peer gave no answer goes to the log.
        qCWarning(lcComRemote).noquote() << QStringLiteral("object %1 answers no interface %2: the peer could not be asked (error %3): %4")
                                                .arg(m_id)
                                                .arg(iid.toString())
                                                .arg(error.number())
                                                .arg(error.description());
        return nullptr;
    } catch (...) {
        qCWarning(lcComRemote).noquote() << QStringLiteral("object %1 answers no interface %2: the peer could not be asked").arg(m_id).arg(iid.toString());
        return nullptr;
    }
}

QString RemoteObject::typeName() const {
    const Apartment::Entry entry = enter();
    // The optional tells "not asked yet" from an empty name.
    if (!m_typeName)
        m_typeName = usableConnection().typeName(m_id);
    return *m_typeName;
}

}  // namespace com::remote
