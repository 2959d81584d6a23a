#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace plexorlinkstorage {

// The link list of a requirement: the text of its link attribute, change-request IDs joined by
// "," without blanks. An ID of this database is the database name followed by the record
// number with at least eight digits. Rewriting the list puts this database's IDs first, rebuilt
// from their numbers and sorted by number; every other entry (another database's ID, a text
// that is no ID) is kept as it stands after them, in its order. Entries are read trimmed;
// empty entries are skipped.
class LinkList {
public:
    LinkList(const QString& text, QString databaseName);

    // The record number of `id` when it is the database name followed by digits only.
    static std::optional<int64_t> numberOf(const QString& id, const QString& databaseName);
    // The database name followed by the number written with at least eight digits.
    static QString idOf(int64_t number, const QString& databaseName);

    // Adds `id` unless an entry already names the same record; copies already listed stay.
    void add(const QString& id);
    // Drops every entry that names the same record as `id`.
    void remove(const QString& id);
    // Whether an entry equals `id` exactly (letter case included).
    bool holds(const QString& id) const;
    // The same for a list text, read in place.
    static bool textHolds(QStringView text, QStringView id);

    QString text() const;
    bool isEmpty() const { return m_numbers.empty() && m_others.isEmpty(); }

private:
    bool namesRecord(const QString& entry, const QString& id, std::optional<int64_t> number) const;

    QString m_databaseName;
    QStringList m_entries;          // as read, trimmed, no empty ones
    std::vector<int64_t> m_numbers;  // this database's IDs, in list order
    QStringList m_others;           // every other entry, in list order
};

// Storing a link: an empty list becomes `id` as the record reports it, any other is rewritten.
QString storeLink(const QString& text, const QString& id, const QString& databaseName);
// Removing a link: the list rewritten without the entries that name the record.
QString removeLink(const QString& text, const QString& id, const QString& databaseName);

}  // namespace plexorlinkstorage
