/*
 * Keeps the delivered mails both as a list, from which the file is rewritten, and as a set of
 * keys, which answers delivered(). load() must run before the other calls that use the contents:
 * keepFrom() on a journal that was not loaded sees no entries and removes the file.
 */
#include "notification/processor/deliveryjournal.h"

#include "win/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace notification::processor {

namespace {

// Fields must hold no tab or line feed, because load() splits at both.
QByteArray lineOf(const Delivery& d) {
    return QStringLiteral("%1\t%2\t%3\t%4\n").arg(d.requirement, d.revision, QString::number(d.revisionMinutes), d.recipient).toUtf8();
}

}  // namespace

QString DeliveryJournal::pathFor(const QString& emailFile, const QString& projectFile) {
    return QFileInfo(emailFile).dir().filePath(QFileInfo(projectFile).fileName() + QStringLiteral(".notified"));
}

QString DeliveryJournal::keyOf(const QString& requirement, const QString& revision, const QString& recipient) {
    return requirement + u'\t' + revision + u'\t' + recipient.toLower();
}

bool DeliveryJournal::load(QString& error) {
    m_entries.clear();
    m_keys.clear();
    QFile file(m_path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    // The line feed at the end of the file yields an empty last piece, which the field count also
    // skips.
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QStringList fields = QString::fromUtf8(line).split(u'\t');
        bool ok = false;
        const int64_t minutes = fields.size() == 4 ? fields[2].toLongLong(&ok) : 0;
        if (!ok)
            continue;  // a line cut short by a kill
        m_entries.push_back({fields[0], fields[1], minutes, fields[3]});
        m_keys.insert(keyOf(fields[0], fields[1], fields[3]));
    }
    return true;
}

bool DeliveryJournal::delivered(const QString& requirement, const QString& revision, const QString& recipient) const {
    return m_keys.contains(keyOf(requirement, revision, recipient));
}

bool DeliveryJournal::record(const std::vector<Delivery>& deliveries, QString& error) {
    QByteArray lines;
    for (const Delivery& d : deliveries)
        lines += lineOf(d);
    // The file comes first: if the append fails, memory stays unchanged and delivered() does not
    // report these.
    if (!win::appendToFile(m_path, lines, error))
        return false;
    for (const Delivery& d : deliveries) {
        m_entries.push_back(d);
        m_keys.insert(keyOf(d.requirement, d.revision, d.recipient));
    }
    return true;
}

bool DeliveryJournal::keepFrom(int64_t minutes, QString& error) {
    // The limit itself stays: with 130, an entry at 130 is kept and one at 100 goes. Memory is
    // already reduced when a later file step fails.
    std::erase_if(m_entries, [minutes](const Delivery& d) { return d.revisionMinutes < minutes; });
    m_keys.clear();
    for (const Delivery& d : m_entries)
        m_keys.insert(keyOf(d.requirement, d.revision, d.recipient));
    if (m_entries.empty()) {
        if (QFile::exists(m_path) && !QFile::remove(m_path)) {
            error = QStringLiteral("the file cannot be removed");
            return false;
        }
        return true;
    }
    QByteArray lines;
    for (const Delivery& d : m_entries)
        lines += lineOf(d);
    return win::replaceFile(m_path, lines, error);
}

}  // namespace notification::processor
