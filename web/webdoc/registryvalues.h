#pragma once

// Registry values through VlGeneralServices.RegUtil / RegValue, and the
// folders kept there: the secondary template folder and the install folder.
// Writing refuses class registrations (HKEY_CLASSES_ROOT, any
// "Software\Classes" key), which decide what creation by identifier loads.

#include "applicationstate.h"

#include "com/variant.h"

namespace vlwebdoc {

class RegistryValues {
public:
    static QString productKey();      // Software\Sefton Software\Veltra\4.0
    static QString preferencesKey();  // ...\Preferences

    static bool setRegistryValue(const ApplicationState& state, int32_t hive, const QString& keyPath, const QString& valueName,
                                 const QString& value);
    static bool getRegistryValue(const ApplicationState& state, int32_t hive, const QString& keyPath, int32_t access,
                                 const QString& valueName, com::Variant& value);
    static bool setAltTemplateDir(const ApplicationState& state, const QString& folder);
    static QString getAltTemplateDir(const ApplicationState& state);
    static QString getVeltraInstallDirectory(const ApplicationState& state);
};

}  // namespace vlwebdoc
