#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace cipher {

// A key database refused: missing, readable by others, not one, or the password does not open it.
class KeyDatabaseError : public std::runtime_error {
public:
    explicit KeyDatabaseError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// A file of our own that keeps, under a password, a table label → 121-byte random record.
// The password becomes an AES-128-GCM key through PBKDF2-HMAC-SHA-256 (salt and iteration count
// in the file); the table is encrypted as a whole, so a wrong password or any damage is
// detected. The file is written with mode 0600 and refused when anyone but its owner may
// read or write it.
class KeyDatabase {
public:
    static constexpr int kRecordBytes = 121;
    static constexpr int kDefaultIterations = 60'000;

    // A new, empty database (the file must not exist). An empty password is refused.
    static KeyDatabase create(const QString& path, const QString& password, int iterations = kDefaultIterations);
    static KeyDatabase open(const QString& path, const QString& password);

    QStringList labels() const { return m_records.keys(); }
    std::optional<QByteArray> record(const QString& label) const;
    // Adds a random record under a new label and writes the file; an existing label is refused.
    QByteArray addRecord(const QString& label);

private:
    KeyDatabase() = default;
    void save() const;

    QString m_path;
    QByteArray m_key;
    QByteArray m_salt;
    int m_iterations = kDefaultIterations;
    QMap<QString, QByteArray> m_records;
};

}  // namespace cipher
