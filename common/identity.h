#pragma once

#include "com/dispatch.h"

#include <QString>

#include <cstdint>

namespace common {

// What one public class says of itself: the stored "<Library>.<Class>." text and its number.
struct ClassIdentity {
    const char* library;     // "PlexorIntegration"
    const char* storedName;  // "PlexorIntegration.Connector."
    int32_t classId;
};

// The six identity properties of a public class. `folder` is where the library was loaded
// from; the version is the system's.
class IdentityProperties {
public:
    IdentityProperties(const ClassIdentity& identity, QString folder);

    QString className() const;         // the stored text without its final point
    QString classDescription() const;  // the same
    QString classFilename() const;     // "<Library>.DLL"
    int32_t classId() const { return m_identity.classId; }
    QString classPath() const;     // the folder with a closing separator
    QString classVersion() const;  // "major.minor.revision"

private:
    const ClassIdentity& m_identity;
    QString m_folder;
};

// Adds the six properties, in their interface order, to the table of a class derived from
// IdentityProperties.
template <class T>
com::DispatchTable::Builder<T>& addIdentityProperties(com::DispatchTable::Builder<T>& table) {
    return table.get("ClassDescription", &IdentityProperties::classDescription)
        .get("ClassFilename", &IdentityProperties::classFilename)
        .get("ClassID", &IdentityProperties::classId)
        .get("ClassName", &IdentityProperties::className)
        .get("ClassPath", &IdentityProperties::classPath)
        .get("ClassVersion", &IdentityProperties::classVersion);
}

}  // namespace common
