#pragma once

// Failures of the directory client library that a test switches on for its process, so that
// callers' failure paths can be reached: a function answers a given result code, or throws
// LibraryError. Set before work starts; not guarded against changes from other threads.

#include <QString>

#include <map>
#include <optional>
#include <stdexcept>

namespace seftldap {

// What the library throws when the fault plan says so.
class LibraryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FaultPlan {
public:
    static FaultPlan& current();

    // The function (by its name, "seft_ldap_search_s") fails with `code` from its next call on.
    void fail(const QString& function, int code) { m_faults[function] = Fault{code, false}; }
    // The function throws from its next call on; `code` becomes the connection's last result code.
    void raise(const QString& function, int code) { m_faults[function] = Fault{code, true}; }
    void clear() { m_faults.clear(); }

    struct Fault {
        int code = 0;
        bool raises = false;
    };
    // The fault switched on for the function, if any.
    std::optional<Fault> fault(const char* function) const;

private:
    std::map<QString, Fault> m_faults;
};

}  // namespace seftldap
