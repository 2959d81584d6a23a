#include "bridges/core/bridgeobject.h"

#include "bridges/core/helperreference.h"

#include "com/error.h"
#include "com/hresult.h"

namespace bridge {
namespace {
QString textOf(const char16_t* text) {
    return text ? QString::fromUtf16(text) : QString();
}
}  // namespace

BridgeObject::BridgeObject(const BridgeIdentity& identity, com::Observer<com::Unknown> outer)
    : m_identity(identity), m_outer(outer) {}

QString BridgeObject::versionMessage(int32_t majorVersion, int32_t minorVersion) {
    return QStringLiteral("Incompatible \"Jeltan.dll\" version: expecting %1.%2 but got %3.%4")
        .arg(kMajorVersion)
        .arg(kMinorVersion)
        .arg(majorVersion)
        .arg(minorVersion);
}

QString BridgeObject::stampMessage(QStringView jarStamp) const {
    const QString name = textOf(m_identity.name);
    return QStringLiteral("\"%1.dll\" and \"%1.jar\" versions mismatch: \"%2\" and \"%3\"")
        .arg(name, textOf(m_identity.stamp), jarStamp.toString());
}

com::Hresult BridgeObject::initialize(intptr_t, jeltan::IJeltanHelper* helper, int32_t majorVersion,
                                      int32_t minorVersion, const char16_t* jarStamp) {
    QString message;
    if (majorVersion != kMajorVersion || minorVersion < kMinorVersion)
        message = versionMessage(majorVersion, minorVersion);
    else if (!jarStamp || textOf(jarStamp) != textOf(m_identity.stamp))
        message = stampMessage(textOf(jarStamp));
    else if (!helper)
        message = QStringLiteral("No helper");
    if (!message.isEmpty()) {
        jeltan::IJeltanBridgeObject& self = *this;
        return self.raiseError(reinterpret_cast<const char16_t*>(message.utf16()));
    }
    setCurrentHelper(helper);
    helper->bridgeInitialized();
    return com::S_OK;
}

com::Hresult BridgeObject::shutdown(intptr_t) { return com::S_OK; }

com::Hresult BridgeObject::getModuleHandle(void** moduleHandle) {
    if (!moduleHandle)
        return com::E_POINTER;
    *moduleHandle = nullptr;
    return com::S_OK;
}

com::Hresult BridgeObject::raiseError(const char16_t* description) {
    try {
        com::setErrorInfo({textOf(m_identity.name), textOf(description), QString(), 0});
    } catch (...) {
    }
    return com::E_FAIL;
}

com::Unknown* BridgeObject::queryInterface(const com::Guid& iid) noexcept {
    if (iid == com::kIidUnknown)
        return static_cast<com::Object*>(this);
    if (m_outer)
        return m_outer->queryInterface(iid);
    if (iid == jeltan::IJeltanBridgeObject::kIid)
        return static_cast<jeltan::IJeltanBridgeObject*>(this);
    return nullptr;
}

com::DispId BridgeObject::dispatchId(QStringView) const { return com::kDispIdUnknown; }

com::Variant BridgeObject::invoke(com::DispId, com::InvokeKind, std::span<com::Variant>) {
    throw com::Error(com::kErrMemberNotSupported);
}

QString BridgeObject::typeName() const { return textOf(m_identity.name); }

}  // namespace bridge
