#include "basecomp/baselinemark.h"

#include "basecomp/modcommon.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <optional>

namespace basecomp {

namespace {

const QString kListName = QStringLiteral("BaselineList.XML");
const QLatin1String kFilesKey("files");
const QLatin1String kFoldersKey("folders");
const QLatin1String kListKey("list");

QString markPath(const QString& folder) {
    return QDir(folder).filePath(QString::fromUtf16(kIncompleteMarkName));
}

// What a folder holds, by paths relative to it; the mark (and a mark being written) left out.
struct Contents {
    QSet<QString> files;
    QSet<QString> folders;
};

Contents contentsOf(const QString& folder) {
    Contents contents;
    const QDir base(folder);
    const QString mark = QString::fromUtf16(kIncompleteMarkName);
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = base.relativeFilePath(path);
        if (relative.startsWith(mark))
            continue;
        (it.fileInfo().isDir() && !it.fileInfo().isSymLink() ? contents.folders : contents.files).insert(relative);
    }
    return contents;
}

std::optional<QByteArray> readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

QJsonArray sorted(const QSet<QString>& names) {
    QStringList list(names.begin(), names.end());
    list.sort();
    return QJsonArray::fromStringList(list);
}

constexpr int32_t kMarkNotWritten = 2105;
constexpr int32_t kNotRolledBack = 2106;

[[noreturn]] void raiseMarkError(const QString& path, int32_t message) {
    raiseError(sourceOf("BaseCompApplication", "CreateBaseLine_"), messageText(message, path));
}

// What the mark records.
struct Recorded {
    Contents contents;
    std::optional<QByteArray> list;
};

Recorded readMark(const QString& folder) {
    const QString path = markPath(folder);
    const std::optional<QByteArray> bytes = readFile(path);
    QJsonParseError error{};
    const QJsonDocument json = bytes ? QJsonDocument::fromJson(*bytes, &error) : QJsonDocument();
    if (!bytes || error.error != QJsonParseError::NoError || !json.isObject())
        raiseMarkError(path, kNotRolledBack);
    const QJsonObject object = json.object();
    Recorded recorded;
    for (const QJsonValue& name : object.value(kFilesKey).toArray())
        recorded.contents.files.insert(name.toString());
    for (const QJsonValue& name : object.value(kFoldersKey).toArray())
        recorded.contents.folders.insert(name.toString());
    if (object.contains(kListKey))
        recorded.list = QByteArray::fromBase64(object.value(kListKey).toString().toLatin1());
    return recorded;
}

bool remove(const QString& path) {
    return QFile::remove(path) || !QFileInfo(path).exists();
}

}  // namespace

BaselineState baselineState(const QString& folder) {
    if (QFileInfo::exists(markPath(folder)))
        return BaselineState::Incomplete;
    return QFileInfo(QDir(folder).filePath(kListName)).isFile() ? BaselineState::Complete : BaselineState::None;
}

void markIncomplete(const QString& folder) {
    const QString path = markPath(folder);
    if (QFileInfo::exists(path))
        return;
    const Contents contents = contentsOf(folder);
    QJsonObject record{{kFilesKey, sorted(contents.files)}, {kFoldersKey, sorted(contents.folders)}};
    if (contents.files.contains(kListName)) {
        const std::optional<QByteArray> list = readFile(QDir(folder).filePath(kListName));
        if (!list)
            raiseMarkError(QDir(folder).filePath(kListName), kMarkNotWritten);
        record.insert(kListKey, QString::fromLatin1(list->toBase64()));
    }
    QSaveFile mark(path);
    if (!mark.open(QIODevice::WriteOnly) || mark.write(QJsonDocument(record).toJson(QJsonDocument::Compact)) < 0 || !mark.commit())
        raiseMarkError(path, kMarkNotWritten);
}

void markComplete(const QString& folder) {
    if (!remove(markPath(folder)))
        raiseMarkError(markPath(folder), kMarkNotWritten);
}

void unmarkIfUnchanged(const QString& folder) noexcept {
    try {
        if (!QFileInfo::exists(markPath(folder)))
            return;
        const Recorded recorded = readMark(folder);
        const Contents now = contentsOf(folder);
        if (now.files == recorded.contents.files && now.folders == recorded.contents.folders &&
            (!recorded.list || readFile(QDir(folder).filePath(kListName)) == recorded.list))
            remove(markPath(folder));
    } catch (...) {
    }
}

void rollBackIncomplete(const QString& folder) {
    const Recorded recorded = readMark(folder);
    const Contents now = contentsOf(folder);
    for (const QString& file : now.files)
        if (!recorded.contents.files.contains(file) && !remove(QDir(folder).filePath(file)))
            raiseMarkError(QDir(folder).filePath(file), kNotRolledBack);
    // Deepest first, so a folder is empty when its turn comes.
    QStringList added;
    for (const QString& sub : now.folders)
        if (!recorded.contents.folders.contains(sub))
            added << sub;
    std::sort(added.begin(), added.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& sub : added)
        QDir(folder).rmdir(sub);
    if (recorded.list && readFile(QDir(folder).filePath(kListName)) != recorded.list) {
        QSaveFile list(QDir(folder).filePath(kListName));
        if (!list.open(QIODevice::WriteOnly) || list.write(*recorded.list) < 0 || !list.commit())
            raiseMarkError(QDir(folder).filePath(kListName), kNotRolledBack);
    }
    markComplete(folder);
}

}  // namespace basecomp
