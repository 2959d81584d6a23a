#include "runjournal.h"

#include "repository/database/database.h"
#include "repository/database/deleteproject.h"
#include "repository/model/rowvalues.h"
#include "repository/project/projectfile.h"
#include "repository/project/projectstore.h"
#include "xml/document.h"
#include "xml/nodelist.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace createprojfrombl {

const QStringList RunJournal::kParkingFiles = {QStringLiteral("UnResExtProjs.xml"), QStringLiteral("UnResExtTraces.xml"),
                                               QStringLiteral("UnResQueryDefs.xml"), QStringLiteral("UnResViews.xml")};

namespace {

const QString kCopiesSuffix = QStringLiteral(".d");

QString copiesFolderOf(const QString& projectFile) {
    return repository::CreationMark::pathFor(projectFile) + kCopiesSuffix;
}

}  // namespace

RunJournal::RunJournal() = default;
RunJournal::~RunJournal() = default;

void RunJournal::remember(const QString& path) {
    if (m_saved.contains(path))
        return;
    if (!QFileInfo(path).isFile()) {
        m_saved.insert(path, QString());
        return;
    }
    const QString name = QString::number(m_saved.size());
    m_saved.insert(path, QFile::copy(path, QDir(m_copies).filePath(name)) ? name : QString());
}

QByteArray RunJournal::record() const {
    QJsonObject saved;
    for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it)
        saved.insert(it.key(), it.value());
    return QJsonDocument(QJsonObject{{QStringLiteral("projectFile"), m_projectFile},
                                     {QStringLiteral("projectFolder"), m_projectFolder},
                                     {QStringLiteral("results"), m_resultsFile},
                                     {QStringLiteral("externals"), QJsonArray::fromStringList(m_externalProjectFiles)},
                                     {QStringLiteral("saved"), saved}})
        .toJson(QJsonDocument::Compact);
}

void RunJournal::begin(const QString& projectFile, const QString& resultsFile, const QStringList& externalProjectFiles) {
    m_projectFile = QDir::cleanPath(projectFile);
    m_projectFolder = QFileInfo(m_projectFile).absolutePath();
    m_resultsFile = resultsFile;
    m_externalProjectFiles = externalProjectFiles;
    m_copies = copiesFolderOf(m_projectFile);
    QDir(m_copies).removeRecursively();  // copies a run left before its mark was there
    QDir().mkpath(m_copies);
    const QString mark = repository::CreationMark::pathFor(m_projectFile);
    QDirIterator files(m_projectFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (!path.startsWith(mark))
            remember(path);
    }
    for (const QString& external : externalProjectFiles)
        for (const QString& name : kParkingFiles)
            remember(QFileInfo(external).dir().filePath(name));
    m_mark = std::make_unique<repository::CreationMark>(m_projectFile, record());
}

void RunJournal::removeCopies() {
    if (!m_copies.isEmpty())
        QDir(m_copies).removeRecursively();
}

void RunJournal::complete() {
    removeCopies();
    if (m_mark)
        m_mark->complete();
    m_mark.reset();
}

std::optional<RunJournal::Undone> RunJournal::settleLeft(const QString& projectFile) {
    std::optional<repository::CreationMark::Left> left = repository::CreationMark::left(projectFile);
    if (!left)
        return std::nullopt;
    RunJournal journal;
    const QJsonObject record = QJsonDocument::fromJson(left->record()).object();
    journal.m_projectFile = record.value(QStringLiteral("projectFile")).toString();
    journal.m_projectFolder = record.value(QStringLiteral("projectFolder")).toString();
    journal.m_resultsFile = record.value(QStringLiteral("results")).toString();
    for (const QJsonValue& external : record.value(QStringLiteral("externals")).toArray())
        journal.m_externalProjectFiles << external.toString();
    const QJsonObject saved = record.value(QStringLiteral("saved")).toObject();
    for (auto it = saved.begin(); it != saved.end(); ++it)
        journal.m_saved.insert(it.key(), it.value().toString());
    if (journal.m_projectFile.isEmpty() || journal.m_projectFolder.isEmpty()) {
        Undone unreadable;
        unreadable.whole = false;
        unreadable.removedRows << repository::CreationMark::pathFor(projectFile) + QStringLiteral(": the record cannot be read");
        return unreadable;
    }
    journal.m_copies = copiesFolderOf(journal.m_projectFile);
    journal.m_left = std::move(left);
    return journal.undo(GuidMap());
}

QStringList RunJournal::resolvedGuids(const QString& externalProjectFile, const GuidMap& runMap) const {
    QStringList guids;
    const QDir folder = QFileInfo(externalProjectFile).dir();
    const auto collect = [&](const QString& name, const QString& tag, bool byAttribute) {
        const QString copy = m_saved.value(folder.filePath(name));
        if (copy.isEmpty())
            return;
        const QString copyPath = QDir(m_copies).filePath(copy);
        auto document = com::makeObject<xml::Document>();
        if (!document->load(com::Variant(copyPath)))
            return;
        const com::Ptr<xml::NodeList> entries = document->getElementsByTagName(tag);
        for (int32_t i = 0; i < entries->length(); ++i) {
            xml::Node& entry = *entries->item(i);
            const com::Ptr<xml::Node> child = byAttribute ? nullptr : entry.selectSingleNode(QStringLiteral("GUID"));
            const com::Variant attribute = byAttribute ? entry.getAttribute(QStringLiteral("ID")) : com::Variant();
            const QString old = byAttribute ? (attribute.isNull() ? QString() : attribute.toString()) : (child ? child->text() : QString());
            const QString made = runMap.find(old);
            if (!made.isEmpty())
                guids << made;
        }
    };
    collect(kParkingFiles[2], QStringLiteral("QUERYDEF"), true);
    collect(kParkingFiles[3], QStringLiteral("View"), false);
    return guids;
}

QStringList RunJournal::removeExternalRows(const QString& newProjectGuid, const GuidMap& runMap) {
    QStringList done;
    for (const QString& external : m_externalProjectFiles) {
        try {
            const repository::OpenedProject opened = repository::openProject(external);
            repository::Database& db = *opened.database;
            const QStringList resolved = resolvedGuids(external, runMap);
            if (!resolved.isEmpty()) {
                db.beginTransaction(repository::Database::TransactionMode::AllOrNothing);
                for (const QString& guid : resolved) {
                    db.run(QStringLiteral("DELETE FROM VLPACKAGEELEMENTS WHERE VIEWID IN (SELECT ID FROM VLVIEWS WHERE VLGUID = ?)"), {guid});
                    db.run(QStringLiteral("DELETE FROM VLVIEWS WHERE VLGUID = ?"), {guid});
                    db.run(QStringLiteral("DELETE FROM VLQUERYDEFINITIONS WHERE VLGUID = ?"), {guid});
                }
                db.commitTransaction();
                done << external;
            }
            const repository::ResultSet rows =
                db.run(QStringLiteral("SELECT ID FROM VLEXTERNALPROJECTS WHERE VLGUID = ?"), {newProjectGuid});
            for (qsizetype i = 0; i < rows.rowCount(); ++i) {
                const int32_t id = repository::toInt32(rows.at(i, 0));
                db.beginTransaction(repository::Database::TransactionMode::AllOrNothing);
                db.run(QStringLiteral("DELETE FROM VLTORELATIONSHIPS WHERE EXTERNALPROJECTID = ? OR EXTERNALPROJECTTOID = ?"), {id, id});
                db.run(QStringLiteral("DELETE FROM VLPROJECTEXTERNALPROJECTS WHERE EXTERNALPROJECTID = ?"), {id});
                db.run(QStringLiteral("DELETE FROM VLEXTERNALPROJECTS WHERE ID = ?"), {id});
                db.commitTransaction();
                done << external;
            }
        } catch (const std::exception& error) {
            done << external + QStringLiteral(": ") + QString::fromUtf8(error.what());
        }
    }
    done.removeDuplicates();
    return done;
}

namespace {

// Compares two files a block at a time.
bool sameBytes(const QString& a, const QString& b) {
    constexpr qint64 kBlock = 1 << 16;
    QFile x(a), y(b);
    if (!x.open(QIODevice::ReadOnly) || !y.open(QIODevice::ReadOnly) || x.size() != y.size())
        return false;
    while (!x.atEnd())
        if (x.read(kBlock) != y.read(kBlock))
            return false;
    return true;
}

}  // namespace

RunJournal::Undone RunJournal::undo(const GuidMap& runMap) {
    Undone undone;
    QStringList& lines = undone.removed;
    if (!m_projectFile.isEmpty() && QFileInfo::exists(m_projectFile)) {
        try {
            const repository::ProjectFileInfo file = repository::readProjectFile(m_projectFile);
            undone.removedRows << removeExternalRows(file.guid, runMap);
            {
                const repository::OpenedProject opened = repository::openProject(m_projectFile);
                repository::deleteProject(*opened.database, file.key);
            }
            undone.removedRows << m_projectFile;
        } catch (const std::exception& error) {
            undone.removedRows << m_projectFile + QStringLiteral(": ") + QString::fromUtf8(error.what());
            undone.whole = false;
        }
    }
    // Files the run made go; files it changed come back. The mark and its copies go last.
    const QString mark = repository::CreationMark::pathFor(m_projectFile);
    QDirIterator files(m_projectFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList made;
    while (files.hasNext()) {
        const QString path = files.next();
        if (path != m_resultsFile && !m_saved.contains(path) && !path.startsWith(mark))
            made << path;
    }
    for (const QString& path : made) {
        if (QFile::remove(path))
            lines << path;
        else
            undone.whole = false;
    }
    for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it) {
        if (it.value().isEmpty()) {
            if (QFileInfo::exists(it.key()) && it.key() != m_resultsFile && QFile::remove(it.key()))
                lines << it.key();
            continue;
        }
        const QString copy = QDir(m_copies).filePath(it.value());
        if (QFileInfo::exists(it.key()) && sameBytes(it.key(), copy))
            continue;
        QFile::setPermissions(it.key(), QFile::permissions(it.key()) | QFileDevice::WriteOwner);
        QFile::remove(it.key());
        if (QFile::copy(copy, it.key()))
            undone.restored << it.key();
        else
            undone.whole = false;
    }
    if (undone.whole) {
        removeCopies();
        if (m_mark)
            m_mark->complete();
        if (m_left)
            m_left->remove();
        m_mark.reset();
        m_left.reset();
    }
    return undone;
}

}  // namespace createprojfrombl
