// The late-bound members of Veltra_LDAP_Object: each calls its interface member; a failed
// HRESULT raises it with the error information, success codes answer the result.
#include "ldapwrapper/veltraldapobject.h"

namespace ldapwrapper {

namespace {

using Self = Veltra_LDAP_Object;

void init(Self& self, const QString& host, int32_t port, int16_t refChasing) {
    com::checkHresult(self.veltra_ldap_init(host, port, refChasing));
}

void unbind(Self& self) {
    com::checkHresult(self.veltra_ldap_unbind());
}

// The out parameter of the interface member becomes the property's value.
int32_t errorNumber(Self& self) {
    int32_t value = 0;
    com::checkHresult(self.get_veltra_ldap_errno(&value));
    return value;
}

QString err2string(Self& self, int32_t err) {
    QString text;
    com::checkHresult(self.veltra_ldap_err2string(err, &text));
    return text;
}

void sslInit(Self& self, const QString& host, int32_t port, const QString& keyName, int16_t refChasing) {
    com::checkHresult(self.veltra_ldap_ssl_init(host, port, keyName, refChasing));
}

// S_FALSE is a success code, so a refused bind does not raise here. A wrong password returns
// normally, and a late-bound caller learns of it only by reading veltra_ldap_errno afterwards.
void simpleBind(Self& self, const QString& who, const QString& password) {
    com::checkHresult(self.veltra_ldap_simple_bind_s(who, password));
}

void search(Self& self, const QString& base, int32_t scope, const QString& filter, com::Variant& attrs,
            int32_t attrsOnly) {
    com::checkHresult(self.veltra_ldap_search_s(base, scope, filter, nullptr, attrsOnly));
}

// Before any search the member answers S_FALSE and clears the text, so a late-bound caller gets an
// empty string and no error.
QString dn(Self& self) {
    QString text;
    com::checkHresult(self.veltra_ldap_get_dn(&text));
    return text;
}

// On S_FALSE the member leaves the variant alone, so an attribute the entry lacks comes back as
// the default-constructed variant and not as an array without elements.
com::Variant values(Self& self, const QString& attribute) {
    com::Variant result;
    com::checkHresult(self.veltra_ldap_get_values(attribute, &result));
    return result;
}

// Late-bound callers get the reason code as the return value; when the call raises, they get no
// reason code at all.
int32_t sslClientInit(Self& self, const QString& keyring, const QString& password, int32_t timeout) {
    int32_t reason = 0;
    com::checkHresult(self.veltra_ldap_ssl_client_init(keyring, password, timeout, &reason));
    return reason;
}

}  // namespace

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid.
const com::DispatchTable& Veltra_LDAP_Object::dispatchTable() {
    // Late-bound callers look members up by these strings, so renaming a function above does not
    // touch them, while changing a string or an id does.
    static const auto table = com::DispatchTable::of<Veltra_LDAP_Object>(QStringLiteral("Veltra_LDAP_Object"))
                                  .method("veltra_ldap_init", &init, kDispInit)
                                  .method("veltra_ldap_unbind", &unbind, kDispUnbind)
                                  .get("veltra_ldap_errno", &errorNumber, kDispErrno)
                                  .method("veltra_ldap_err2string", &err2string, kDispErr2String)
                                  .method("veltra_ldap_ssl_init", &sslInit, kDispSslInit)
                                  .method("veltra_ldap_simple_bind_s", &simpleBind, kDispSimpleBind)
                                  .method("veltra_ldap_search_s", &search, kDispSearch)
                                  .method("veltra_ldap_get_dn", &dn, kDispGetDn)
                                  .method("veltra_ldap_get_values", &values, kDispGetValues)
                                  .method("veltra_ldap_ssl_client_init", &sslClientInit, kDispSslClientInit);
    return table;
}

}  // namespace ldapwrapper
