/*
 * Wraps libldap in handles and C-style functions with the C API's result codes. A connection is
 * opened without network traffic; bind and search then check their handles, ask the fault plan,
 * and call libldap through boundedCall(), which guards a TLS handshake with a deadline. Result
 * codes live in libldap's handle, or in a per-thread variable while there is no connection. A
 * search result owns its entry, so it must be released after the last use of that entry.
 */
#include "ldap/seftldap.h"

#include "ldap/faultplan.h"
#include "ldap/socketwatch.h"
#include "ldap/tlskeyring.h"
#include "win/codepage.h"

#include <sys/time.h>

#include <ldap.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>

namespace seftldap {

struct Entry {
    LDAPMessage* message = nullptr;
};

// Owns the libldap message chain. `first` is stored inside, so the entry handed out needs no
// release of its own and ends with the result.
struct Message {
    LDAPMessage* message = nullptr;
    Entry first;
};

// Allocated once and never moved: the socket watch registers its own address with libldap, so it
// must stay in place until the unbind.
struct Connection {
    LDAP* ld = nullptr;
    std::set<int> optionsOn;
    int timeLimitSeconds = 0;  // 0: none
    bool secure = false;
    SocketWatch socket;  // ldaps with a time limit: the handshake is bounded too
};

namespace {

constexpr int kLdapPort = 389;
constexpr int kLdapsPort = 636;

// The C API numbers the client's own failures from 81 up, in libldap's order of -1 down to -17.
constexpr int kClientCodeBase = 80;

// libldap's time-out for "wait as long as it takes".
constexpr time_t kNoTimeLimit = -1;

// Per thread, so that a failed init on one thread does not change what another reads through
// seft_ldap_get_errno(nullptr).
thread_local int lastInitCode = kSuccess;

// libldap's code as this library answers it.
int apiCode(int code) {
    // The numbers run downwards, so SERVER_DOWN (-1) is the upper bound. -1 gives 80 + 1 = 81 and
    // -5 gives 85; server codes such as 32, and codes already converted, pass unchanged.
    if (code <= LDAP_SERVER_DOWN && code >= LDAP_REFERRAL_LIMIT_EXCEEDED)
        return kClientCodeBase - code;
    return code;
}

// The same range seen from the API's side, 81 to 97, for turning a code back into libldap's.
bool isClientCode(int code) {
    return code >= kClientCodeBase - LDAP_SERVER_DOWN && code <= kClientCodeBase - LDAP_REFERRAL_LIMIT_EXCEEDED;
}

// Bounds the waits of a connection; a connect time-out set before (the key ring's) stays.
int setTimeLimit(Connection* connection, int seconds) {
    if (seconds < 0)
        return kParamError;
    connection->timeLimitSeconds = seconds;
    // Only ldaps needs the watch. It has to be attached before the socket opens, as libldap
    // reports the socket at connect time.
    if (seconds > 0 && connection->secure && !connection->socket.attach(connection->ld))
        return kParamError;
    if (seconds == 0) {
        // Removes the limit on waits only; a connect time-out already set is left alone.
        const timeval none{kNoTimeLimit, 0};
        return ldap_set_option(connection->ld, LDAP_OPT_TIMEOUT, &none) == LDAP_OPT_SUCCESS ? kSuccess : kParamError;
    }
    const timeval limit{seconds, 0};
    if (ldap_set_option(connection->ld, LDAP_OPT_TIMEOUT, &limit) != LDAP_OPT_SUCCESS)
        return kParamError;
    // libldap answers with an allocated copy, or null when no connect time-out is set. Only that
    // fact is needed, so the copy is freed at once.
    timeval* connectLimit = nullptr;
    ldap_get_option(connection->ld, LDAP_OPT_NETWORK_TIMEOUT, &connectLimit);
    const bool keep = connectLimit != nullptr;
    ldap_memfree(connectLimit);
    if (!keep && ldap_set_option(connection->ld, LDAP_OPT_NETWORK_TIMEOUT, &limit) != LDAP_OPT_SUCCESS)
        return kParamError;
    return kSuccess;
}

void setCode(Connection* connection, int code) {
    if (connection)
        ldap_set_option(connection->ld, LDAP_OPT_RESULT_CODE, &code);
    else
        lastInitCode = code;
}

// A call that may open the connection's socket: over TLS, the handshake ends with the time limit.
template <class Call>
int boundedCall(Connection* connection, Call&& call) {
    // Needed only while no socket is open, since the handshake follows the connect. On an open
    // connection libldap's own time-out bounds the waits.
    std::optional<SocketDeadline> deadline;
    if (connection->secure && connection->timeLimitSeconds > 0 && !connection->socket.hasSocket())
        deadline.emplace(connection->socket, connection->timeLimitSeconds);
    int rc = apiCode(call());
    // The deadline ends the call by shutting the socket down, which libldap reports as some
    // connection failure. With a limit of 5 seconds, the caller gets 85 (time-out) instead, and
    // seft_ldap_get_errno agrees.
    if (deadline && deadline->passed()) {
        rc = kTimeout;
        setCode(connection, rc);
    }
    return rc;
}

// The fault plan's answer for the function: throws, or the code to fail with.
std::optional<int> injected(const char* function, Connection* connection = nullptr) {
    const std::optional<FaultPlan::Fault> fault = FaultPlan::current().fault(function);
    if (!fault)
        return std::nullopt;
    // Stored before the throw, so that a caller that catches LibraryError can still read the code.
    setCode(connection, fault->code);
    if (fault->raises)
        throw LibraryError(std::string(function) + ": the directory library failed");
    return fault->code;
}

// "scheme://host:port" for every host of a blank-separated list; a host given as an address
// with its scheme is kept as it is, one with its own port keeps that port.
QByteArray addressOf(const char* host, int port, bool secure) {
    const QString scheme = secure ? QStringLiteral("ldaps://") : QStringLiteral("ldap://");
    const int defaultPort = port > 0 ? port : (secure ? kLdapsPort : kLdapPort);
    QStringList hosts = QString::fromUtf8(host ? host : "").split(u' ', Qt::SkipEmptyParts);
    if (hosts.isEmpty())
        hosts.append(QString());
    QStringList addresses;
    for (const QString& h : hosts) {
        if (h.contains(QStringLiteral("://")))
            addresses.append(h);
        else if (h.contains(u':'))
            addresses.append(scheme + h);
        else
            addresses.append(scheme + h + u':' + QString::number(defaultPort));
    }
    return addresses.join(u' ').toUtf8();
}

Connection* open(const char* function, const char* host, int port, bool secure) {
    // Reset first, so that an earlier failure on this thread is not reported for this call.
    lastInitCode = kSuccess;
    if (injected(function))
        return nullptr;
    LDAP* ld = nullptr;
    const int rc = ldap_initialize(&ld, addressOf(host, port, secure).constData());
    if (rc != LDAP_SUCCESS || !ld) {
        // Covers success without a handle as well, so a null answer always comes with a code other
        // than 0.
        lastInitCode = rc != LDAP_SUCCESS ? apiCode(rc) : kParamError;
        return nullptr;
    }
    const int version = LDAP_VERSION3;
    ldap_set_option(ld, LDAP_OPT_PROTOCOL_VERSION, &version);
    if (secure)
        tls::applyTo(ld);
    auto* connection = new Connection;
    connection->ld = ld;
    connection->secure = secure;
    return connection;
}

}  // namespace

Connection* seft_ldap_init(const char* host, int port) {
    return open("seft_ldap_init", host, port, false);
}

Connection* seft_ldap_ssl_init(const char* host, int port, const char* /*keyName: no client certificates*/) {
    return open("seft_ldap_ssl_init", host, port, true);
}

int seft_ldap_ssl_client_init(const char* keyring, const char* keyringPassword, int timeoutSeconds, int* reasonCode) {
    if (reasonCode)
        *reasonCode = 0;
    // Comes after the reason code is set, so the caller finds 0 there on an injected failure too.
    if (const std::optional<int> code = injected("seft_ldap_ssl_client_init"))
        return *code;
    const QString path = keyring ? win::fromAnsi(QByteArray(keyring)) : QString();
    return tls::setKeyring(path, QByteArray(keyringPassword ? keyringPassword : ""), timeoutSeconds);
}

int seft_ldap_set_option(Connection* connection, int option, const void* value) {
    if (!connection)
        return kParamError;
    if (const std::optional<int> code = injected("seft_ldap_set_option", connection))
        return *code;
    bool on = value != nullptr;
    switch (option) {
    case kOptionReferrals: {
        const int rc = ldap_set_option(connection->ld, LDAP_OPT_REFERRALS, on ? LDAP_OPT_ON : LDAP_OPT_OFF);
        if (rc != LDAP_OPT_SUCCESS)
            return kParamError;
        break;
    }
    case kOptionRecorded:
        break;
    case kOptionTimeLimit: {
        // Here `value` must point to an int; the other options look only at null or non-null, so
        // kOptionOn must not be passed for this one.
        const int seconds = on ? *static_cast<const int*>(value) : 0;
        if (const int rc = setTimeLimit(connection, seconds); rc != kSuccess)
            return rc;
        // A pointer to 0 switches the limit off, so it is recorded as off although `value` is not
        // null.
        on = seconds > 0;
        break;
    }
    default:
        return kParamError;
    }
    if (on)
        connection->optionsOn.insert(option);
    else
        connection->optionsOn.erase(option);
    return kSuccess;
}

bool seft_ldap_option_is_on(const Connection* connection, int option) {
    return connection && connection->optionsOn.count(option) > 0;
}

int seft_ldap_simple_bind_s(Connection* connection, const char* dn, const char* password) {
    if (!connection)
        return kParamError;
    if (const std::optional<int> code = injected("seft_ldap_simple_bind_s", connection))
        return *code;
    berval credentials{};
    // berval has a non-const pointer, hence the cast; a null password is sent as an empty one.
    credentials.bv_val = const_cast<char*>(password ? password : "");
    credentials.bv_len = std::strlen(credentials.bv_val);
    return boundedCall(connection, [&] {
        return ldap_sasl_bind_s(connection->ld, dn, LDAP_SASL_SIMPLE, &credentials, nullptr, nullptr, nullptr);
    });
}

int seft_ldap_search_s(Connection* connection, const char* base, int scope, const char* filter, char** attributes,
                       int attributesOnly, Message** result) {
    // Cleared before any failure or injected throw, so the caller can pass it to seft_ldap_msgfree
    // whatever happens.
    if (result)
        *result = nullptr;
    if (!connection || !result)
        return kParamError;
    if (const std::optional<int> code = injected("seft_ldap_search_s", connection))
        return *code;
    LDAPMessage* message = nullptr;
    timeval limit{connection->timeLimitSeconds, 0};  // also the server's time limit
    const int rc = boundedCall(connection, [&] {
        return ldap_search_ext_s(connection->ld, base, scope, filter, attributes, attributesOnly, nullptr, nullptr,
                                 connection->timeLimitSeconds > 0 ? &limit : nullptr, LDAP_NO_LIMIT, &message);
    });
    // Tested apart from `rc`: a search stopped by a limit can fail and still bring entries, which
    // would leak if dropped here.
    if (message) {
        auto* r = new Message;
        r->message = message;
        *result = r;
    }
    return rc;
}

int seft_ldap_count_entries(Connection* connection, Message* result) {
    if (!connection || !result)
        return -1;
    if (injected("seft_ldap_count_entries", connection))
        return -1;
    return ldap_count_entries(connection->ld, result->message);
}

// Every call refills the same slot in the result, so the pointer is valid until seft_ldap_msgfree
// and must not be freed.
Entry* seft_ldap_first_entry(Connection* connection, Message* result) {
    if (!connection || !result)
        return nullptr;
    if (injected("seft_ldap_first_entry", connection))
        return nullptr;
    result->first.message = ldap_first_entry(connection->ld, result->message);
    return result->first.message ? &result->first : nullptr;
}

char* seft_ldap_get_dn(Connection* connection, Entry* entry) {
    if (!connection || !entry)
        return nullptr;
    if (injected("seft_ldap_get_dn", connection))
        return nullptr;
    return ldap_get_dn(connection->ld, entry->message);
}

char** seft_ldap_get_values(Connection* connection, Entry* entry, const char* attribute) {
    if (!connection || !entry)
        return nullptr;
    if (injected("seft_ldap_get_values", connection))
        return nullptr;
    berval** values = ldap_get_values_len(connection->ld, entry->message, attribute);
    if (!values)
        return nullptr;
    // One block: the pointers, a null one, then the texts each ending in a 0 byte.
    const int count = ldap_count_values_len(values);
    // Values "ab" and "c" with 8-byte pointers take 3 * 8 + 3 + 2 = 29 bytes. A single free then
    // releases pointers and texts together.
    size_t size = sizeof(char*) * size_t(count + 1);
    for (int i = 0; i < count; ++i)
        size += values[i]->bv_len + 1;
    auto** block = static_cast<char**>(std::malloc(size));
    if (!block) {
        ldap_value_free_len(values);
        // Stored as libldap's negative number; seft_ldap_get_errno converts it when read.
        setCode(connection, LDAP_NO_MEMORY);
        return nullptr;
    }
    char* text = reinterpret_cast<char*>(block + count + 1);
    for (int i = 0; i < count; ++i) {
        block[i] = text;
        // Copied by length, as a berval need not end in a 0 byte. A value containing one is copied
        // whole, but reads as a C string only up to it.
        std::memcpy(text, values[i]->bv_val, values[i]->bv_len);
        text += values[i]->bv_len;
        *text++ = '\0';
    }
    block[count] = nullptr;
    ldap_value_free_len(values);
    return block;
}

// Relies on the closing null pointer; a null array counts as 0.
int seft_ldap_count_values(char** values) {
    int count = 0;
    while (values && values[count])
        ++count;
    return count;
}

void seft_ldap_value_free(char** values) {
    std::free(values);
}

void seft_ldap_msgfree(Message* result) {
    if (!result)
        return;
    ldap_msgfree(result->message);
    delete result;
}

void seft_ldap_memfree(char* text) {
    ldap_memfree(text);
}

int seft_ldap_unbind(Connection* connection) {
    if (!connection)
        return kParamError;
    // An injected failure returns before anything is released, so the connection is still valid
    // and still the caller's.
    if (const std::optional<int> code = injected("seft_ldap_unbind", connection))
        return *code;
    // Must come before the delete: closing the socket calls back into the SocketWatch inside the
    // connection.
    const int rc = ldap_unbind_ext_s(connection->ld, nullptr, nullptr);
    delete connection;
    return apiCode(rc);
}

const char* seft_ldap_err2string(int code) {
    // The returned code is ignored, so a fault shows in the answer only when it throws.
    injected("seft_ldap_err2string");
    switch (code) {
    case kNoResultsReturned:
        return "No results returned";
    case kMoreResultsToReturn:
        return "More results to return";
    case kTimeout:
        return "The directory server did not answer in time";
    default:
        // 81 goes back to 80 - 81 = -1, the number under which libldap keeps the text.
        return ldap_err2string(isClientCode(code) ? kClientCodeBase - code : code);
    }
}

int seft_ldap_get_errno(Connection* connection) {
    if (!connection)
        return lastInitCode;
    int code = kSuccess;
    ldap_get_option(connection->ld, LDAP_OPT_RESULT_CODE, &code);
    return apiCode(code);
}

}  // namespace seftldap
