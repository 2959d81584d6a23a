#pragma once

// The running-object table for GetObject and callers that find a running
// object by name: by default the machine-wide table of this user
// (remote/machinerunningobjecttable.h); setRunningObjectTable replaces it
// (nullptr restores the default).

#include "com/dispatchable.h"
#include "com/object.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

namespace com {

using RotCookie = uint32_t;

class RunningObjectTable {
public:
    virtual ~RunningObjectTable() = default;
    // Holds a strong reference until revoked. Names (usually ProgIDs) compare
    // without regard to case; a name registered twice finds the earlier one.
    virtual RotCookie registerObject(Ptr<Dispatchable> object, const QString& name) = 0;
    // An unknown cookie raises E_INVALIDARG.
    virtual void revoke(RotCookie cookie) = 0;
    // Nothing when no object runs under the name.
    virtual Ptr<Dispatchable> find(QStringView name) const = 0;
    // Every object running under the name, the earliest registration first (by default the one
    // find gives).
    virtual std::vector<Ptr<Dispatchable>> findAll(QStringView name) const;
    // The earliest object this process registered under the name, or Nothing (by default what
    // find gives: a table of this process only).
    virtual Ptr<Dispatchable> findInProcess(QStringView name) const { return find(name); }
};

RunningObjectTable& runningObjectTable();
void setRunningObjectTable(std::shared_ptr<RunningObjectTable> table);

// RegisterActiveObject / RevokeActiveObject / GetActiveObject on that table.
RotCookie registerActiveObject(Ptr<Dispatchable> object, const QString& progId);
void revokeActiveObject(RotCookie cookie);
// Nothing when none runs (see getObject in activation.h for the 429 form).
Ptr<Dispatchable> getActiveObject(QStringView progId);

}  // namespace com
