#pragma once

// Class registration under HKEY_CLASSES_ROOT of the registry stand-in, as a
// component's self-registration writes it:
//   <ProgID>                    (default) = description
//   <ProgID>\CLSID              (default) = {clsid}
//   CLSID\{clsid}               (default) = description
//   CLSID\{clsid}\ProgID        (default) = <ProgID>
//   CLSID\{clsid}\InprocServer32 (default) = library path, ThreadingModel
//   CLSID\{clsid}\LocalServer32  (default) = program command line
// and, for a versioned ProgID with a version-independent one:
//   <VersionIndependentProgID>         (default) = description, CLSID, CurVer = <ProgID>
//   CLSID\{clsid}\VersionIndependentProgID (default) = <VersionIndependentProgID>

#include "com/guid.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace com {

struct ClassRegistration {
    QString progId;
    Guid clsid;
    QString description;
    QString inprocServer;  // library path (in-process server)
    QString localServer;   // program command line (local server)
    QString threadingModel = QStringLiteral("Apartment");
    QString versionIndependentProgId;  // optional
};

// Writes the entries; a registry failure raises com::Error SELFREG_E_CLASS.
void writeClassRegistration(const ClassRegistration& registration);
// Removes the class's entries (and the ProgID's when it names this class).
void removeClassRegistration(const Guid& clsid, QStringView progId);
// The registration reached from a ProgID (case-insensitive) or a CLSID. Reading
// the registry raises (as do removeClassRegistration and registeredClasses)
// when it fails for another reason than a missing key or value: com::Error
// with the Win32 code as an HRESULT (0x800703F7 for a damaged hive file) and
// a text that names the file.
std::optional<ClassRegistration> findClassRegistration(QStringView progId);
std::optional<ClassRegistration> findClassRegistration(const Guid& clsid);
// Every class registered with a ProgID, ordered by ProgID.
std::vector<ClassRegistration> registeredClasses();

}  // namespace com
