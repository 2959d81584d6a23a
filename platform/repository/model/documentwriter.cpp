#include "repository/model/documentwriter.h"

#include "repository/database/database.h"
#include "repository/model/historyrow.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/versionnumber.h"

namespace repository {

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
    const QString version = c.edits.versionNumber.value_or(followingVersionNumber(stored));
    const QDateTime now = wallClockNow();
    const int32_t user = m_project.sessionUser().key;
    const int32_t limit = m_project.limits().versionReason;
    const HistoryRow history{HistoryRow::Owner::Document, c.key, version, QStringLiteral(""), user, now, c.versionReason, 0};

    db.run(QStringLiteral("UPDATE VLDOCUMENTS SET VERSIONNUMBER = ?, VERSIONUSERID = ?, VERSIONDATETIME = ?, VERSIONREASON = ? "
                          "WHERE ID = ?"), {version, user, now, history.rowReason(limit), c.key});
    if (c.offlineStatus)
        db.run(QStringLiteral("UPDATE VLDOCUMENTS SET OFFLINESTATUS = ? WHERE ID = ?"), {*c.offlineStatus, c.key});
    if (c.file)
        db.run(QStringLiteral("UPDATE VLDOCUMENTS SET FILEDATETIME = ?, FILESIZE = ?, FILEFLAGS = ? WHERE ID = ?"),
               {c.file->modified, c.file->size, c.file->attributes, c.key});
    const auto column = [&](const char* name, const std::optional<QVariant>& value) {
        if (value)
            db.run(QStringLiteral("UPDATE VLDOCUMENTS SET %1 = ? WHERE ID = ?").arg(QLatin1String(name)), {*value, c.key});
    };
    const auto optional = [](const auto& value) { return value ? std::optional<QVariant>(*value) : std::nullopt; };
    column("NAME", optional(c.edits.name));
    column("DESCRIPTION", optional(c.edits.description));
    column("FILEDIRECTORY", optional(c.edits.fileDirectory));
    column("VERSIONLABEL", optional(c.edits.versionLabel));
    column("ITEMLABEL", optional(c.edits.itemLabel));
    column("FLAGS", optional(c.edits.flags));
    history.write(db, limit);
    transaction.commit();
    m_project.noteWrite();
}

}  // namespace repository
