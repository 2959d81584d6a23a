#include "bringonlinejournal.h"

#include "documentcopy.h"
#include "errorids.h"
#include "modmain.h"
#include "pathguard.h"

#include "win/messagelog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <unistd.h>

namespace vlwebdoc {

namespace {

const QString kSuffix = QStringLiteral(".bring-online");
constexpr int kWarningStyle = 48;

struct Entry {
    QString backup, version;
};

std::optional<Entry> readJournal(const QString& journal) {
    QFile in(journal);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonObject o = QJsonDocument::fromJson(in.readAll()).object();
    if (!o.contains(QStringLiteral("backup")))
        return std::nullopt;
    return Entry{o.value(QStringLiteral("backup")).toString(), o.value(QStringLiteral("version")).toString()};
}

}  // namespace

QString BringOnlineJournal::pathFor(const QString& file) {
    const QFileInfo info(file);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + kSuffix;
}

void BringOnlineJournal::write(const QString& file, const QString& backup, const QString& version, const QString& source, int32_t id) {
    QSaveFile out(pathFor(file));
    const QByteArray content = QJsonDocument(QJsonObject{{QStringLiteral("backup"), backup}, {QStringLiteral("version"), version}}).toJson();
    if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size() || !out.flush() || ::fsync(out.handle()) != 0 || !out.commit())
        modMain::raiseResourceError(source, id, pathFor(file) + QStringLiteral(": ") + out.errorString());
}

void BringOnlineJournal::remove(const QString& file) noexcept { QFile::remove(pathFor(file)); }

QString BringOnlineJournal::recover(ApplicationState& state, const ObjectPtr& document, const QString& file, const QString& source, int32_t id) {
    const QString journal = pathFor(file);
    if (!QFileInfo::exists(journal))
        return QString();
    const std::optional<Entry> entry = readJournal(journal);
    QString said;
    if (!entry || !QFileInfo(entry->backup).isFile()) {
        said = QStringLiteral("An interrupted bring-online of %1 left no backup; the file stays as it is.").arg(file);
    } else {
        call(document, "Revert", false);
        if (get(document, "VersionNumber").toString() != entry->version) {
            said = QStringLiteral("An interrupted bring-online of %1 was committed: its file stays.").arg(file);
        } else {
            DocumentCopy::copyFile(entry->backup, file, source, id);
            said = QStringLiteral("An interrupted bring-online of %1 was not committed: the file was put back from its backup.").arg(file);
        }
        QDir(QFileInfo(entry->backup).absolutePath()).removeRecursively();
    }
    QFile::remove(journal);
    state.writeTrace(said);
    win::logMessageBox(source, said, kWarningStyle);
    return said;
}

QString BringOnlineJournal::recoverDocument(ApplicationState& state, const ObjectPtr& document, const QString& source, int32_t id) {
    const std::optional<QString> file = PathGuard::confine(get(document, "FullPath").toString());
    return file ? recover(state, document, *file, source, id) : QString();
}

QStringList BringOnlineJournal::heldBackupFolders(const QString& folder) {
    QStringList held;
    for (const QFileInfo& journal : QDir(folder).entryInfoList({QStringLiteral(".*") + kSuffix}, QDir::Files | QDir::Hidden)) {
        if (const std::optional<Entry> entry = readJournal(journal.filePath()))
            held << QFileInfo(QFileInfo(entry->backup).absolutePath()).canonicalFilePath();
    }
    return held;
}

}  // namespace vlwebdoc
