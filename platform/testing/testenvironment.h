#pragma once

#include <QString>

namespace testing_env {

// Folder created for this test process and removed at its end. The registry
// hives (VL_REGISTRY_DIR), HOME and the XDG folders point inside it, so no
// test sees another's settings or the developer's own. New password verifiers
// get a low work factor (VL_PASSWORD_ITERATIONS=1000).
QString processFolder();

// An empty folder of that name inside processFolder(), whatever it held before.
QString freshFolder(const QString& name);

// Prepares the folders and environment variables; called once by the test main.
void prepare();

}  // namespace testing_env
