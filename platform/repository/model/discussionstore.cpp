/*
 * Reads and writes the discussion threads of one project with SQL. A load runs one statement for
 * the discussions and, if it finds some, three for their links, which are matched to the threads
 * by key. Responses follow later, one statement per thread, and are then kept in that thread. The
 * writes change the database but not the threads in memory, so a caller has to carry over the key
 * or row it gets back. Saving, answering and deleting touch several rows or tables and therefore
 * run in a transaction.
 */
#include "repository/model/discussionstore.h"

#include "repository/database/database.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/rowvalues.h"
#include "repository/model/versionnumber.h"

#include <unordered_map>

namespace repository {

namespace {

// readRow takes these columns by position, so this order and the order of its reads have to change
// together. Queries append their own columns after D.MESSAGE and read them with the same reader
// once readRow has returned.
const QString kMessageColumns = QStringLiteral(
    "D.ID, D.ROOTID, D.PARENTID, D.SUBJECT, D.AUTHORID, D.SUBMITDATETIME, D.PRIORITY, D.STATUS, D.HASRESPONSES, "
    "D.RESTRICTED, D.MESSAGE");

// The message columns, read from `r` onwards.
DiscussionRow readRow(RowReader& r) {
    DiscussionRow d;
    d.key = r.integer();
    // The row's own key is passed as the fallback root, so ID has to be read before ROOTID.
    d.rootKey = r.integer(d.key);
    d.parentKey = r.integer();
    d.subject = r.text();
    d.authorKey = r.integer();
    d.submitted = r.timestamp();
    d.priority = r.integer(2);
    d.status = r.integer(1);
    d.hasResponses = r.integer() != 0;
    d.restricted = r.integer(2);
    // Folds each value but 1 into 2, so code that uses the row meets two cases; a stored 3 would
    // also become 2.
    if (d.restricted != 1)
        d.restricted = 2;  // 0 (no value) reads as open
    d.message = r.text();
    return d;
}

}  // namespace

std::vector<ThreadPtr> DiscussionStore::load(const QString& predicate, const std::vector<QVariant>& parameters) {
    Database& db = m_project.database();
    // The discussions with whether their threads hold responses and the current user's read
    // mark; the responses are read when first asked for (responses()).
    QString sql = QStringLiteral("SELECT ") + kMessageColumns +
                  QStringLiteral(", CASE WHEN EXISTS (SELECT 1 FROM VLDISCUSSIONS T WHERE T.ROOTID = D.ID AND T.ID <> D.ID) THEN 1 ELSE 0 END, "
                                 "(SELECT COUNT(*) FROM VLDISCUSSIONSREAD RM WHERE RM.DISCUSSIONID = D.ID AND RM.USERID = ?) "
                                 "FROM VLDISCUSSIONS D JOIN VLPROJECTDISCUSSIONS PD ON PD.DISCUSSIONID = D.ID "
                                 "WHERE PD.PROJECTID = ? AND COALESCE(D.PARENTID, 0) = 0");
    // The values follow the question marks in the text: the user key belongs to the select list,
    // the project key to WHERE, and the predicate's own values come last.
    std::vector<QVariant> params{m_project.userKey(), m_project.key()};
    if (!predicate.isEmpty()) {
        // The brackets hold an OR inside the predicate together. Without them, A OR B would also
        // select rows of other projects that match B, because AND binds more tightly.
        sql += QStringLiteral(" AND (") + predicate + u')';
        params.insert(params.end(), parameters.begin(), parameters.end());
    }
    const ResultSet rootRows = db.run(sql + QStringLiteral(" ORDER BY D.ID"), params);
    std::vector<ThreadPtr> threads;
    std::vector<int32_t> keys;
    // Points at the threads that the vector owns. The pointers stay valid when the vector grows,
    // since it moves the shared pointers and not the threads.
    std::unordered_map<int32_t, DiscussionThread*> byKey;
    for (qsizetype i = 0; i < rootRows.rowCount(); ++i) {
        auto t = std::make_shared<DiscussionThread>();
        RowReader r(rootRows, i);
        t->root = readRow(r);
        // A thread's responses all descend from its discussion, so the discussion has
        // responses when its thread holds any.
        t->rootAnswered = r.integer() != 0;
        // Has to be read after the EXISTS flag, as the reader moves on column by column. A count
        // above 0 means the user has marked the discussion as read.
        if (r.integer() != 0)
            t->readByCurrentUser.insert(t->root.key);
        // Replaces whatever ROOTID held, because a row without a parent is the root of its own
        // thread.
        t->root.rootKey = t->root.key;
        keys.push_back(t->root.key);
        byKey.emplace(t->root.key, t.get());
        threads.push_back(std::move(t));
    }
    // Without keys there are no links to look for, so the three link queries are skipped.
    if (threads.empty())
        return threads;

    const KeyFilter found = KeyFilter::ofKeys(keys, db.engine());
    // Runs one link query for the whole set of discussions and appends each linked key to the
    // vector that `member` selects. The rows are sorted by discussion and then by linked key, so
    // each vector ends up ascending. A row whose discussion was not loaded is passed over.
    const auto readLinks = [&](const char* table, const char* column, std::vector<int32_t> DiscussionLinkSets::*member) {
        std::vector<QVariant> p;
        const QString linkWhere = found.condition(QStringLiteral("DISCUSSIONID"), p);
        const ResultSet rows = db.run(QStringLiteral("SELECT DISCUSSIONID, %1 FROM %2 WHERE ").arg(QLatin1String(column), QLatin1String(table)) +
                                          linkWhere + QStringLiteral(" ORDER BY DISCUSSIONID, %1").arg(QLatin1String(column)), p);
        for (qsizetype i = 0; i < rows.rowCount(); ++i)
            if (auto it = byKey.find(toInt32(rows.at(i, 0))); it != byKey.end())
                (it->second->links.*member).push_back(toInt32(rows.at(i, 1)));
    };
    readLinks("VLDISCUSSIONUSERS", "USERID", &DiscussionLinkSets::users);
    readLinks("VLDISCUSSIONGROUPS", "GROUPID", &DiscussionLinkSets::groups);
    readLinks("VLDISCUSSIONREQUIREMENTS", "REQUIREMENTID", &DiscussionLinkSets::requirements);
    return threads;
}

// Goes through load and its conditions, so the key of a response, or of a discussion in another
// project, gives null just as an unknown key does.
ThreadPtr DiscussionStore::loadOne(int32_t key) {
    std::vector<ThreadPtr> threads = load(QStringLiteral("D.ID = ?"), {key});
    return threads.empty() ? ThreadPtr() : threads.front();
}

// Returns a reference into the thread, valid while the thread lives and its list is not replaced.
// A list that was read and found empty still counts as read, so the query is not repeated for a
// thread without responses.
std::vector<DiscussionRow>& DiscussionStore::responses(DiscussionThread& thread) {
    if (thread.responses)
        return *thread.responses;
    std::vector<DiscussionRow> read;
    if (thread.root.key != 0) {
        const ResultSet rows = m_project.database().run(
            QStringLiteral("SELECT ") + kMessageColumns +
                QStringLiteral(", RM.USERID FROM VLDISCUSSIONS D LEFT JOIN VLDISCUSSIONSREAD RM ON RM.DISCUSSIONID = D.ID AND "
                               "RM.USERID = ? WHERE D.ROOTID = ? AND D.ID <> D.ROOTID ORDER BY D.ID"),
            {m_project.userKey(), thread.root.key});
        read.reserve(size_t(rows.rowCount()));
        for (qsizetype i = 0; i < rows.rowCount(); ++i) {
            RowReader r(rows, i);
            DiscussionRow row = readRow(r);
            // The left join leaves RM.USERID null where the user has no mark on the message, so a
            // value here means it was read.
            if (!r.isNull())
                thread.readByCurrentUser.insert(row.key);
            read.push_back(std::move(row));
        }
    }
    return thread.responses.emplace(std::move(read));
}

// For a new discussion the key, author and time are set here, whatever the row holds. For a stored
// one the row update covers priority, status and restriction; subject and message are not written
// again. The links are replaced in both cases.
int32_t DiscussionStore::saveDiscussion(const DiscussionRow& row, const DiscussionLinkSets& links, bool isNew) {
    Database& db = m_project.database();
    Transaction transaction(db);
    int32_t key = row.key;
    if (isNew) {
        key = db.nextKey(QStringLiteral("Discussion"));
        // The key goes in twice because a discussion is its own root, and PARENTID 0 is what load
        // selects discussions by.
        db.run(QStringLiteral(
            "INSERT INTO VLDISCUSSIONS (ID, ROOTID, PARENTID, SUBJECT, AUTHORID, SUBMITDATETIME, PRIORITY, STATUS, "
            "HASRESPONSES, RESTRICTED, MESSAGE) VALUES (?, ?, 0, ?, ?, ?, ?, ?, 0, ?, ?)"),
            {key, key, row.subject, m_project.userKey(), wallClockNow(), row.priority, row.status, row.restricted, row.message});
        db.run(QStringLiteral("INSERT INTO VLPROJECTDISCUSSIONS (PROJECTID, DISCUSSIONID) VALUES (?, ?)"), {m_project.key(), key});
    } else {
        db.run(QStringLiteral("UPDATE VLDISCUSSIONS SET PRIORITY = ?, STATUS = ?, RESTRICTED = ? WHERE ID = ?"),
               {row.priority, row.status, row.restricted, key});
        // Responses follow their discussion's priority and status.
        db.run(QStringLiteral("UPDATE VLDISCUSSIONS SET PRIORITY = ?, STATUS = ? WHERE ROOTID = ? AND ID <> ROOTID"),
               {row.priority, row.status, key});
    }
    // Deletes the old links before inserting the given ones, so a key taken out of the vector also
    // leaves the table, and an empty vector clears the discussion's links there.
    const auto writeLinks = [&](const char* table, const char* column, const std::vector<int32_t>& keys) {
        db.run(QStringLiteral("DELETE FROM %1 WHERE DISCUSSIONID = ?").arg(QLatin1String(table)), {key});
        for (int32_t k : keys)
            db.run(QStringLiteral("INSERT INTO %1 (DISCUSSIONID, %2) VALUES (?, ?)").arg(QLatin1String(table), QLatin1String(column)), {key, k});
    };
    writeLinks("VLDISCUSSIONUSERS", "USERID", links.users);
    writeLinks("VLDISCUSSIONGROUPS", "GROUPID", links.groups);
    writeLinks("VLDISCUSSIONREQUIREMENTS", "REQUIREMENTID", links.requirements);
    transaction.commit();
    return key;
}

// The message answered may itself be a response. Answering message 12 in the thread of discussion
// 5 stores parent 12 and root 5, so the thread can be read by its root alone. Priority, status and
// restriction are taken from the parent.
DiscussionRow DiscussionStore::insertResponse(const DiscussionRow& parent, int32_t rootKey, const QString& subject,
                                              const QString& text) {
    Database& db = m_project.database();
    Transaction transaction(db);
    DiscussionRow row;
    row.key = db.nextKey(QStringLiteral("Discussion"));
    row.rootKey = rootKey;
    row.parentKey = parent.key;
    row.subject = subject;
    row.message = text;
    row.authorKey = m_project.userKey();
    row.submitted = wallClockNow();
    row.priority = parent.priority;
    row.status = parent.status;
    row.restricted = parent.restricted;
    // The message answered may have been deleted in another session since it was read.
    if (db.run(QStringLiteral("UPDATE VLDISCUSSIONS SET HASRESPONSES = 1 WHERE ID = ?"), {parent.key}).rowsAffected == 0)
        raiseModelError(modelerr::ObjectDeleted, "Discussion", "Reply", QStringLiteral("The message answered was deleted."));
    // Comes after the update of the parent, so nothing is inserted when that update finds no row.
    db.run(QStringLiteral(
        "INSERT INTO VLDISCUSSIONS (ID, ROOTID, PARENTID, SUBJECT, AUTHORID, SUBMITDATETIME, PRIORITY, STATUS, "
        "HASRESPONSES, RESTRICTED, MESSAGE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)"),
        {row.key, rootKey, parent.key, subject, row.authorKey, row.submitted, row.priority, row.status, row.restricted, text});
    transaction.commit();
    return row;
}

// Deleting first makes the call repeatable: marking a message as read twice leaves one row, and
// unmarking an unread one changes nothing.
void DiscussionStore::setRead(int32_t messageKey, bool read) {
    Database& db = m_project.database();
    db.run(QStringLiteral("DELETE FROM VLDISCUSSIONSREAD WHERE DISCUSSIONID = ? AND USERID = ?"), {messageKey, m_project.userKey()});
    if (read)
        db.run(QStringLiteral("INSERT INTO VLDISCUSSIONSREAD (DISCUSSIONID, USERID) VALUES (?, ?)"), {messageKey, m_project.userKey()});
}

void DiscussionStore::deleteThread(int32_t rootKey) {
    Database& db = m_project.database();
    Transaction transaction(db);
    // Finds the thread's messages through VLDISCUSSIONS, so those rows have to be deleted last.
    // Once they were gone, this would select nothing and the marks and links would stay behind.
    const QString thread = QStringLiteral("(SELECT ID FROM VLDISCUSSIONS WHERE ROOTID = ?)");
    for (const char* table : {"VLDISCUSSIONSREAD", "VLDISCUSSIONUSERS", "VLDISCUSSIONGROUPS", "VLDISCUSSIONREQUIREMENTS", "VLPROJECTDISCUSSIONS"})
        db.run(QStringLiteral("DELETE FROM %1 WHERE DISCUSSIONID IN ").arg(QLatin1String(table)) + thread, {rootKey});
    db.run(QStringLiteral("DELETE FROM VLDISCUSSIONS WHERE ROOTID = ? OR ID = ?"), {rootKey, rootKey});
    transaction.commit();
}

}  // namespace repository
