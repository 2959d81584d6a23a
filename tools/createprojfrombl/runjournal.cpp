/*
 * Takes stock of the files a creation run may touch and puts them back from that stock. begin
 * fills m_saved and the copies folder, then stores the same facts as JSON in the mark; settleLeft
 * reads that JSON into a fresh journal, so undo works alike for a live run and for one that died.
 * Rows written into external projects become known only later, so they go line by line into a
 * notes file in the copies folder. begin must therefore come before noteExternalRow, and the
 * caller ends a run with complete or undo.
 */
#include "runjournal.h"

#include "repository/database/database.h"
#include "repository/database/deleteproject.h"
#include "repository/model/rowvalues.h"
#include "repository/project/projectfile.h"
#include "repository/project/projectstore.h"
#include "com/error.h"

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
// Beside the copies: a line (folder, tab, GUID) for each row written into an external project.
const QString kExternalRows = QStringLiteral("external-rows");
constexpr int32_t kNotNoted = 75;

// The folder's path is the mark's path plus a suffix. One startsWith test on the mark's path
// therefore leaves out the mark and everything in the copies folder, both in begin and in undo.
QString copiesFolderOf(const QString& projectFile) {
    return repository::CreationMark::pathFor(projectFile) + kCopiesSuffix;
}

}  // namespace

RunJournal::RunJournal() = default;
// Destroying a journal calls neither undo nor complete; the caller has to choose one.
RunJournal::~RunJournal() = default;

void RunJournal::remember(const QString& path) {
    // The first state seen is the one kept. The same path can come twice, for example when two
    // external projects share a folder.
    if (m_saved.contains(path))
        return;
    // A path that is no file yet is entered too, with a null copy name, so that undo can remove
    // what the run puts there later.
    if (!QFileInfo(path).isFile()) {
        m_saved.insert(path, QString());
        return;
    }
    // Entries are never taken out, so the size gives a new name each time. Entries without a copy
    // count as well: a file, an absent file and another file give the copies "0" and "2". Such
    // names cannot clash with the notes file.
    const QString name = QString::number(m_saved.size());
    m_saved.insert(path, QFile::copy(path, QDir(m_copies).filePath(name)) ? name : QString());
}

// Taken once, when begin leaves the mark. The keys must stay the same as those settleLeft reads.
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
    // undo walks the folder with the same flags. A file that only its walk could see would be
    // missing from m_saved and be deleted as one the run made.
    QDirIterator files(m_projectFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (!path.startsWith(mark))
            remember(path);
    }
    // The folders of external projects are not walked, neither here nor in undo, so their parking
    // files have to be entered by name, whether they exist yet or not.
    for (const QString& external : externalProjectFiles)
        for (const QString& name : kParkingFiles)
            remember(QFileInfo(external).dir().filePath(name));
    // The mark comes last because its record names the copies. A run that dies earlier leaves
    // copies without a mark, and settleLeft then finds nothing to do.
    m_mark = std::make_unique<repository::CreationMark>(m_projectFile, record());
}

void RunJournal::removeCopies() {
    // An empty path means the current directory to QDir, so without this test a journal that never
    // began would delete the working directory.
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
    // Text that is not JSON gives an empty object here, and so empty strings below, instead of an
    // error.
    const QJsonObject record = QJsonDocument::fromJson(left->record()).object();
    journal.m_projectFile = record.value(QStringLiteral("projectFile")).toString();
    journal.m_projectFolder = record.value(QStringLiteral("projectFolder")).toString();
    journal.m_resultsFile = record.value(QStringLiteral("results")).toString();
    for (const QJsonValue& external : record.value(QStringLiteral("externals")).toArray())
        journal.m_externalProjectFiles << external.toString();
    const QJsonObject saved = record.value(QStringLiteral("saved")).toObject();
    for (auto it = saved.begin(); it != saved.end(); ++it)
        journal.m_saved.insert(it.key(), it.value().toString());
    // Without these two paths there is nothing to work on, so no file or row is touched and the
    // mark stays. The reason is handed back as a line in removedRows, with whole set to false.
    if (journal.m_projectFile.isEmpty() || journal.m_projectFolder.isEmpty()) {
        Undone unreadable;
        unreadable.whole = false;
        unreadable.removedRows << repository::CreationMark::pathFor(projectFile) + QStringLiteral(": the record cannot be read");
        return unreadable;
    }
    journal.m_copies = copiesFolderOf(journal.m_projectFile);
    // undo removes the mark through m_left once everything is back, so the mark has to move into
    // the journal first.
    journal.m_left = std::move(left);
    return journal.undo();
}

void RunJournal::noteExternalRow(const QString& projectFolder, const QString& guid) {
    QFile notes(QDir(m_copies).filePath(kExternalRows));
    // The canonical path makes notes comparable: notedGuids resolves its folder the same way, so a
    // link or a relative path to one folder gives the same text.
    const QByteArray line = (QFileInfo(projectFolder).canonicalFilePath() + u'\t' + guid + u'\n').toUtf8();
    // The flush hands the line to the system before the caller writes its row, so the note
    // outlives a killed process. A short write counts as a failure too.
    if (!notes.open(QIODevice::Append) || notes.write(line) != line.size() || !notes.flush())
        throw com::Error(kNotNoted, QStringLiteral("RunJournal.noteExternalRow"),
                         QStringLiteral("The run could not note a row it writes into %1: %2").arg(projectFolder, notes.errorString()));
}

QStringList RunJournal::notedGuids(const QString& externalProjectFile) const {
    QStringList guids;
    QFile notes(QDir(m_copies).filePath(kExternalRows));
    if (m_copies.isEmpty() || !notes.open(QIODevice::ReadOnly))
        return guids;
    const QString folder = QFileInfo(QFileInfo(externalProjectFile).absolutePath()).canonicalFilePath();
    while (!notes.atEnd()) {
        // readLine keeps the newline, which is cut off here. The last tab divides the line, so a
        // folder name may itself hold tabs: "/p/Ext", tab, "G1" has its tab at index 6, giving the
        // folder from the left 6 characters and the GUID from index 7.
        const QString line = QString::fromUtf8(notes.readLine()).chopped(1);
        const qsizetype tab = line.lastIndexOf(u'\t');
        if (tab > 0 && line.left(tab) == folder)
            guids << line.mid(tab + 1);
    }
    return guids;
}

QStringList RunJournal::removeExternalRows(const QString& newProjectGuid, bool& whole) {
    QStringList done;
    for (const QString& external : m_externalProjectFiles) {
        const QStringList noted = notedGuids(external);
        // With no noted rows and no GUID of the new project there is nothing to look for, so the
        // external project is not even opened.
        if (noted.isEmpty() && newProjectGuid.isEmpty())
            continue;
        try {
            const repository::OpenedProject opened = repository::openProject(external);
            repository::Database& db = *opened.database;
            if (!noted.isEmpty()) {
                db.beginTransaction(repository::Database::TransactionMode::AllOrNothing);
                for (const QString& guid : noted) {
                    // A note does not say whether its row was a view or a query definition, so
                    // both tables are tried, and a delete that matches nothing does no harm. The
                    // package elements go before the view, because the subquery finds them through
                    // the view's row.
                    db.run(QStringLiteral("DELETE FROM VLPACKAGEELEMENTS WHERE VIEWID IN (SELECT ID FROM VLVIEWS WHERE VLGUID = ?)"), {guid});
                    db.run(QStringLiteral("DELETE FROM VLVIEWS WHERE VLGUID = ?"), {guid});
                    db.run(QStringLiteral("DELETE FROM VLQUERYDEFINITIONS WHERE VLGUID = ?"), {guid});
                }
                db.commitTransaction();
                done << external;
            }
            if (newProjectGuid.isEmpty())
                continue;
            const repository::ResultSet rows =
                db.run(QStringLiteral("SELECT ID FROM VLEXTERNALPROJECTS WHERE VLGUID = ?"), {newProjectGuid});
            for (qsizetype i = 0; i < rows.rowCount(); ++i) {
                const int32_t id = repository::toInt32(rows.at(i, 0));
                db.beginTransaction(repository::Database::TransactionMode::AllOrNothing);
                // Rows that refer to the external project's ID go first, its own row last.
                db.run(QStringLiteral("DELETE FROM VLTORELATIONSHIPS WHERE EXTERNALPROJECTID = ? OR EXTERNALPROJECTTOID = ?"), {id, id});
                db.run(QStringLiteral("DELETE FROM VLPROJECTEXTERNALPROJECTS WHERE EXTERNALPROJECTID = ?"), {id});
                db.run(QStringLiteral("DELETE FROM VLEXTERNALPROJECTS WHERE ID = ?"), {id});
                db.commitTransaction();
                done << external;
            }
        } catch (const std::exception& error) {
            // The failure becomes a line of the result and the loop goes on, so one external
            // project that cannot be opened does not keep the others from being cleared.
            done << external + QStringLiteral(": ") + QString::fromUtf8(error.what());
            // Rows the run wrote there stay: the mark stays with them.
            if (!noted.isEmpty())
                whole = false;
        }
    }
    // A project is added once for its noted rows and again for each row naming the new project, so
    // one with both would be listed twice.
    done.removeDuplicates();
    return done;
}

namespace {

// Compares two files a block at a time.
bool sameBytes(const QString& a, const QString& b) {
    constexpr qint64 kBlock = 1 << 16;
    QFile x(a), y(b);
    // A file that cannot be opened counts as different, which makes undo try to restore it. Equal
    // sizes also mean that the blocks line up: 100,000 bytes are compared as 65,536 and then
    // 34,464.
    if (!x.open(QIODevice::ReadOnly) || !y.open(QIODevice::ReadOnly) || x.size() != y.size())
        return false;
    while (!x.atEnd())
        if (x.read(kBlock) != y.read(kBlock))
            return false;
    return true;
}

}  // namespace

// Rows go before files, because the project file supplies the GUID and the key needed to find
// them. A step that fails sets whole to false and the rest still runs.
RunJournal::Undone RunJournal::undo() {
    Undone undone;
    QStringList& lines = undone.removed;
    // Without the project file the new project's GUID is unknown, so only the noted rows can be
    // taken out of the external projects.
    if (m_projectFile.isEmpty() || !QFileInfo::exists(m_projectFile)) {
        undone.removedRows << removeExternalRows(QString(), undone.whole);
    } else {
        try {
            const repository::ProjectFileInfo file = repository::readProjectFile(m_projectFile);
            undone.removedRows << removeExternalRows(file.guid, undone.whole);
            {
                // The inner block closes the project before the files below are removed or
                // replaced.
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
    // The paths are collected first and deleted afterwards, so the folder does not change while it
    // is being walked.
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
        // A file the run left as it was is not rewritten and does not appear in restored.
        if (QFileInfo::exists(it.key()) && sameBytes(it.key(), copy))
            continue;
        // QFile::copy does not overwrite, so the changed file has to go first, and on Windows a
        // read-only file cannot be deleted until it is made writable.
        QFile::setPermissions(it.key(), QFile::permissions(it.key()) | QFileDevice::WriteOwner);
        QFile::remove(it.key());
        if (QFile::copy(copy, it.key()))
            undone.restored << it.key();
        else
            undone.whole = false;
    }
    // After a partial undo the mark, the copies and the notes all stay, so a later settleLeft can
    // try again. Only one of m_mark and m_left is set: the first by begin, the second by
    // settleLeft.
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
