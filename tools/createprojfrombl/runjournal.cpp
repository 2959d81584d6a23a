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

namespace createprojfrombl {

const QStringList RunJournal::kParkingFiles = {QStringLiteral("UnResExtProjs.xml"), QStringLiteral("UnResExtTraces.xml"),
                                               QStringLiteral("UnResQueryDefs.xml"), QStringLiteral("UnResViews.xml")};

void RunJournal::remember(const QString& path) {
    if (m_saved.contains(path))
        return;
    if (!QFileInfo(path).isFile()) {
        m_saved.insert(path, QString());
        return;
    }
    const QString copy = QDir(m_copies.path()).filePath(QString::number(m_saved.size()));
    m_saved.insert(path, QFile::copy(path, copy) ? copy : QString());
}

void RunJournal::begin(const QString& projectFolder, const QStringList& externalProjectFiles) {
    m_projectFolder = QDir::cleanPath(projectFolder);
    m_externalProjectFiles = externalProjectFiles;
    QDirIterator files(m_projectFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        remember(files.next());
    for (const QString& external : externalProjectFiles)
        for (const QString& name : kParkingFiles)
            remember(QFileInfo(external).dir().filePath(name));
}

QStringList RunJournal::resolvedGuids(const QString& externalProjectFile, const GuidMap& runMap) const {
    QStringList guids;
    const QDir folder = QFileInfo(externalProjectFile).dir();
    const auto collect = [&](const QString& name, const QString& tag, bool byAttribute) {
        const QString copy = m_saved.value(folder.filePath(name));
        if (copy.isEmpty())
            return;
        auto document = com::makeObject<xml::Document>();
        if (!document->load(com::Variant(copy)))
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

RunJournal::Undone RunJournal::undo(const QString& keep, const GuidMap& runMap) {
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
        }
    }
    // Files the run made go; files it changed come back.
    QDirIterator files(m_projectFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList made;
    while (files.hasNext()) {
        const QString path = files.next();
        if (path != keep && !m_saved.contains(path))
            made << path;
    }
    for (const QString& path : made)
        if (QFile::remove(path))
            lines << path;
    for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it) {
        if (it.value().isEmpty()) {
            if (QFileInfo::exists(it.key()) && it.key() != keep && QFile::remove(it.key()))
                lines << it.key();
            continue;
        }
        if (QFileInfo::exists(it.key()) && sameBytes(it.key(), it.value()))
            continue;
        QFile::setPermissions(it.key(), QFile::permissions(it.key()) | QFileDevice::WriteOwner);
        QFile::remove(it.key());
        if (QFile::copy(it.value(), it.key()))
            undone.restored << it.key();
    }
    return undone;
}

}  // namespace createprojfrombl
