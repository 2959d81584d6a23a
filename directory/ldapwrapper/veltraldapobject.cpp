/*
 * Wraps a C-style LDAP library in a COM object that holds one connection, the single entry of a
 * search, its DN and the values read last. An init opens the connection, a bind may follow, a
 * search keeps its entry, and the getters then answer from what was kept. Expected failures return
 * S_FALSE with a code in m_errno, while guarded() turns exceptions into error results. m_entry
 * points into m_result, so the two are replaced and released together.
 */
#include "ldapwrapper/veltraldapobject.h"

#include "ldapwrapper/directorysettings.h"
#include "ldapwrapper/utf8converter.h"

#include "com/safearray.h"
#include "ldap/faultplan.h"
#include "win/codepage.h"

#include <algorithm>
#include <initializer_list>
#include <new>
#include <vector>

namespace ldapwrapper {

using namespace seftldap;
using com::Hresult;

namespace {

const QString kErrorSource = QString::fromLatin1(kVersionIndependentProgId);

bool isScope(int32_t scope) {
    return scope == kScopeBase || scope == kScopeOneLevel || scope == kScopeSubtree;
}

// A text holding a 0 byte would reach the library cut there.
bool anyHoldsNul(std::initializer_list<const Utf8Converter*> texts) {
    return std::any_of(texts.begin(), texts.end(), [](const Utf8Converter* text) { return text->holdsNul(); });
}

}  // namespace

// The deleters are noexcept, so an exception leaving one would end the process; it is swallowed
// instead. releaseAll() calls the library directly, and there an exception does reach guarded().
void Veltra_LDAP_Object::ConnectionRelease::operator()(Connection* connection) const noexcept {
    try {
        seft_ldap_unbind(connection);
    } catch (...) {
    }
}

void Veltra_LDAP_Object::ResultRelease::operator()(Message* result) const noexcept {
    try {
        seft_ldap_msgfree(result);
    } catch (...) {
    }
}

void Veltra_LDAP_Object::ValuesRelease::operator()(char** values) const noexcept {
    try {
        seft_ldap_value_free(values);
    } catch (...) {
    }
}

// Nothing is released by hand: the handles do it through their deleters, in reverse order of the
// members' declaration. Reordering the members changes whether results go before their connection.
Veltra_LDAP_Object::~Veltra_LDAP_Object() = default;

// Runs a member: what the library throws becomes E_FAIL with the connection's last code in
// m_errno (and, for the inits, the connection dropped).
template <class Body>
Hresult Veltra_LDAP_Object::guarded(OnLibraryFailure onFailure, Body&& body) noexcept {
    try {
        return body();
    } catch (const com::Error& error) {
        return com::reportError(error);
    } catch (const std::bad_alloc&) {
        // Must stand before std::exception, its base class, or it would end as E_FAIL. This branch
        // leaves m_errno and the connection as the body left them.
        return com::E_OUTOFMEMORY;
    } catch (const std::exception& failure) {
        try {
            // Asked before the connection is dropped, while there is still a handle to ask. If
            // this throws as well, m_errno keeps what the body had set.
            m_errno = seft_ldap_get_errno(m_ld.get());
        } catch (...) {
        }
        if (onFailure == OnLibraryFailure::DropConnection)
            dropConnection();
        com::setErrorInfo({kErrorSource, QString::fromUtf8(failure.what()), {}, 0});
        return com::E_FAIL;
    } catch (...) {
        if (onFailure == OnLibraryFailure::DropConnection)
            dropConnection();
        return com::E_FAIL;
    }
}

// Goes through the swallowing deleter, so it can be called while another failure is being handled.
void Veltra_LDAP_Object::dropConnection() noexcept {
    m_ld.reset();
}

// Takes a new connection (none: the library's code, S_FALSE) and sets its options, the time-out
// of the settings included; a refused option drops it again.
Hresult Veltra_LDAP_Object::connect(Connection* connection, int16_t refChasing) {
    // Ownership is taken before anything else can fail, so the connection is not lost if a later
    // step throws.
    m_ld.reset(connection);
    if (!m_ld) {
        m_errno = seft_ldap_get_errno(nullptr);
        // Without a recorded code the number would claim success beside S_FALSE, so kParamError
        // takes its place.
        if (m_errno == kSuccess)
            m_errno = kParamError;
        return com::S_FALSE;
    }
    // Read for each new connection: a changed setting applies from the next init and not to a
    // connection already open.
    const int timeoutSeconds = DirectorySettings::timeoutSeconds();
    // The library takes each value as a pointer: kOptionOn or null for a switch, the address of
    // the number for the time limit. The third pair spells out its type because deduction would
    // give const int*, and the list needs one common type.
    for (const auto& [option, value] : {std::pair{kOptionRecorded, kOptionOn},
                                        std::pair{kOptionReferrals, refChasing != 0 ? kOptionOn : nullptr},
                                        std::pair<int, const void*>{kOptionTimeLimit, &timeoutSeconds}}) {
        const int r = seft_ldap_set_option(m_ld.get(), option, value);
        if (r != kSuccess) {
            // Released and unbound directly instead of by reset(), so that an exception of the
            // library reaches guarded().
            seft_ldap_unbind(m_ld.release());
            m_errno = r;
            return com::S_FALSE;
        }
    }
    return com::S_OK;
}

Hresult Veltra_LDAP_Object::veltra_ldap_init(const QString& defhost, int32_t defport, int16_t refChasing) {
    return guarded(OnLibraryFailure::DropConnection, [&] {
        m_errno = 0;
        const Utf8Converter host(defhost);
        // A repeated init first lets go of the old connection with its result, values and DN, so
        // the getters cannot mix two servers. If the new connection then fails, the old one is
        // gone too.
        if (m_ld)
            releaseAll();
        return connect(seft_ldap_init(host.ToUtf8(), defport), refChasing);
    });
}

Hresult Veltra_LDAP_Object::veltra_ldap_ssl_init(const QString& hostname, int32_t port, const QString& keyfile_dn,
                                                 int16_t refChasing) {
    return guarded(OnLibraryFailure::DropConnection, [&] {
        const Utf8Converter host(hostname);
        // A null name reaches the library as an empty string, not as a null pointer.
        const Utf8Converter keyName(keyfile_dn);
        m_errno = 0;
        if (m_ld)
            releaseAll();
        return connect(seft_ldap_ssl_init(host.ToUtf8(), port, keyName.ToUtf8()), refChasing);
    });
}

Hresult Veltra_LDAP_Object::veltra_ldap_ssl_client_init(const QString& keyring, const QString& keyring_pw,
                                                        int32_t ssl_timeout, int32_t* pSSLReasonCode) {
    // Prepares the library's TLS side before veltra_ldap_ssl_init and touches neither the
    // connection nor the results. It does without guarded(), so an exception gives a bare E_FAIL
    // without error information.
    try {
        m_errno = 0;
        // The path is passed in the ANSI code page, unlike the password, which goes as UTF-8. A
        // null key ring stays a null pointer, while an empty one becomes an empty string.
        const QByteArray keyringPath = keyring.isNull() ? QByteArray() : win::toAnsi(keyring);
        const Utf8Converter password(keyring_pw);
        int reason = 0;
        const int r = seft_ldap_ssl_client_init(keyring.isNull() ? nullptr : keyringPath.constData(),
                                                password.ToUtf8(), ssl_timeout, &reason);
        // Handed back before the code is judged, so the caller gets the reason on failure as well.
        // The pointer may be null.
        if (pSSLReasonCode)
            *pSSLReasonCode = reason;
        if (r != kSuccess) {
            m_errno = r;
            return com::S_FALSE;
        }
        return com::S_OK;
    } catch (...) {
        return com::E_FAIL;
    }
}

Hresult Veltra_LDAP_Object::veltra_ldap_simple_bind_s(const QString& who, const QString& passwd) {
    return guarded(OnLibraryFailure::KeepConnection, [&] {
        const Utf8Converter dn(who);
        const Utf8Converter password(passwd);
        m_errno = 0;
        // Without a connection the answer is S_FALSE with m_errno still 0; the search does the
        // same.
        if (!m_ld)
            return com::S_FALSE;
        if (anyHoldsNul({&dn, &password})) {
            m_errno = kParamError;
            return com::S_FALSE;
        }
        // A DN with an empty password would be an unauthenticated bind that servers may accept.
        if (!who.isEmpty() && passwd.isEmpty()) {
            m_errno = kUnwillingToPerform;
            return com::S_FALSE;
        }
        const int r = seft_ldap_simple_bind_s(m_ld.get(), dn.ToUtf8(), password.ToUtf8());
        if (r != kSuccess) {
            m_errno = r;
            return com::S_FALSE;
        }
        return com::S_OK;
    });
}

Hresult Veltra_LDAP_Object::veltra_ldap_search_s(const QString& base, int32_t scope, const QString& filter,
                                                 const QString* /*attrs: every attribute is read*/,
                                                 int32_t attrsonly) {
    // Succeeds only with exactly one entry. The kept result, entry and DN are not touched before
    // that is certain.
    return guarded(OnLibraryFailure::KeepConnection, [&] {
        const Utf8Converter searchBase(base);
        const Utf8Converter searchFilter(filter);
        m_errno = 0;
        if (!m_ld)
            return com::S_FALSE;
        if (anyHoldsNul({&searchBase, &searchFilter})) {
            m_errno = kParamError;
            return com::S_FALSE;
        }
        Message* found = nullptr;
        // An unknown scope is not refused but searches the whole subtree.
        const int r = seft_ldap_search_s(m_ld.get(), searchBase.ToUtf8(), isScope(scope) ? scope : kScopeSubtree,
                                         searchFilter.ToUtf8(), nullptr, attrsonly, &found);
        // Owned before the code is judged, so whatever the library left there is freed on each
        // early return.
        ResultHandle result(found);
        if (r != kSuccess) {
            m_errno = r;
            return com::S_FALSE;
        }
        const int entries = seft_ldap_count_entries(m_ld.get(), result.get());
        if (entries != 1) {
            // 0 entries give kNoResultsReturned and 2 give kMoreResultsToReturn; a negative count
            // is a failure whose code the connection holds.
            m_errno = entries == 0 ? kNoResultsReturned : entries > 1 ? kMoreResultsToReturn : seft_ldap_get_errno(m_ld.get());
            return com::S_FALSE;
        }
        Entry* entry = seft_ldap_first_entry(m_ld.get(), result.get());
        // Moving the handle leaves the message where it is, so entry stays valid. The assignment
        // frees the earlier result, into which m_entry still points until the next line.
        m_result = std::move(result);
        m_entry = entry;
        char* dn = entry ? seft_ldap_get_dn(m_ld.get(), entry) : nullptr;
        if (!dn) {
            m_errno = seft_ldap_get_errno(m_ld.get());
            return com::S_FALSE;
        }
        QString text;
        // Copied first, because the text belongs to the library and is freed right after.
        Utf8Converter::ToWide(dn, text);
        seft_ldap_memfree(dn);
        m_dn = text;
        return com::S_OK;
    });
}

Hresult Veltra_LDAP_Object::veltra_ldap_get_dn(QString* disName) {
    m_errno = 0;
    if (!disName)
        return com::E_POINTER;
    // Unset before the first successful search and after an unbind or a new init. Being optional,
    // it tells "no entry" from an entry whose DN is empty.
    if (!m_dn) {
        disName->clear();
        m_errno = kNoSuchObject;
        return com::S_FALSE;
    }
    *disName = *m_dn;
    return com::S_OK;
}

Hresult Veltra_LDAP_Object::veltra_ldap_get_values(const QString& attrName, com::Variant* pVariant) {
    return guarded(OnLibraryFailure::KeepConnection, [&] {
        const Utf8Converter name(attrName);
        m_errno = 0;
        // The values of the previous attribute go first, so they cannot be taken for those of this
        // one.
        m_values.reset();
        if (m_entry) {
            m_values.reset(seft_ldap_get_values(m_ld.get(), m_entry, name.ToUtf8()));
            if (!m_values)
                m_errno = seft_ldap_get_errno(m_ld.get());
        }
        const int count = m_entry ? seft_ldap_count_values(m_values.get()) : 0;
        // No entry kept and no value for the attribute end alike, with kNoResultsReturned.
        if (count == 0) {
            m_errno = kNoResultsReturned;
            return com::S_FALSE;
        }
        if (!pVariant)
            return com::E_POINTER;
        *pVariant = com::Variant();
        // Filled completely before it is handed over, so the caller's variant stays empty if a
        // conversion throws. Each value is read as 0-terminated UTF-8; a title with one value
        // gives an array of one text.
        std::vector<com::Variant> texts;
        texts.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            texts.emplace_back(QString::fromUtf8(m_values.get()[i]));
        *pVariant = com::Variant(com::SafeArray::fromVector(std::move(texts)));
        return com::S_OK;
    });
}

Hresult Veltra_LDAP_Object::veltra_ldap_err2string(int32_t err, QString* errStr) {
    // Leaves m_errno alone unless the library throws, so a caller can have the current number
    // explained and still read it.
    return guarded(OnLibraryFailure::KeepConnection, [&] {
        if (!errStr)
            return com::E_POINTER;
        *errStr = QString::fromUtf8(seft_ldap_err2string(err));
        return com::S_OK;
    });
}

Hresult Veltra_LDAP_Object::get_veltra_ldap_errno(int32_t* pVal) {
    if (!pVal)
        return com::E_POINTER;
    *pVal = m_errno;
    return com::S_OK;
}

// Results and values are freed while their connection still exists. Each release() empties the
// handle before the library is called, so an exception cannot lead to a second free by the
// deleter.
void Veltra_LDAP_Object::releaseAll() {
    if (m_result) {
        seft_ldap_msgfree(m_result.release());
        m_entry = nullptr;
    }
    if (m_values)
        seft_ldap_value_free(m_values.release());
    if (m_ld)
        seft_ldap_unbind(m_ld.release());
    // From here on veltra_ldap_get_dn answers kNoSuchObject.
    m_dn.reset();
}

Hresult Veltra_LDAP_Object::veltra_ldap_unbind() {
    return guarded(OnLibraryFailure::KeepConnection, [&] {
        m_errno = 0;
        // Needs no connection: what is not held is skipped, so a second unbind also gives S_OK.
        releaseAll();
        return com::S_OK;
    });
}

Hresult Veltra_LDAP_Object::InterfaceSupportsErrorInfo(const com::Guid& iid) {
    // Only this interface's members fill in the error information that guarded() sets.
    return iid == IVeltra_LDAP_Object::kIid ? com::S_OK : com::S_FALSE;
}

}  // namespace ldapwrapper
