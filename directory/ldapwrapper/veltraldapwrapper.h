#pragma once

// The wrapper's type library: identities and the dual interface IVeltra_LDAP_Object, members in
// interface order (dispatch ids 1 to 10). Every member answers S_OK, S_FALSE (a directory
// failure or refusal: read veltra_ldap_errno), E_FAIL (the library failed during the call) or,
// in veltra_ldap_get_values, E_OUTOFMEMORY.

#include "com/guid.h"
#include "com/hresult.h"
#include "com/module.h"
#include "com/object.h"
#include "com/variant.h"

#include <QString>

#include <cstdint>

namespace ldapwrapper {

inline constexpr char kProgId[] = "Veltra_LDAP_Wrapper.Veltra_LDAP_Object.1";
inline constexpr char kVersionIndependentProgId[] = "Veltra_LDAP_Wrapper.Veltra_LDAP_Object";
inline constexpr char kClassDescription[] = "Veltra_LDAP_Object Class";
inline constexpr com::Guid kClsidVeltraLdapObject = com::Guid::literal("{BC4D1C56-5913-4DD2-A8D5-F52BA08E7B9E}");
inline constexpr com::Guid kLibidVeltraLdapWrapper = com::Guid::literal("{D79AFDB1-6560-4B80-A290-E88D9B8FC767}");
inline constexpr uint32_t kTypeLibLocale = 0x409;
inline constexpr com::TypeLibrary kTypeLibrary{kLibidVeltraLdapWrapper, 1, 0, "Veltra_LDAP_Wrapper 1.0 Type Library",
                                               kTypeLibLocale};
// The module's name, its text 100 in the resource table "Veltra_LDAP_Wrapper".
inline constexpr char kModuleName[] = "Veltra_LDAP_Wrapper";
inline constexpr int32_t kModuleNameResource = 100;

// Dispatch ids of the interface's members.
enum DispId : int32_t {
    kDispInit = 1,
    kDispUnbind,
    kDispErrno,
    kDispErr2String,
    kDispSslInit,
    kDispSimpleBind,
    kDispSearch,
    kDispGetDn,
    kDispGetValues,
    kDispSslClientInit,
};

class IVeltra_LDAP_Object : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{96166879-A118-470F-8A66-24AC0D1D7BD9}");

    virtual com::Hresult veltra_ldap_init(const QString& defhost, int32_t defport, int16_t refChasing) = 0;
    virtual com::Hresult veltra_ldap_unbind() = 0;
    virtual com::Hresult get_veltra_ldap_errno(int32_t* pVal) = 0;
    virtual com::Hresult veltra_ldap_err2string(int32_t err, QString* errStr) = 0;
    virtual com::Hresult veltra_ldap_ssl_init(const QString& hostname, int32_t port, const QString& keyfile_dn,
                                              int16_t refChasing) = 0;
    virtual com::Hresult veltra_ldap_simple_bind_s(const QString& who, const QString& passwd) = 0;
    virtual com::Hresult veltra_ldap_search_s(const QString& base, int32_t scope, const QString& filter,
                                              const QString* attrs, int32_t attrsonly) = 0;
    virtual com::Hresult veltra_ldap_get_dn(QString* disName) = 0;
    virtual com::Hresult veltra_ldap_get_values(const QString& attrName, com::Variant* pVariant) = 0;
    virtual com::Hresult veltra_ldap_ssl_client_init(const QString& keyring, const QString& keyring_pw,
                                                     int32_t ssl_timeout, int32_t* pSSLReasonCode) = 0;

protected:
    ~IVeltra_LDAP_Object() override = default;
};

}  // namespace ldapwrapper
