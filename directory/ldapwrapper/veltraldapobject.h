/*
 * Keeps the state of one directory session behind an automation interface: a connection, the
 * message of the search that last succeeded, the entry inside it, and the DN and values read from
 * that entry. A caller first opens a connection with an init call, then binds, searches and reads.
 * The reading calls work on the kept entry and take no entry argument, so their answers depend on
 * which search last succeeded.
 */
#pragma once

#include "ldapwrapper/veltraldapwrapper.h"

#include "com/dispatch.h"
#include "com/supporterrorinfo.h"
#include "ldap/seftldap.h"

#include <QString>

#include <memory>
#include <optional>

namespace ldapwrapper {

// The directory access object: connect (optionally over TLS), bind, look up exactly one entry and
// read its DN and attribute values, over the directory client library. Apartment-threaded: one
// call at a time.
class Veltra_LDAP_Object final
    : public com::AutomationObject<Veltra_LDAP_Object, IVeltra_LDAP_Object, com::ISupportErrorInfo> {
public:
    Veltra_LDAP_Object() = default;
    ~Veltra_LDAP_Object() override;

    com::Hresult veltra_ldap_init(const QString& defhost, int32_t defport, int16_t refChasing) override;
    com::Hresult veltra_ldap_unbind() override;
    com::Hresult get_veltra_ldap_errno(int32_t* pVal) override;
    com::Hresult veltra_ldap_err2string(int32_t err, QString* errStr) override;
    com::Hresult veltra_ldap_ssl_init(const QString& hostname, int32_t port, const QString& keyfile_dn,
                                      int16_t refChasing) override;
    com::Hresult veltra_ldap_simple_bind_s(const QString& who, const QString& passwd) override;
    com::Hresult veltra_ldap_search_s(const QString& base, int32_t scope, const QString& filter, const QString* attrs,
                                      int32_t attrsonly) override;
    com::Hresult veltra_ldap_get_dn(QString* disName) override;
    com::Hresult veltra_ldap_get_values(const QString& attrName, com::Variant* pVariant) override;
    com::Hresult veltra_ldap_ssl_client_init(const QString& keyring, const QString& keyring_pw, int32_t ssl_timeout,
                                             int32_t* pSSLReasonCode) override;

    com::Hresult InterfaceSupportsErrorInfo(const com::Guid& iid) override;

    // True while a connection handle is held, which says nothing about the server: an init to a
    // port where nothing listens succeeds, and the bind is what fails.
    bool isConnected() const noexcept { return m_ld != nullptr; }
    // The connection, for tests that look at its options.
    const seftldap::Connection* connection() const noexcept { return m_ld.get(); }

    static const com::DispatchTable& dispatchTable();

private:
    // unique_ptr calls its deleter only for a non-null pointer, so an empty handle costs no
    // library call.
    struct ConnectionRelease {
        void operator()(seftldap::Connection* connection) const noexcept;
    };
    struct ResultRelease {
        void operator()(seftldap::Message* result) const noexcept;
    };
    struct ValuesRelease {
        void operator()(char** values) const noexcept;
    };
    using ConnectionHandle = std::unique_ptr<seftldap::Connection, ConnectionRelease>;
    using ResultHandle = std::unique_ptr<seftldap::Message, ResultRelease>;
    using ValuesHandle = std::unique_ptr<char*, ValuesRelease>;

    enum class OnLibraryFailure { KeepConnection, DropConnection };

    // Being noexcept, it has to turn whatever the body throws into a result; an exception leaving
    // it would end the process.
    template <class Body>
    com::Hresult guarded(OnLibraryFailure onFailure, Body&& body) noexcept;
    com::Hresult connect(seftldap::Connection* connection, int16_t refChasing);
    void releaseAll();
    void dropConnection() noexcept;

    // Declared before the result and the values, so it is destroyed after them.
    ConnectionHandle m_ld;
    ResultHandle m_result;
    // Borrowed, so it dangles once m_result is replaced or reset; the two have to change together.
    seftldap::Entry* m_entry = nullptr;  // in m_result
    // A bind or search without a connection answers S_FALSE and leaves this at 0 on a new object.
    int32_t m_errno = 0;
    ValuesHandle m_values;
    std::optional<QString> m_dn;
};

}  // namespace ldapwrapper
