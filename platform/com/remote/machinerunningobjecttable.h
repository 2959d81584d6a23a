#pragma once

#include "com/runningobjects.h"

#include <memory>

namespace com::remote {

// The running-object table of every process of this user: an entry is a
// listening socket of the registering process in the runtime folder's "rot"
// folder, named after the name's hash, the registration time, the process and
// the cookie. So an entry ends with its process; entries whose process is gone
// are removed by the next lookup that meets them. A lookup in the registering
// process gets the object itself; another process gets a proxy, from the
// registering thread (which must serve its event loop or be waiting in a call
// for that: a lookup gives up on a process that does not answer in 10 s).
// Names compare without regard to case; the earliest registration wins (findAll gives them all).
class MachineRunningObjectTable final : public RunningObjectTable {
public:
    MachineRunningObjectTable();
    ~MachineRunningObjectTable() override;  // removes this process's entries

    RotCookie registerObject(Ptr<Dispatchable> object, const QString& name) override;
    void revoke(RotCookie cookie) override;
    Ptr<Dispatchable> find(QStringView name) const override;
    std::vector<Ptr<Dispatchable>> findAll(QStringView name) const override;
    Ptr<Dispatchable> findInProcess(QStringView name) const override;

private:
    // The objects under the name, the earliest first; only the first unless all.
    std::vector<Ptr<Dispatchable>> lookUp(QStringView name, bool all) const;

    struct State;
    std::shared_ptr<State> m_state;
};

}  // namespace com::remote
