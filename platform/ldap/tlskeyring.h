#pragma once

// The certificate authorities and connect time-out that ldaps connections of this process use,
// as the last seft_ldap_ssl_client_init set them. Without one, the system's defaults apply.
// Server certificates are always verified.

#include <QByteArray>
#include <QString>

typedef struct ldap LDAP;

namespace seftldap::tls {

// `keyring` is a PEM file of certificates, or a PKCS#12 file whose certificates are read with
// `password` into a private file of this process. 0, or an LDAP result code: kParamError for
// a file that cannot be read as either, kInvalidCredentials for a PKCS#12 password that does not
// open it. A failure leaves the earlier settings in place.
int setKeyring(const QString& keyring, const QByteArray& password, int timeoutSeconds);

// Gives a new connection the settings (its own TLS context).
void applyTo(LDAP* ld);

}  // namespace seftldap::tls
