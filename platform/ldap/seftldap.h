#pragma once

// The directory client library: the functions of the LDAP C API with the prefix "seft_", over
// OpenLDAP's libldap. Texts are UTF-8 except the key-ring path (the ANSI code page). Result
// codes are LDAP result codes (0 = success); the client's own failures have the C API's numbers
// 81 to 97 (libldap's -1 to -17). Any function may throw seftldap::LibraryError when the fault
// plan says so.

#include <cstdint>

namespace seftldap {

struct Connection;  // a connection handle
struct Message;     // a search result
struct Entry;       // an entry of a search result (owned by the result)

// Option numbers of seft_ldap_set_option.
inline constexpr int kOptionReferrals = 2;   // referral chasing: on (non-null) or off (null)
inline constexpr int kOptionRecorded = 224;  // accepted and kept, changes nothing here
// The time-out in seconds (a pointer to an int; null or 0: none) of the connect, of every wait
// for the server and of each search's time limit. A connect time-out of the key ring stays.
inline constexpr int kOptionTimeLimit = 4;
// The "on" value of an option: the pointer value 1, as the C API's LDAP_OPT_ON.
inline const void* const kOptionOn = reinterpret_cast<const void*>(intptr_t(1));

// Search scopes.
inline constexpr int kScopeBase = 0;
inline constexpr int kScopeOneLevel = 1;
inline constexpr int kScopeSubtree = 2;

// Result codes the library names itself.
inline constexpr int kSuccess = 0;
inline constexpr int kNoSuchObject = 32;
inline constexpr int kInvalidCredentials = 49;
inline constexpr int kUnwillingToPerform = 53;
inline constexpr int kServerDown = 81;
inline constexpr int kTimeout = 85;
inline constexpr int kFilterError = 87;
inline constexpr int kParamError = 89;
inline constexpr int kNoResultsReturned = 94;
inline constexpr int kMoreResultsToReturn = 95;

// A connection to "ldap://host:port" (or "ldaps://" for ssl_init); none when the address cannot
// be used: seft_ldap_get_errno(nullptr) then tells why. Nothing is sent before the first bind or
// search.
Connection* seft_ldap_init(const char* host, int port);
Connection* seft_ldap_ssl_init(const char* host, int port, const char* keyName);
// The certificate authorities that ldaps connections made after it verify the server against:
// `keyring` is a PEM file of certificates or a PKCS#12 file opened with `keyringPassword`.
// `timeoutSeconds` above 0 bounds the connect of later connections. `reasonCode` gets 0.
int seft_ldap_ssl_client_init(const char* keyring, const char* keyringPassword, int timeoutSeconds, int* reasonCode);
int seft_ldap_set_option(Connection* connection, int option, const void* value);
int seft_ldap_simple_bind_s(Connection* connection, const char* dn, const char* password);
// Every attribute is asked for when `attributes` is null. `*result` may be set also when the
// search fails; the caller releases it with seft_ldap_msgfree.
int seft_ldap_search_s(Connection* connection, const char* base, int scope, const char* filter,
                       char** attributes, int attributesOnly, Message** result);
int seft_ldap_count_entries(Connection* connection, Message* result);  // -1 on failure
Entry* seft_ldap_first_entry(Connection* connection, Message* result);
char* seft_ldap_get_dn(Connection* connection, Entry* entry);  // release with seft_ldap_memfree
// The values of an attribute as texts, ending in a null pointer; none when the entry lacks it.
char** seft_ldap_get_values(Connection* connection, Entry* entry, const char* attribute);
int seft_ldap_count_values(char** values);
void seft_ldap_value_free(char** values);
void seft_ldap_msgfree(Message* result);
void seft_ldap_memfree(char* text);
int seft_ldap_unbind(Connection* connection);  // releases the connection
const char* seft_ldap_err2string(int code);     // the library's own, valid for the process
// The last result code of the connection; with none, this thread's last failed init.
int seft_ldap_get_errno(Connection* connection);

// For tests: whether an option was set on (kOptionRecorded is only kept; kOptionTimeLimit is on
// with a time-out above 0).
bool seft_ldap_option_is_on(const Connection* connection, int option);

}  // namespace seftldap
