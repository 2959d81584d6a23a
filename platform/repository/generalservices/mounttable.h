#pragma once

#include <QString>

#include <optional>

#include <utility>
#include <vector>

namespace repository {

// Where shared folders are mounted, as mapped drives are on Windows: each entry maps a local
// prefix ("/mnt/specs", or a drive "S:") to the share it shows ("\\server\share"). Kept in the
// user's registry key `Software\Sefton\Veltra\4.0\Mounts`, a string value per mount (name: the
// local prefix, data: the share).
class MountTable {
public:
    static constexpr const char16_t* kKey = u"Software\\Sefton\\Veltra\\4.0\\Mounts";

    static MountTable load();
    // Writes one entry to the user's key (for installations and tests).
    static void add(const QString& localPrefix, const QString& share);

    void insert(const QString& localPrefix, const QString& share);
    // The UNC form of a path below the longest matching prefix ("\" separators), matched on
    // whole path segments (a drive letter without regard to case); other paths unchanged.
    QString toUnc(const QString& path) const;
    // The local form of a UNC path below the longest matching share (server and share names
    // without regard to case, whole segments, "/" separators); nullopt when no mount shows it.
    std::optional<QString> toLocal(const QString& uncPath) const;

private:
    std::vector<std::pair<QString, QString>> m_mounts;  // normalised prefix, share
};

}  // namespace repository
