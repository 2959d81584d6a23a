#include "com/remote/remoteobject.h"

#include "com/remote/apartment.h"
#include "com/remote/connection.h"
#include "com/remote/rpcerrors.h"

namespace com::remote {

RemoteObject::RemoteObject(std::shared_ptr<Connection> connection, uint64_t id, uint64_t originApartment,
                           uint64_t originId)
    : m_connection(std::move(connection)), m_id(id), m_originApartment(originApartment), m_originId(originId) {}

RemoteObject::~RemoteObject() {
    // From another thread the references stay until the connection closes.
    if (m_connection->apartment().isCurrentThread()) {
        m_connection->apartment().removeProxy(*this);
        m_connection->proxyGone(m_id, m_received);
    }
}

Connection& RemoteObject::usableConnection() const {
    if (!m_connection->apartment().isCurrentThread())
        throw Error(RPC_E_WRONG_THREAD, QStringLiteral("com.remote"),
                    QStringLiteral("The object was received by another thread"));
    if (!m_connection->isOpen())
        throw disconnectedError();
    return *m_connection;
}

DispId RemoteObject::dispatchId(QStringView name) const {
    const QString key = name.toString().toLower();
    const auto known = m_dispatchIds.constFind(key);
    if (known != m_dispatchIds.constEnd())
        return *known;
    const DispId id = usableConnection().lookupName(m_id, name);
    m_dispatchIds.insert(key, id);
    return id;
}

Variant RemoteObject::invoke(DispId id, InvokeKind kind, std::span<Variant> args) {
    return usableConnection().call(m_id, nullptr, id, kind, args);
}

Variant RemoteObject::invoke(const MemberName& name, InvokeKind kind, std::span<Variant> args) {
    return usableConnection().call(m_id, &name, kDispIdUnknown, kind, args);
}

Unknown* RemoteObject::queryInterface(const Guid& iid) noexcept {
    if (Unknown* own = Object::queryInterface(iid))
        return own;
    try {
        auto known = m_interfaces.find(iid);
        if (known == m_interfaces.end())
            known = m_interfaces.emplace(iid, usableConnection().queryInterface(m_id, iid)).first;
        return known->second ? static_cast<Object*>(this) : nullptr;
    } catch (...) {
        return nullptr;
    }
}

QString RemoteObject::typeName() const {
    if (!m_typeName)
        m_typeName = usableConnection().typeName(m_id);
    return *m_typeName;
}

}  // namespace com::remote
