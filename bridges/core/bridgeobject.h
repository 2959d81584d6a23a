#pragma once

#include "jeltan/bridgeinterfaces.h"

#include "com/dispatch.h"

#include <QString>

namespace bridge {

// What names a bridge library: its name ("VeltraBridge") and build stamp.
struct BridgeIdentity {
    const char16_t* name;
    const char16_t* stamp;
};

// The one COM class of a bridge library: the version handshake that hands the
// library the run time's helper. It answers IUnknown and IJeltanBridgeObject
// only; made with an outer object it answers IUnknown and leaves every other
// interface to the outer object.
class BridgeObject : public com::Object, public jeltan::IJeltanBridgeObject, public com::Dispatchable {
public:
    static constexpr int32_t kMajorVersion = 1;
    static constexpr int32_t kMinorVersion = 11;

    explicit BridgeObject(const BridgeIdentity& identity, com::Observer<com::Unknown> outer = nullptr);

    com::Hresult initialize(intptr_t reserved, jeltan::IJeltanHelper* helper, int32_t majorVersion,
                            int32_t minorVersion, const char16_t* jarStamp) override;
    com::Hresult shutdown(intptr_t reserved) override;
    com::Hresult getModuleHandle(void** moduleHandle) override;
    com::Hresult raiseError(const char16_t* description) override;

    com::Unknown* queryInterface(const com::Guid& iid) noexcept override;
    com::DispId dispatchId(QStringView name) const override;
    com::Variant invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;
    using com::Dispatchable::invoke;
    QString typeName() const override;

    // The refusal texts of the handshake.
    static QString versionMessage(int32_t majorVersion, int32_t minorVersion);
    QString stampMessage(QStringView jarStamp) const;

private:
    const BridgeIdentity& m_identity;
    com::Observer<com::Unknown> m_outer;
};

// The class a bridge library registers: Identity::identity() names it.
template <class Identity>
class BridgeClass final : public BridgeObject {
public:
    BridgeClass() : BridgeObject(Identity::identity()) {}
    explicit BridgeClass(com::Observer<com::Unknown> outer) : BridgeObject(Identity::identity(), outer) {}

    static com::Ptr<com::Dispatchable> createAggregated(const com::Ptr<com::Unknown>& outer) {
        return com::Ptr<com::Dispatchable>(com::makeObject<BridgeClass>(outer.get()));
    }
};

}  // namespace bridge
