/*
 * Holds the document members that need a query, another object or several pending fields. Columns
 * missing from the list row are read together on first use and kept until refresh() drops them,
 * while values held for save() take precedence over them. Deleting works differently from the
 * other changes: it goes to the database at once and does not wait for save().
 */
#include "repository/model/document.h"

#include "repository/database/database.h"
#include "repository/model/application.h"
#include "repository/model/calderitem.h"
#include "repository/model/calderitems.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/requirements.h"
#include "repository/model/rights.h"
#include "repository/model/rowvalues.h"
#include "repository/model/versionnumber.h"

namespace repository {

namespace {
constexpr const char* kClass = "Document";
}  // namespace

// The same combined mask that isPermitted() tests, returned whole.
int32_t Document::permissions() const {
    const Rights& rights = m_project->rights();
    return rights.docType(m_row.docTypeKey) & rights.packageItself(m_row.packageKey);
}

// One query serves the file date, file flags, file version, item label and flag word. The
// reference points into m_fileColumns, so it must not be kept across a refresh().
const Document::FileColumns& Document::fileColumns() {
    if (!m_fileColumns) {
        FileColumns read;
        const ResultSet rows = m_project->database().run(
            QStringLiteral("SELECT FILEDATETIME, FILEFLAGS, FILEVERSION, ITEMLABEL, FLAGS FROM VLDOCUMENTS WHERE ID = ?"), {m_row.key});
        // Without a row the defaults remain, an empty text and zeros among them. They are kept
        // like read values, so the query is not repeated until refresh().
        if (rows.rowCount() > 0) {
            // The reader moves on one column with each call, so these reads must follow the order
            // of the SELECT.
            RowReader r(rows, 0);
            read.fileDateTime = r.timestamp();
            read.fileFlags = r.text();
            read.fileVersion = r.integer();
            read.itemLabel = r.integer();
            read.flags = r.integer();
        }
        m_fileColumns = read;
    }
    return *m_fileColumns;
}

// File data held by setFileInfo() hides the stored date, and fileFlags() follows the same rule.
// fileVersion() has no held counterpart and answers from the row.
QString Document::fileDateTime() {
    return m_pending.file ? localeDateTimeText(m_pending.file->modified) : localeDateTimeText(fileColumns().fileDateTime);
}

QString Document::fileFlags() { return m_pending.file ? m_pending.file->attributes : fileColumns().fileFlags; }

int32_t Document::fileVersion() { return fileColumns().fileVersion; }

// The argument of value_or() is evaluated in any case, so the first call may query the database
// even when a label is held.
bool Document::itemLabel() { return m_pending.edits.itemLabel.value_or(fileColumns().itemLabel) != 0; }

// The 16-bit flag word as stored (a word with its top bit set is negative).
int16_t Document::flags() { return int16_t(m_pending.edits.flags.value_or(fileColumns().flags)); }

// Asks whether something is held, not whether it differs: setting the version reason to its
// present text already counts. The BringingOnline mark and the SetEditOnline switch do not count,
// as save() stores neither.
bool Document::isModified() const {
    return m_pending.versionReason || m_pending.offlineStatus || m_pending.file || m_pending.edits.any();
}

com::Ptr<Application> Document::application() const { return m_project->application(); }

com::Ptr<com::Dispatchable> Document::calderItem(const com::Variant& value, int32_t kind) const {
    return calderItems()->item(value, kind);
}

com::Ptr<com::Dispatchable> Document::requirements(int32_t) const {
    return m_project->getRequirements(com::Variant(m_row.key), 10);
}

// The search covers the project, and the document key is compared afterwards. A requirement that
// belongs to another document is answered with null, not with an error.
com::Ptr<com::Dispatchable> Document::requirement(const com::Variant& value, int32_t kind, int32_t weight) const {
    const com::Ptr<Requirement> found = m_project->getRequirement(value, kind, weight);
    return found && found->docKey() == m_row.key ? com::Ptr<com::Dispatchable>(found) : com::Ptr<com::Dispatchable>();
}

// The object outlives its row: m_row keeps the old values, and a later refresh() finds nothing to
// replace them with.
void Document::remove() {
    requireChangeable("Delete");
    Database& db = m_project->database();
    // Requirements refer to the document by key, so it may go only when none are left in it.
    if (toInt32(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS WHERE BOOKMARKDOCUMENTID = ?"), {m_row.key})) > 0)
        raiseModelError(modelerr::WriteRefused, kClass, "Delete",
                        QStringLiteral("Requirements are in the document %1.").arg(name()));
    Transaction transaction(db);
    // Each entry is a table with its key column, so the first becomes "DELETE FROM VLCALDERITEMS
    // WHERE DOCUMENTID = ?". Table names cannot be bound as parameters, but the key is. The
    // document's own row goes last, after the rows that point to it.
    for (const char* table : {"VLCALDERITEMS WHERE DOCUMENTID", "VLPACKAGEELEMENTS WHERE DOCUMENTID",
                              "VLPROJECTDOCUMENTS WHERE DOCUMENTID", "VLDOCUMENTHISTORY WHERE ID", "VLDOCUMENTS WHERE ID"})
        db.run(QStringLiteral("DELETE FROM %1 = ?").arg(QLatin1String(table)), {m_row.key});
    transaction.commit();
    m_project->noteWrite();
}

bool Document::setFileInfoWithFlags(const QString& dateText, int32_t size, const QString& attributes, int32_t infoFlags,
                                    int32_t flagWord) {
    // Runs first because it checks the rights and converts the date. If it raises, the flag word
    // is not held either.
    setFileInfo(dateText, size, attributes, infoFlags);
    m_pending.edits.flags = flagWord;
    return true;
}

// Looks only at the package's rights and leaves out the document type's, unlike isPermitted().
bool Document::isMovePermitted() const {
    return !m_project->rights().readOnly() && right::grants(m_project->rights().packageItself(m_row.packageKey), right::Write);
}

// With base "app:doc" and key 42 the short form is "app:doc?DocKey=42".
QString Document::dunmoreShortcut(bool full, const QString& base) const {
    return full ? QStringLiteral("%1?DocGUID=%2").arg(base, m_row.guid) : QStringLiteral("%1?DocKey=%2").arg(base).arg(m_row.key);
}

}  // namespace repository
