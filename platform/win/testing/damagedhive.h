#pragma once

// Damaged registry hive files for the tests of the registry and of its callers.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace win::testing {

enum class HiveDamage { Truncated, RandomBytes, Folder, OtherDatabase };
inline constexpr HiveDamage kHiveDamages[] = {HiveDamage::Truncated, HiveDamage::RandomBytes, HiveDamage::Folder,
                                              HiveDamage::OtherDatabase};
const char* damageName(HiveDamage damage);

// Points the registry (VL_REGISTRY_DIR) at `folder` while it lives. Hives are cached per file,
// so a folder the process has not used yet gives hives read afresh.
class ScopedRegistryFolder {
public:
    explicit ScopedRegistryFolder(const QString& folder);
    ~ScopedRegistryFolder();
    ScopedRegistryFolder(const ScopedRegistryFolder&) = delete;
    ScopedRegistryFolder& operator=(const ScopedRegistryFolder&) = delete;

private:
    std::optional<QByteArray> m_saved;
};

// A fresh registry folder, in use while this lives, whose machine hive (machine.db) is damaged:
// the first half of a real hive that holds keys and values, random bytes, a folder, or a SQLite
// database of other tables. The other hives are sound.
class DamagedMachineHive {
public:
    explicit DamagedMachineHive(HiveDamage damage);

    const QString& path() const { return m_path; }
    // The text the registry gives for its failures on this hive.
    QString errorText() const;
    // Whether the hive is as it was made, with no journal beside it.
    bool unchanged() const;

private:
    QTemporaryDir m_folder;
    QString m_path;
    QByteArray m_content;
    std::optional<ScopedRegistryFolder> m_registry;
};

}  // namespace win::testing
