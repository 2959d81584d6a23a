/*
 * Keeps a line-based text journal beside a project file and reads it back into entries. The
 * constructor writes the head as a whole file and reopens it for appending; the record methods
 * then add lines through append(), and read() parses them after a kill. Fields are percent-encoded
 * and separated by tabs, so a line break can only mean the end of a record. A process-wide set of
 * paths, guarded by a mutex, tells a journal being written here from one left behind. Destroying
 * the object leaves the file in place; remove() deletes it.
 */
#include "repository/project/movejournal.h"

#include "repository/database/errors.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <mutex>
#include <set>

namespace repository {
namespace {

constexpr auto kSuffix = ".vlmove";
const QString kDestination = QStringLiteral("destination");
const QString kSource = QStringLiteral("source");
const QString kGuid = QStringLiteral("guid");
const QString kSourceKey = QStringLiteral("sourcekey");
const QString kKey = QStringLiteral("key");
const QString kMoved = QStringLiteral("moved");
const QString kRevision = QStringLiteral("revision");

[[noreturn]] void fail(const QString& path, const QString& reason) {
    throw DbError(dberr::Unspecified, QStringLiteral("The move journal %1 %2.").arg(path, reason), QStringLiteral("MoveJournal"));
}

// Encoding turns tabs, line breaks, percent signs and non-ASCII characters into plain ASCII, so a
// field cannot break the line format and the Latin-1 conversions lose nothing. A tab inside a
// value becomes %09.
QString encoded(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }
QString decoded(const QString& value) { return QUrl::fromPercentEncoding(value.toLatin1()); }

// Fields "key", "Group" and "12" give key, tab, Group, tab, 12 and a line break.
QString line(std::initializer_list<QString> fields) {
    QStringList parts;
    for (const QString& field : fields)
        parts << encoded(field);
    return parts.join(u'\t') + u'\n';
}

// The journals this process writes, by absolute path.
struct Written {
    // Guards paths, which constructors, destructors and writtenHere() may reach from different
    // threads.
    std::mutex mutex;
    std::set<QString> paths;
};
Written& written() {
    // Built on first use; the language makes that initialization thread-safe.
    static Written instance;
    return instance;
}

// Gives relative and absolute spellings of a path the same entry in the set. Symbolic links are
// not resolved.
QString absolute(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

}  // namespace

QString MoveJournal::pathFor(const QString& projectFile) {
    // For /p/Plan.vls the journal is /p/Plan.vls.vlmove.
    return QFileInfo(projectFile).absoluteFilePath() + QLatin1String(kSuffix);
}

std::optional<MoveJournal::Entries> MoveJournal::read(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        fail(path, QStringLiteral("cannot be read: ") + file.errorString());
    Entries entries;
    // A line cut by a kill has no line break and is not counted.
    const QList<QByteArray> lines = file.readAll().split('\n');
    // The last piece after the split is left out: it is empty when the text ends in a line break,
    // and the cut line otherwise. Two full lines and a fragment give three pieces, of which two
    // are read.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        // Split before decoding, since a decoded value may itself contain a tab.
        QStringList fields = QString::fromLatin1(lines[i]).split(u'\t');
        for (QString& field : fields)
            field = decoded(field);
        const QString& kind = fields.front();
        // Turns false for a number that does not parse and also for an unknown kind or a wrong
        // field count, so such a line raises an error instead of being skipped.
        bool number = true;
        if (kind == kDestination && fields.size() == 2)
            entries.destination = fields[1];
        else if (kind == kSource && fields.size() == 2)
            entries.source = fields[1];
        else if (kind == kGuid && fields.size() == 2)
            entries.guid = fields[1];
        else if (kind == kSourceKey && fields.size() == 2)
            entries.sourceKey = fields[1].toInt(&number);
        else if (kind == kKey && fields.size() == 3)
            entries.keys.emplace_back(fields[1], fields[2].toInt(&number));
        else if (kind == kMoved && fields.size() == 1)
            entries.moved = true;
        else if (kind == kRevision && fields.size() == 3)
            entries.revision = std::pair(fields[1], fields[2]);
        else
            number = false;
        if (!number)
            fail(path, QStringLiteral("has a line it cannot read (%1)").arg(i + 1));
    }
    // An empty file ends here too, as it sets neither field.
    if (entries.destination.isEmpty() || entries.guid.isEmpty())
        fail(path, QStringLiteral("has no head"));
    return entries;
}

// A journal that is already gone counts as removed.
void MoveJournal::remove(const QString& path) {
    if (QFile::exists(path) && !QFile::remove(path))
        fail(path, QStringLiteral("cannot be removed"));
}

bool MoveJournal::writtenHere(const QString& path) {
    Written& journals = written();
    const std::lock_guard lock(journals.mutex);
    return journals.paths.contains(absolute(path));
}

MoveJournal::MoveJournal(QString path, const Entries& head) : m_path(std::move(path)) {
    // The head is written whole or not at all.
    QSaveFile save(m_path);
    if (!save.open(QIODevice::WriteOnly))
        fail(m_path, QStringLiteral("cannot be written: ") + save.errorString());
    // Set before the first byte is written, so the connection texts go into a file limited to its
    // owner.
    save.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString text = line({kDestination, head.destination}) + line({kSource, head.source}) + line({kGuid, head.guid}) +
                         line({kSourceKey, QString::number(head.sourceKey)});
    if (save.write(text.toLatin1()) < 0 || !save.commit())
        fail(m_path, QStringLiteral("cannot be written: ") + save.errorString());
    // Unbuffered, so a line is handed to the system within the call that writes it and survives
    // the death of the process.
    m_file = std::make_unique<QFile>(m_path);
    if (!m_file->open(QIODevice::Append | QIODevice::Unbuffered))
        fail(m_path, QStringLiteral("cannot be written: ") + m_file->errorString());
    // Registered last: when a step above throws, the destructor does not run and the path would
    // stay in the set.
    Written& journals = written();
    const std::lock_guard lock(journals.mutex);
    journals.paths.insert(absolute(m_path));
}

// Takes back the registration only. A file still there afterwards counts as left behind, because
// writtenHere() then returns false.
MoveJournal::~MoveJournal() {
    Written& journals = written();
    const std::lock_guard lock(journals.mutex);
    journals.paths.erase(absolute(m_path));
}

void MoveJournal::recordKey(const QString& keyClass, int32_t key) {
    append(line({kKey, keyClass, QString::number(key)}));
}

// Keys 5 to 7 give three lines. When first is greater than last the text is empty and the write of
// zero bytes succeeds.
void MoveJournal::recordKeys(const QString& keyClass, int32_t first, int32_t last) {
    QString text;
    for (int32_t key = first; key <= last; ++key)
        text += line({kKey, keyClass, QString::number(key)});
    append(text);
}

void MoveJournal::recordMoved() {
    append(line({kMoved}));
}

void MoveJournal::recordRevision(const QString& label, const QString& reason) {
    append(line({kRevision, label, reason}));
}

// A short write counts as a failure, so the caller does not go on with a key that was not
// recorded.
void MoveJournal::append(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    if (m_file->write(bytes) != bytes.size())
        fail(m_path, QStringLiteral("cannot be written: ") + m_file->errorString());
}

}  // namespace repository
