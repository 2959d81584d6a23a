/*
 * Translates paths between local mount prefixes and the network shares they show. load copies the
 * user's registry entries into a table, and both directions search it for the longest match; add
 * writes to the registry only, so a table loaded earlier does not see the new entry.
 */
#include "repository/generalservices/mounttable.h"

#include "win/path.h"
#include "win/registry.h"

namespace repository {

MountTable MountTable::load() {
    MountTable table;
    const QString key = QString::fromUtf16(kKey);
    for (const QString& prefix : win::valueNames(win::HKEY_CURRENT_USER, key)) {
        if (const std::optional<QString> share = win::readString(win::HKEY_CURRENT_USER, key, prefix))
            table.insert(prefix, *share);
    }
    return table;
}

void MountTable::add(const QString& localPrefix, const QString& share) {
    win::writeString(win::HKEY_CURRENT_USER, QString::fromUtf16(kKey), localPrefix, share);
}

void MountTable::insert(const QString& localPrefix, const QString& share) {
    const QString prefix = win::Path::removeTrailingSeparator(win::Path::normalize(localPrefix.trimmed()));
    // Blank entries are dropped; an empty prefix would match every path that starts with "/".
    if (!prefix.isEmpty() && !share.trimmed().isEmpty())
        m_mounts.emplace_back(prefix, share.trimmed());
}

QString MountTable::toUnc(const QString& path) const {
    const QString normal = win::Path::normalize(path);
    const std::pair<QString, QString>* best = nullptr;
    for (const auto& mount : m_mounts) {
        const QString& prefix = mount.first;
        const Qt::CaseSensitivity cs = win::Path::hasDriveLetter(prefix) && prefix.size() == 2 ? Qt::CaseInsensitive
                                                                                                : Qt::CaseSensitive;
        // The character after the prefix must be a slash unless the path ends there, which keeps
        // "/mnt/specs" from matching "/mnt/specsheet".
        const bool matches = normal.startsWith(prefix, cs)
            && (normal.size() == prefix.size() || normal[prefix.size()] == u'/' || prefix.endsWith(u'/'));
        if (matches && (!best || prefix.size() > best->first.size()))
            best = &mount;
    }
    if (!best)
        return path;
    // For "/mnt/specs/fuel/pump.doc" and the prefix "/mnt/specs" the rest is "/fuel/pump.doc"; its
    // slash is dropped because the join below adds a backslash.
    QString rest = normal.mid(best->first.size());
    if (rest.startsWith(u'/'))
        rest.remove(0, 1);
    QString share = best->second;
    while (share.endsWith(u'\\') || share.endsWith(u'/'))
        share.chop(1);
    return rest.isEmpty() ? share : share + u'\\' + rest.replace(u'/', u'\\');
}

std::optional<QString> MountTable::toLocal(const QString& uncPath) const {
    const QString normal = win::Path::normalize(uncPath);
    const std::pair<QString, QString>* best = nullptr;
    qsizetype bestLength = 0;
    for (const auto& mount : m_mounts) {
        const QString share = win::Path::removeTrailingSeparator(win::Path::normalize(mount.second));
        const bool matches = normal.startsWith(share, Qt::CaseInsensitive)
            && (normal.size() == share.size() || normal[share.size()] == u'/');
        // Of equally long shares the first one stays. Starting from 0 means an empty share is
        // never chosen.
        if (matches && share.size() > bestLength) {
            best = &mount;
            bestLength = share.size();
        }
    }
    if (!best)
        return std::nullopt;
    // The rest keeps its leading slash, so the prefix must not end in one: "S:" and "/docs/a.doc"
    // give "S:/docs/a.doc".
    const QString rest = normal.mid(bestLength);
    return rest.isEmpty() ? best->first : win::Path::removeTrailingSeparator(best->first) + rest;
}

}  // namespace repository
