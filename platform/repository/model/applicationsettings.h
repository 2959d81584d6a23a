#pragma once

#include "com/variant.h"

#include <QString>

#include <cstdint>

namespace repository {

// What the application's bridged option and logon members store (applicationedits.cpp).
// The logon values and the key are kept in memory only: no member shows the password and
// nothing here is written to a log or a file.
struct ApplicationSettings {
    int32_t flags = 0;
    int32_t logonOptions = 0;
    QString uid;
    QString password;
    QString autoLoginUser;
    QString autoLoginPassword;
    bool autoLoginIntegrated = false;
    bool connectToExternalProjects = false;
    bool externalProjectAutoConnect = false;
    bool logonCanceled = false;
    QString servicingValue;
    com::Variant fipsKey;
};

}  // namespace repository
