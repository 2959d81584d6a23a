#pragma once

#include <QSet>
#include <QString>

#include <cstdint>
#include <vector>

namespace notification::processor {

// What one accepted mail delivered: the requirement (its key), the newest
// revision the mail reported, that revision's time stamp (minutes since 2004)
// and one recipient address.
struct Delivery {
    QString requirement;
    QString revision;
    int64_t revisionMinutes = 0;
    QString recipient;
};

// The per-project record of delivered mails (a text file beside email.xml,
// one tab-separated line per delivery), so that a run that stopped part-way
// or was killed sends no mail twice when it runs again. Each accepted
// delivery is written through before the next mail goes out.
class DeliveryJournal {
public:
    // "<project file name>.notified" in the folder of email.xml.
    static QString pathFor(const QString& emailFile, const QString& projectFile);

    explicit DeliveryJournal(QString path) : m_path(std::move(path)) {}

    const QString& path() const { return m_path; }
    // Reads the file (a missing one holds nothing); false with the reason in `error`.
    bool load(QString& error);
    bool delivered(const QString& requirement, const QString& revision, const QString& recipient) const;
    // Appends the deliveries and writes them through; false with the reason in `error`.
    bool record(const std::vector<Delivery>& deliveries, QString& error);
    // After the run's times were saved: keeps only the deliveries of revisions at or after
    // `minutes`, the ones the next run's change query can report again (the file goes when none).
    bool keepFrom(int64_t minutes, QString& error);

private:
    static QString keyOf(const QString& requirement, const QString& revision, const QString& recipient);

    QString m_path;
    std::vector<Delivery> m_entries;
    QSet<QString> m_keys;
};

}  // namespace notification::processor
