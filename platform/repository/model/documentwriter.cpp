#include "repository/model/documentwriter.h"

#include "repository/database/database.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/versionnumber.h"

namespace repository {

namespace {
constexpr int32_t kDocumentOverflow = 2;
}

void DocumentWriter::store(const DocumentChanges& c) {
    Database& db = m_project.database();
    Transaction transaction(db);
    const ResultSet current = db.run(QStringLiteral("SELECT VERSIONNUMBER FROM VLDOCUMENTS WHERE ID = ?"), {c.key});
    if (current.rowCount() == 0)
        raiseModelError(modelerr::ObjectDeleted, "Document", "Save", QStringLiteral("The document %1 no longer exists.").arg(c.key));
    const QString stored = current.at(0, 0).toString();
    if (stored != c.expectedVersion)
        raiseModelError(modelerr::Stale, "Document", "Save",
                        QStringLiteral("The document was changed by another user (version %1) since it was read.").arg(stored));
    const QString version = followingVersionNumber(stored);
    const QDateTime now = wallClockNow();
    const int32_t user = m_project.sessionUser().key;
    const int32_t limit = m_project.limits().versionReason;
    const bool overflow = limit >= 0 && c.versionReason.size() > limit;
    const QString rowReason = overflow ? c.versionReason.left(limit) : c.versionReason;

    db.run(QStringLiteral("UPDATE VLDOCUMENTS SET VERSIONNUMBER = ?, VERSIONUSERID = ?, VERSIONDATETIME = ?, VERSIONREASON = ? "
                          "WHERE ID = ?"), {version, user, now, rowReason, c.key});
    if (c.offlineStatus)
        db.run(QStringLiteral("UPDATE VLDOCUMENTS SET OFFLINESTATUS = ? WHERE ID = ?"), {*c.offlineStatus, c.key});
    if (c.file)
        db.run(QStringLiteral("UPDATE VLDOCUMENTS SET FILEDATETIME = ?, FILESIZE = ?, FILEFLAGS = ? WHERE ID = ?"),
               {c.file->modified, c.file->size, c.file->attributes, c.key});
    db.run(QStringLiteral("INSERT INTO VLDOCUMENTHISTORY (ID, VERSIONNUMBER, VERSIONLABEL, VERSIONUSERID, VERSIONDATETIME, "
                          "VERSIONREASON, FLAGS, OVERFLOWIND) VALUES (?, ?, '', ?, ?, ?, 0, ?)"),
           {c.key, version, user, now, rowReason, overflow ? 1 : 0});
    if (overflow)
        db.run(QStringLiteral("INSERT INTO VLOVERFLOWHISTORY (OVERFLOWTYPE, OVERFLOWID, OVERFLOWVERSIONNUMBER, OVERFLOWVERSIONREASON) "
                              "VALUES (?, ?, ?, ?)"), {kDocumentOverflow, c.key, version, c.versionReason});
    transaction.commit();
    m_project.noteWrite();
}

}  // namespace repository
