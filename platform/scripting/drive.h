#pragma once

#include "com/dispatch.h"
#include "scripting/interfaces.h"

#include <QString>

namespace scripting {

class Folder;

// A mounted volume standing for a drive: its mount point is Path and
// RootFolder; there are no drive letters, share names or serial numbers
// (DriveLetter and ShareName are empty, SerialNumber 0). DriveType 2 for
// removable, 3 fixed, 4 network, 5 read-only media as far as the mount tells.
class Drive final : public com::AutomationObject<Drive, IDrive> {
public:
    explicit Drive(QString rootPath) : m_root(std::move(rootPath)) {}
    // The volume holding path (the root volume when nothing closer is mounted).
    static com::Ptr<Drive> containing(const QString& path);
    // Whether spec is the mount point of a volume.
    static bool exists(const QString& spec);
    static QStringList mountPoints();

    QString path() const { return m_root; }
    QString driveLetter() const { return {}; }
    QString shareName() const { return {}; }
    int32_t driveType() const;
    com::Ptr<Folder> rootFolder() const;
    com::Variant availableSpace() const;
    com::Variant freeSpace() const;
    com::Variant totalSize() const;
    QString volumeName() const;
    void setVolumeName(const QString& name);
    QString fileSystem() const;
    int32_t serialNumber() const { return 0; }
    bool isReady() const;

    static const com::DispatchTable& dispatchTable();

private:
    QString m_root;
};

}  // namespace scripting
