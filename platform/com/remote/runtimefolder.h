#pragma once

// Where the local servers' sockets live: a folder of this user only,
// $XDG_RUNTIME_DIR/vl-com (or /tmp/vl-runtime-<uid>/vl-com when that variable
// is unset or names a folder that is not the user's own), mode 0700.

#include "com/guid.h"

#include <QString>

namespace com::remote {

// The folder, created when missing. A folder of another owner, a symbolic
// link or one open to others (that cannot be made 0700) raises com::Error
// E_ACCESSDENIED.
QString runtimeFolder();
// The socket on which a running server offers a class for creation.
QString classSocketPath(const Guid& clsid);
// The folder of the running-object table's entries.
QString runningObjectFolder();

// Creates the folder with mode 0700 when missing and checks that it is a real
// folder of this user that others cannot enter (tightening its mode when it is
// ours); E_ACCESSDENIED otherwise.
void ensurePrivateFolder(const QString& path);

}  // namespace com::remote
