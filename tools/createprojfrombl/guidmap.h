#pragma once

#include <QHash>
#include <QStringList>
#include <QString>

namespace createprojfrombl {

// Old GUID text to new GUID text, keys compared exactly. Reading through `item` enters an
// absent key with an empty value, as the program's dictionaries do; an empty value counts as
// not mapped, and a later add of such a key fails like the add of any present key.
class GuidMap {
public:
    // False when the key is present (also with an empty value); the earlier value stays.
    bool add(const QString& oldGuid, const QString& newGuid);
    // The value; an absent key is entered with an empty value.
    QString item(const QString& oldGuid);
    // The non-empty value, or nothing; enters nothing.
    QString find(const QString& oldGuid) const { return m_entries.value(oldGuid); }
    bool contains(const QString& oldGuid) const { return m_entries.contains(oldGuid); }
    qsizetype size() const { return m_entries.size(); }
    const QHash<QString, QString>& entries() const { return m_entries; }
    // The keys in the order they were entered.
    const QStringList& keys() const { return m_order; }

private:
    QHash<QString, QString> m_entries;
    QStringList m_order;
};

}  // namespace createprojfrombl
