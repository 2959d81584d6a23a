#pragma once

#include "com/remote/apartment.h"

#include "com/dispatchable.h"
#include "com/object.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

namespace com::remote {

class Connection;

// The proxy of an object in another process: every late-bound call travels to
// it and waits for the answer (serving calls that come in meanwhile). It counts
// the references its peer handed over and gives them back when it goes.
// queryInterface answers Unknown and Dispatchable itself and asks the peer for
// any other interface id (once per id); the proxy then stands for the object
// as that interface, late-bound. Any thread may use it: it enters the
// apartment that received it for each request (one thread at a time).
class RemoteObject final : public Object, public virtual Dispatchable {
public:
    RemoteObject(std::shared_ptr<Connection> connection, uint64_t id, uint64_t originApartment, uint64_t originId);
    ~RemoteObject() override;

    DispId dispatchId(QStringView name) const override;
    Variant invoke(DispId id, InvokeKind kind, std::span<Variant> args) override;
    Variant invoke(const MemberName& name, InvokeKind kind, std::span<Variant> args) override;
    QString typeName() const override;
    Unknown* queryInterface(const Guid& iid) noexcept override;
    // The last release runs inside the apartment, so that a thread finding
    // the proxy there (a reference arriving for it) never takes up a dying one.
    void release() const noexcept override;

    const Connection* connection() const noexcept { return m_connection.get(); }
    uint64_t remoteId() const noexcept { return m_id; }
    uint64_t originApartment() const noexcept { return m_originApartment; }
    uint64_t originId() const noexcept { return m_originId; }
    void addReceivedReference() noexcept { ++m_received; }

private:
    Apartment::Entry enter() const;
    Connection& usableConnection() const;

    std::shared_ptr<Connection> m_connection;
    uint64_t m_id;
    uint64_t m_originApartment;
    uint64_t m_originId;
    uint64_t m_received = 1;
    mutable QHash<QString, DispId> m_dispatchIds;  // by lower-case name
    mutable std::optional<QString> m_typeName;
    std::unordered_map<Guid, bool> m_interfaces;  // answers of the peer by interface id
};

}  // namespace com::remote
