#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <optional>
#include <vector>

namespace createprojfrombl {

// The GUID of a text in the form the import writes (braces, upper case), else nothing: equal
// such GUIDs are equal texts.
std::optional<QUuid> writtenGuid(const QString& text);

// Old GUID text to new GUID text, keys compared exactly. Reading through `item` enters an
// absent key with an empty value, as the program's dictionaries do; an empty value counts as
// not mapped, and a later add of such a key fails like the add of any present key. A text in
// the form the import writes is kept in its 16 bytes (a map of a whole project's requirements
// is held for the run's map files), any other text as it is.
class GuidMap {
public:
    // False when the key is present (also with an empty value); the earlier value stays.
    bool add(const QString& oldGuid, const QString& newGuid);
    // The value; an absent key is entered with an empty value.
    QString item(const QString& oldGuid);
    // The non-empty value, or nothing; enters nothing.
    QString find(const QString& oldGuid) const;
    bool contains(const QString& oldGuid) const { return m_entries.contains(kept(oldGuid)); }
    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    // Each key with its value, in the order the keys were entered.
    void forEachInOrder(const std::function<void(const QString& oldGuid, const QString& newGuid)>& visit) const;
    // The keys in the order they were entered.
    QStringList keys() const;

private:
    struct Kept {
        QUuid guid;     // not null: the text is this GUID's written form
        QString other;  // any other text
        friend bool operator==(const Kept&, const Kept&) = default;
        friend size_t qHash(const Kept& text, size_t seed = 0) {
            return text.guid.isNull() ? qHash(text.other, seed) : qHash(text.guid, seed);
        }
    };
    static Kept kept(const QString& text);
    static QString text(const Kept& kept);

    QHash<Kept, Kept> m_entries;
    std::vector<Kept> m_order;
};

}  // namespace createprojfrombl
