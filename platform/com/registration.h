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
// and, for a class described by a type library:
//   CLSID\{clsid}\Programmable
//   CLSID\{clsid}\TypeLib      (default) = {libid}
// A type library's own entry:
//   TypeLib\{libid}\<major>.<minor>              (default) = help text, FLAGS = 0, HELPDIR = folder
//   TypeLib\{libid}\<major>.<minor>\<locale>\win32 (default) = library path   (locale in hex, "409")

#include "com/guid.h"

#include <QString>
#include <QStringView>

#include <cstdint>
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
    bool programmable = false;
    Guid typeLib;  // optional
};

struct TypeLibRegistration {
    Guid id;
    uint16_t majorVersion = 1;
    uint16_t minorVersion = 0;
    QString helpText;
    uint32_t locale = 0;
    QString path;  // the library that holds it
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

// Writes or removes a type library's entry (SELFREG_E_CLASS when the registry cannot be written);
// the library's key goes with its last version.
void writeTypeLibRegistration(const TypeLibRegistration& registration);
void removeTypeLibRegistration(const Guid& id, uint16_t majorVersion, uint16_t minorVersion);
// The entry of that version, read back; nothing when it is not registered.
std::optional<TypeLibRegistration> findTypeLibRegistration(const Guid& id, uint16_t majorVersion,
                                                           uint16_t minorVersion);

}  // namespace com
