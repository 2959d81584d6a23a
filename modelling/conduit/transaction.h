#pragma once

// A model-services transaction of the conduit's client, and the brackets the members of the
// conduit's classes run in: a reporting member ends its transaction, then raises with its
// message followed by the caught description; a quiet member answers a fallback value.

#include "modcommon.h"

#include <QString>

#include <cstdint>
#include <type_traits>
#include <utility>

namespace vlmorvaneconduit {

enum class Tx : int32_t {
    None = 0,
    Read = 1,
    Write = 2,
    // A read transaction unless one of either mode is open, which the member then works in.
    ReadJoining = 3,
};

class Transaction {
public:
    // Begins the transaction on the conduit's client; a failure to begin is ignored. Joining:
    // asks first whether one is open (a failure of the question raises).
    Transaction(Tx mode, const QString& name);
    // Ends the transaction when it was begun; a failure to end is ignored.
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    bool m_begun = false;
};

// Runs work in the transaction; on failure ends it and raises with the name as source and
// message() followed by the caught description.
template <class F, class M>
auto reporting(Tx mode, const QString& name, M&& message, F&& work) -> std::invoke_result_t<F&> {
    try {
        const Transaction transaction(mode, name);
        return work();
    } catch (...) {
        ModCommon::RaiseError(name, message(), describeCurrentFailure());
    }
}

template <class F>
auto reporting(Tx mode, const QString& name, int32_t messageId, F&& work) -> std::invoke_result_t<F&> {
    return reporting(mode, name, [messageId] { return resourceString(messageId); }, std::forward<F>(work));
}

// Runs work in the transaction; on failure ends it and answers fallback.
template <class F, class R>
auto quiet(Tx mode, const QString& name, R fallback, F&& work) -> std::invoke_result_t<F&> {
    try {
        const Transaction transaction(mode, name);
        return work();
    } catch (...) {
        return fallback;
    }
}

}  // namespace vlmorvaneconduit
