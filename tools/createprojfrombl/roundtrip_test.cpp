// The sample project through a baseline into a new project, both engines: the steps in the
// creation run's order, then every imported object compared with its source through the GUID
// maps. What the import changes on purpose is mapped before comparing: keys and GUIDs, "|"
// stored as U+001A, line ends as CR LF (the project's FLAGS bit 16 is checked with its record).
#include "testing/importfixture.h"

#include "repository/model/rowvalues.h"
#include "repository/testing/printers.h"

#include "xml/document.h"
#include "xml/nodelist.h"

#include <QFile>

#include <functional>

#include <gtest/gtest.h>

namespace createprojfrombl {
namespace {

using repository::Engine;

// A column's part in the comparison.
enum class Column { Value, Text, ObjectGuid, RequirementGuid, Bytes };

// A GUID in its written form: 32 hexadecimal digits, 4 hyphens and 2 braces. mappedKey cuts joined
// keys into pieces of this length.
constexpr qsizetype kGuidLength = 38;

struct Table {
    const char* name;
    // The first column is the row's own GUID, or GUIDs and texts joined for a row of links; the
    // rest as `kinds` says.
    const char* sql;
    // Tells mappedKey which map to ask for the GUID at the start of the key; later GUIDs in the
    // key do not depend on it.
    bool requirementRows;  // the first GUID of the key is a requirement's or a resource's
    // Entry c describes column c + 1 of the query. The list must not be longer than the columns
    // after the key, and a column beyond its end would go uncompared.
    std::vector<Column> kinds;
};

// Line ends become CR LF on the way.
QString asImported(QString text) {
    // Existing CR LF pairs are reduced first, otherwise the second step would turn them into CR CR
    // LF. For example, "a\r\nb\nc" becomes "a\nb\nc" and then has CR LF in both places.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

// A "|" is stored as U+001A where a literal carries it (the cut part of a long text), as itself
// where a bound value does (the whole text in the overflow tables); readers turn U+001A back.
QString asRead(QString text) {
    // compare applies this to the imported side, while the source side goes through asImported, so
    // both meet in the form a reader would see.
    text.replace(QChar(char16_t(0x1A)), u'|');
    return text;
}

// Each discussion as text: its own values, its author, parent and thread (each by subject and
// date), whether it has replies, its participants, groups, read marks and requirements (GUIDs
// through `map`), and whether the project lists it. Sorted: discussions have no GUID to pair by.
QStringList discussionThreads(repository::Database& db, const std::function<QString(const QString&)>& map) {
    // The left join keeps a discussion whose author has no user row, so it still takes part in the
    // comparison.
    const repository::ResultSet rows = db.run(QStringLiteral(
        "SELECT D.ID, D.PARENTID, D.ROOTID, D.SUBJECT, D.MESSAGE, U.VLGUID, D.SUBMITDATETIME, D.PRIORITY, D.STATUS, D.RESTRICTED, "
        "(SELECT COUNT(*) FROM VLPROJECTDISCUSSIONS P WHERE P.DISCUSSIONID = D.ID) FROM VLDISCUSSIONS D "
        "LEFT JOIN VLUSERS U ON U.ID = D.AUTHORID"));
    // Database keys differ between the two projects, so parents and threads are named by
    // "subject@date" instead. The map is filled in a pass of its own because a reply may come
    // before its parent in the result.
    QHash<QString, QString> names;
    QSet<QString> withReplies;
    for (qsizetype i = 0; i < rows.rowCount(); ++i) {
        names.insert(rows.at(i, 0).toString(), rows.at(i, 3).toString() + u'@' + rows.at(i, 6).toString());
        // A parent key of 0 marks a discussion that starts a thread, so it must not be recorded as
        // having a reply.
        if (repository::toInt32(rows.at(i, 1)) != 0)
            withReplies.insert(rows.at(i, 1).toString());
    }
    QHash<QString, QStringList> lists;
    // The word before each GUID keeps the four lists apart: a user who takes part and has also
    // read the discussion gives both a "user" and a "read" entry.
    for (const char* sql : {"SELECT X.DISCUSSIONID, 'user ' || U.VLGUID FROM VLDISCUSSIONUSERS X JOIN VLUSERS U ON U.ID = X.USERID",
                            "SELECT X.DISCUSSIONID, 'group ' || G.VLGUID FROM VLDISCUSSIONGROUPS X JOIN VLUSERGROUPS G ON G.ID = X.GROUPID",
                            "SELECT X.DISCUSSIONID, 'read ' || U.VLGUID FROM VLDISCUSSIONSREAD X JOIN VLUSERS U ON U.ID = X.USERID",
                            "SELECT X.DISCUSSIONID, 'req ' || R.VLGUID FROM VLDISCUSSIONREQUIREMENTS X "
                            "JOIN VLREQUIREMENTS R ON R.ID = X.REQUIREMENTID"}) {
        const repository::ResultSet entries = db.run(QString::fromLatin1(sql));
        for (qsizetype i = 0; i < entries.rowCount(); ++i) {
            const QString text = entries.at(i, 1).toString();
            // The first blank ends the word. For "read {...}" it is at position 4, so the first 5
            // characters stay as they are and the GUID from position 5 goes through `map`.
            const qsizetype blank = text.indexOf(u' ');
            lists[entries.at(i, 0).toString()] << text.left(blank + 1) + map(text.mid(blank + 1));
        }
    }
    QStringList out;
    for (qsizetype i = 0; i < rows.rowCount(); ++i) {
        const QString id = rows.at(i, 0).toString();
        QStringList entries = lists.value(id);
        // The queries set no order, and the entries are sorted after mapping, so that both
        // projects list the same new GUIDs in the same sequence.
        entries.sort();
        // Parent and thread stay blank for a discussion that starts a thread, so its ROOTID is
        // left out of the comparison.
        const bool top = repository::toInt32(rows.at(i, 1)) == 0;
        out << QStringList({names.value(id), rows.at(i, 4).toString(), map(rows.at(i, 5).toString()),
                            top ? QString() : names.value(rows.at(i, 1).toString()), top ? QString() : names.value(rows.at(i, 2).toString()),
                            rows.at(i, 7).toString(), rows.at(i, 8).toString(), rows.at(i, 9).toString(),
                            withReplies.contains(id) ? QStringLiteral("replies") : QString(), rows.at(i, 10).toString(),
                            entries.join(u',')})
                   .join(u'|');
    }
    // Equal lines are kept, so two discussions with the same values must also appear twice on the
    // other side.
    out.sort();
    return out;
}

// Each test gets its own fixture for the engine it runs on. The helpers read the GUID maps that
// the import steps fill, so compare and mappedKey are of use only after the steps that import the
// rows in question.
class VlCreateProjFromBLRoundTrip : public ::testing::TestWithParam<Engine> {
protected:
    // Each source row, its references mapped, beside the imported row of its new GUID.
    // Source rows whose GUID is in `skipped` have no imported row to compare.
    void compare(const Table& t, const QSet<QString>& skipped = {}) {
        SCOPED_TRACE(t.name);
        const QString sql = QString::fromLatin1(t.sql);
        // One query text serves the source and the new project, and must be valid for SQLite as
        // well as PostgreSQL.
        const repository::ResultSet before = fixture.sample().mainDatabase().run(sql);
        const repository::ResultSet after = fixture.database().run(sql);
        // Imported rows are indexed by their new key, and a second row with the same key would
        // replace the first. The search goes from source to import, so an imported row without a
        // source row is not noticed here.
        QHash<QString, QStringList> imported;
        for (qsizetype i = 0; i < after.rowCount(); ++i) {
            QStringList row;
            // Column 0 is the key, so column c takes its kind from entry c - 1. Bytes are turned
            // into hexadecimal text so that they fit in the same string list and can be read in a
            // failure message.
            for (size_t c = 1; c <= t.kinds.size(); ++c)
                row << (t.kinds[c - 1] == Column::Bytes ? QString::fromLatin1(after.at(i, int(c)).toByteArray().toHex())
                        : t.kinds[c - 1] == Column::Text ? asRead(after.at(i, int(c)).toString())
                                                         : after.at(i, int(c)).toString());
            imported.insert(after.at(i, 0).toString(), row);
        }
        // An empty source table would pass without comparing anything. A failed assertion here
        // leaves compare only; the test goes on with its next table.
        ASSERT_GT(before.rowCount(), 0);
        int compared = 0;
        int skips = 0;
        for (qsizetype i = 0; i < before.rowCount(); ++i) {
            const QString oldGuid = before.at(i, 0).toString();
            // This is asked with the source GUID and before the key is mapped, because the
            // assertions below would fail for a row that was parked instead of imported.
            if (skipped.contains(oldGuid)) {
                ++skips;
                continue;
            }
            // An empty key means that a GUID in it has no counterpart, which is reported apart
            // from a mapped key whose row is missing.
            const QString newGuid = mappedKey(oldGuid, t.requirementRows);
            SCOPED_TRACE(oldGuid.toStdString());
            ASSERT_FALSE(newGuid.isEmpty());
            ASSERT_TRUE(imported.contains(newGuid));
            QStringList expected;
            for (size_t c = 0; c < t.kinds.size(); ++c) {
                const QString value = before.at(i, int(c + 1)).toString();
                switch (t.kinds[c]) {
                case Column::Value: expected << value; break;
                case Column::Text: expected << asImported(value); break;
                // An empty value comes from a left join that found nothing and must stay empty in
                // the import. A GUID missing from the map gives an empty text, which then differs
                // from the imported GUID and fails the row.
                case Column::ObjectGuid: expected << (value.isEmpty() ? value : context().guidMap.find(value)); break;
                // The queries that use this kind reach the requirement through an inner join, so
                // no case for an empty value is needed.
                case Column::RequirementGuid: expected << context().reqGuidMap.find(value); break;
                case Column::Bytes: expected << QString::fromLatin1(before.at(i, int(c + 1)).toByteArray().toHex()); break;
                }
            }
            // Whole rows are compared as lists, so a failure prints all columns of both sides
            // under the table's name and the source GUID.
            EXPECT_EQ(imported.value(newGuid), expected);
            ++compared;
        }
        EXPECT_EQ(compared + skips, before.rowCount());
        // Each GUID to skip must have been met among the source rows. A parked GUID that the
        // source does not know would otherwise go unnoticed.
        EXPECT_EQ(skips, skipped.size());
    }

    // Each GUID of the key through its map, the rest as it is; empty when a GUID is not mapped.
    QString mappedKey(const QString& key, bool requirementFirst) {
        // For field values the key is two GUIDs, 76 characters: the one at 0 is looked up as a
        // requirement, the one at 38 as another object. For history it is a GUID and a version
        // number, so "{...}2" keeps its "2" behind the new GUID.
        QString out;
        for (qsizetype at = 0; at < key.size();) {
            // What does not start with a brace, or is too short for a GUID, is copied up to the
            // end of the key and finishes the loop.
            if (key.at(at) != u'{' || at + kGuidLength > key.size()) {
                out += key.mid(at);
                break;
            }
            const QString guid = key.mid(at, kGuidLength);
            // A GUID after the first is tried in guidMap and then in reqGuidMap. Hierarchy and
            // trace keys need this second try, as both of their GUIDs are requirements'. There is
            // no such fallback to guidMap for a leading requirement GUID.
            const QString mapped = (at == 0 && requirementFirst ? context().reqGuidMap : context().guidMap).find(guid);
            const QString other = context().reqGuidMap.find(guid);
            if (mapped.isEmpty() && other.isEmpty())
                return {};
            out += mapped.isEmpty() ? other : mapped;
            at += kGuidLength;
        }
        return out;
    }

    PlainImportContext& context() { return fixture.context(); }

    // The parameter is already available while the test object is being built, so the engine can
    // be handed over here.
    testing::ImportFixture fixture{GetParam()};
};

// Runs the full import once and then checks the result area by area. The comparisons rest on the
// maps and parking files left by the steps, so they come after the last step.
TEST_P(VlCreateProjFromBLRoundTrip, TheSampleProjectComesBackEqualThroughTheMaps) {
    // The import reads the baseline and the document copies, so both are written before the first
    // step.
    fixture.writeBaseline();
    fixture.writeDocumentCopies();
    // Each step is asserted because the following ones build on what it imported. The collected
    // messages are printed on failure, since the result alone gives no reason.
    ASSERT_TRUE(fixture.importUpToStructure()) << context().messages.join(u'\n').toStdString();
    ASSERT_TRUE(fixture.importStructureAndPackages()) << context().messages.join(u'\n').toStdString();
    ASSERT_TRUE(fixture.importQueryDefinitions()) << context().messages.join(u'\n').toStdString();
    ASSERT_TRUE(fixture.importTraces()) << context().messages.join(u'\n').toStdString();
    ASSERT_TRUE(fixture.importDiscussions()) << context().messages.join(u'\n').toStdString();
    // A step may report something and still return true, so the messages are checked separately.
    EXPECT_TRUE(context().messages.isEmpty()) << context().messages.join(u'\n').toStdString();

    // Database keys are new after the import, so the queries join to the referenced rows and
    // select GUIDs, or the group's name for users. Left joins keep rows whose reference is empty.
    // Long texts are taken from the overflow tables when a row exists there, otherwise from the
    // main column, so the whole text is compared. Deleted requirements are excluded, and so are
    // field values of attributes whose properties contain "Connector". A new column needs its
    // entry in the kinds at the same position.
    const std::vector<Table> tables = {
        {"users", "SELECT U.VLGUID, U.LOGINNAME, U.FULLNAME, U.EMAILADDRESS, U.ACTIVE, G.NAME FROM VLUSERS U "
                  "JOIN VLUSERGROUPS G ON G.ID = U.GROUPID",
         false, {Column::Value, Column::Value, Column::Value, Column::Value, Column::Value}},
        {"groups", "SELECT VLGUID, NAME FROM VLUSERGROUPS", false, {Column::Value}},
        {"attributes", "SELECT VLGUID, LABEL, RANK, AUTOSUSPECT, REQUIRED, DATATYPE, FLAGS, DESCRIPTION, FIELDPROPERTIES "
                       "FROM VLUSERDEFINEDFIELDS",
         false, {Column::Value, Column::Value, Column::Value, Column::Value, Column::Value, Column::Value, Column::Text,
                 Column::Text}},
        {"list items", "SELECT I.VLGUID, I.ITEMTEXT, I.ITEMRANK, F.VLGUID FROM VLUSERDEFINEDLISTITEMS I "
                       "JOIN VLUSERDEFINEDFIELDS F ON F.ID = I.FIELDID",
         false, {Column::Text, Column::Value, Column::ObjectGuid}},
        {"requirement types", "SELECT VLGUID, NAME, DESCRIPTION, REQUIREMENTPREFIX, REQUIREMENTSTYLE, REQUIREMENTCOLOR, "
                              "REQUIREMENTMUSTCONTAIN, INITIALREQNUMBER, LASTREQNUMBER, ALLOWEXTERNALREFERENCES "
                              "FROM VLREQUIREMENTTYPES",
         false, {Column::Text, Column::Text, Column::Value, Column::Value, Column::Value, Column::Text, Column::Value,
                 Column::Value, Column::Value}},
        {"attribute links", "SELECT T.VLGUID || F.VLGUID, T.VLGUID, F.VLGUID FROM VLREQUIREMENTTYPEFIELDS L "
                            "JOIN VLREQUIREMENTTYPES T ON T.ID = L.REQUIREMENTTYPEID JOIN VLUSERDEFINEDFIELDS F ON F.ID = L.USERDEFINEDFIELDID",
         false, {Column::ObjectGuid, Column::ObjectGuid}},
        {"document types", "SELECT D.VLGUID, D.NAME, D.DESCRIPTION, D.FILEEXTENSION, T.VLGUID, D.TEMPLATENAME, D.TEMPLATEFILENAME "
                           "FROM VLDOCUMENTTYPES D LEFT JOIN VLREQUIREMENTTYPES T ON T.ID = D.DEFAULTREQUIREMENTTYPE",
         false, {Column::Text, Column::Text, Column::Value, Column::ObjectGuid, Column::Text, Column::Text}},
        {"project rights", "SELECT G.VLGUID, P.ACCESSRIGHTS FROM VLPROJECTUSERS P JOIN VLUSERGROUPS G ON G.ID = P.USERGROUPID",
         false, {Column::Value}},
        {"document type rights", "SELECT D.VLGUID || G.VLGUID, R.ACCESSRIGHTS FROM VLDOCUMENTTYPEUSERS R "
                                 "JOIN VLDOCUMENTTYPES D ON D.ID = R.DOCUMENTTYPEID JOIN VLUSERGROUPS G ON G.ID = R.USERGROUPID",
         false, {Column::Value}},
        {"requirement type rights", "SELECT T.VLGUID || G.VLGUID, R.ACCESSRIGHTS, R.REQTEXTACCESSRIGHTS, R.TRACEABILITYACCESSRIGHTS, "
                                    "R.REQNAMEACCESSRIGHTS FROM VLREQUIREMENTTYPEUSERS R JOIN VLREQUIREMENTTYPES T "
                                    "ON T.ID = R.REQUIREMENTTYPEID JOIN VLUSERGROUPS G ON G.ID = R.USERGROUPID",
         false, {Column::Value, Column::Value, Column::Value, Column::Value}},
        {"attribute rights", "SELECT F.VLGUID || G.VLGUID, R.ACCESSRIGHTS FROM VLUSERDEFINEDFIELDUSERS R "
                             "JOIN VLUSERDEFINEDFIELDS F ON F.ID = R.FIELDID JOIN VLUSERGROUPS G ON G.ID = R.USERGROUPID",
         false, {Column::Value}},
        {"list item rights", "SELECT I.VLGUID || G.VLGUID, R.ACCESSRIGHTS FROM VLUSERDEFINEDLISTITEMUSERS R "
                             "JOIN VLUSERDEFINEDLISTITEMS I ON I.ITEMID = R.LISTITEMID JOIN VLUSERGROUPS G ON G.ID = R.USERGROUPID",
         false, {Column::Value}},
        {"packages", "SELECT P.VLGUID, P.NAME, P.DESCRIPTION, Q.VLGUID FROM VLPACKAGES P LEFT JOIN VLPACKAGES Q ON Q.ID = P.PARENTID",
         false, {Column::Text, Column::Text, Column::ObjectGuid}},
        {"documents", "SELECT D.VLGUID, D.NAME, D.DESCRIPTION, D.FILENAME, D.FILEEXTENSION, D.FILESIZE, D.VERSIONNUMBER, T.VLGUID, "
                      "(SELECT COUNT(*) FROM VLDOCUMENTHISTORY H WHERE H.ID = D.ID) FROM VLDOCUMENTS D "
                      "JOIN VLDOCUMENTTYPES T ON T.ID = D.DOCUMENTTYPEID",
         false, {Column::Text, Column::Text, Column::Value, Column::Value, Column::Value, Column::Value, Column::ObjectGuid,
                 Column::Value}},
        {"requirements",
         "SELECT R.VLGUID, R.REQUIREMENTNAME, COALESCE(O.OVERFLOWTEXT, R.REQUIREMENTTEXT), R.TAG, R.REQUIREMENTPREFIX, "
         "R.LONGTAGNUMBER, R.VERSIONNUMBER, T.VLGUID, D.VLGUID, R.BOOKMARKNAME, "
         "(SELECT COUNT(*) FROM VLREQUIREMENTHISTORY H WHERE H.ID = R.ID) FROM VLREQUIREMENTS R "
         "JOIN VLREQUIREMENTTYPES T ON T.ID = R.REQUIREMENTTYPEID LEFT JOIN VLDOCUMENTS D ON D.ID = R.BOOKMARKDOCUMENTID "
         "LEFT JOIN VLOVERFLOWTEXT O ON O.OVERFLOWID = R.ID WHERE R.DELETED = 0",
         true, {Column::Text, Column::Text, Column::Value, Column::Value, Column::Value, Column::Value, Column::ObjectGuid,
                Column::ObjectGuid, Column::Value, Column::Value}},
        {"field values",
         "SELECT R.VLGUID || F.VLGUID, COALESCE(O.OVERFLOWFIELDVALUE, V.FIELDVALUE), F.VLGUID FROM VLUSERDEFINEDFIELDVALUES V "
         "JOIN VLREQUIREMENTS R ON R.ID = V.REQUIREMENTID JOIN VLUSERDEFINEDFIELDS F ON F.ID = V.FIELDID "
         "LEFT JOIN VLOVERFLOWVALUES O ON O.OVERFLOWREQUIREMENTID = V.REQUIREMENTID AND O.OVERFLOWFIELDID = V.FIELDID "
         "WHERE R.DELETED = 0 AND COALESCE(F.FIELDPROPERTIES, '') NOT LIKE '%Connector%'",
         true, {Column::Text, Column::ObjectGuid}},
        {"list values", "SELECT R.VLGUID || I.VLGUID, I.VLGUID FROM VLUSERDEFINEDLISTVALUES L "
                        "JOIN VLREQUIREMENTS R ON R.ID = L.REQUIREMENTID JOIN VLUSERDEFINEDLISTITEMS I ON I.ITEMID = L.LISTITEMID "
                        "WHERE R.DELETED = 0",
         true, {Column::ObjectGuid}},
        {"history", "SELECT R.VLGUID || H.VERSIONNUMBER, H.VERSIONLABEL, COALESCE(O.OVERFLOWVERSIONREASON, H.VERSIONREASON), "
                    "H.VERSIONDATETIME, U.VLGUID FROM VLREQUIREMENTHISTORY H JOIN VLREQUIREMENTS R ON R.ID = H.ID "
                    "LEFT JOIN VLUSERS U ON U.ID = H.VERSIONUSERID LEFT JOIN VLOVERFLOWHISTORY O ON O.OVERFLOWTYPE = 1 "
                    "AND O.OVERFLOWID = H.ID AND O.OVERFLOWVERSIONNUMBER = H.VERSIONNUMBER WHERE R.DELETED = 0",
         true, {Column::Text, Column::Text, Column::Value, Column::ObjectGuid}},
        {"hierarchy", "SELECT P.VLGUID || C.VLGUID, C.VLGUID FROM VLTORELATIONSHIPS T JOIN VLREQUIREMENTS P ON P.ID = T.REQUIREMENTID "
                      "JOIN VLREQUIREMENTS C ON C.ID = T.TOID WHERE T.TYPE = 1 AND T.EXTERNALPROJECTID = 0 AND P.DELETED = 0",
         true, {Column::RequirementGuid}},
        {"traces", "SELECT F.VLGUID || T.VLGUID, T.VLGUID, R.STATE, R.VERSIONNUMBER FROM VLTORELATIONSHIPS R "
                   "JOIN VLREQUIREMENTS F ON F.ID = R.REQUIREMENTID JOIN VLREQUIREMENTS T ON T.ID = R.TOID "
                   "WHERE R.TYPE = 0 AND R.EXTERNALPROJECTID = 0 AND R.EXTERNALPROJECTTOID = 0 AND F.DELETED = 0 AND T.DELETED = 0",
         true, {Column::RequirementGuid, Column::Value, Column::Value}},
        {"resources", "SELECT S.VLGUID, S.NAME, S.TYPE, R.VLGUID, S.RESOURCEOBJ, S.FLAGS FROM VLRESOURCES S "
                      "JOIN VLREQUIREMENTS R ON R.ID = S.REQUIREMENTID WHERE R.DELETED = 0",
         true, {Column::Value, Column::Value, Column::RequirementGuid, Column::Bytes, Column::Value}},
    };
    // A table that fails does not keep the later ones from being compared.
    for (const Table& t : tables)
        compare(t);

    // The project record: the settings, FLAGS with bit 16 set.
    const char* recordSql = "SELECT PREFIX, DOCUMENTWORDFORMAT, SECURITYENABLED, FLAGS, VERSIONNUMBER, VERSIONLABEL FROM VLPROJECTS";
    const repository::ResultSet recordBefore = fixture.sample().mainDatabase().run(QString::fromLatin1(recordSql));
    const repository::ResultSet recordAfter = fixture.database().run(QString::fromLatin1(recordSql));
    // The new database must hold exactly one project, and the reads of row 0 below depend on that.
    ASSERT_EQ(recordAfter.rowCount(), 1);
    for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE(c);
        if (c == 3) {
            // The other bits must come through unchanged: source flags of 4 are expected as 20,
            // and 20 stays 20.
            EXPECT_EQ(repository::toInt32(recordAfter.at(0, c)), repository::toInt32(recordBefore.at(0, c)) | 16);
        } else {
            EXPECT_EQ(recordAfter.at(0, c).toString(), recordBefore.at(0, c).toString());
        }
    }

    // Each attribute's value view gives a row per value of the attribute.
    const repository::ResultSet attributes = fixture.database().run(QStringLiteral(
        "SELECT F.ID, F.DATATYPE, (SELECT COUNT(*) FROM VLUSERDEFINEDFIELDVALUES V WHERE V.FIELDID = F.ID), "
        "(SELECT COUNT(*) FROM VLUSERDEFINEDLISTVALUES L WHERE L.FIELDID = F.ID) FROM VLUSERDEFINEDFIELDS F"));
    int views = 0;
    for (qsizetype i = 0; i < attributes.rowCount(); ++i) {
        const int32_t key = repository::toInt32(attributes.at(i, 0));
        const int32_t type = repository::toInt32(attributes.at(i, 1));
        // Attributes of types 0 to 5 and 10 are checked; for the others no view is queried.
        if (type > 5 && type != 10)
            continue;
        SCOPED_TRACE(key);
        // Types 0 and 10 keep their values as chosen list items, counted in column 3 of the query;
        // the other checked types have theirs counted in column 2.
        const int32_t values = repository::toInt32(attributes.at(i, type == 0 || type == 10 ? 3 : 2));
        // The view's name ends in the attribute's key in the new database, so key 12 is read
        // through VlAttrValuesView_12.
        EXPECT_EQ(repository::toInt32(fixture.database().scalar(QStringLiteral("SELECT COUNT(*) FROM VlAttrValuesView_%1").arg(key))),
                  values);
        ++views;
    }
    // Without this the loop could skip each attribute and still pass.
    EXPECT_GT(views, 0);

    // Query definitions and views, but those parked for the partner project, which waits; the
    // query texts are the engine's renderings of the renewed texts.
    QSet<QString> parkedDefinitions(context().unresolvedQueryDefs.keyBegin(), context().unresolvedQueryDefs.keyEnd());
    // The keys are source GUIDs, as compare needs them for its skipped rows. The count is fixed by
    // the sample, so a change to its queries on the partner project has to be followed here.
    EXPECT_EQ(parkedDefinitions.size(), 1);
    QSet<QString> parkedViews;
    auto waiting = com::makeObject<xml::Document>();
    // Views that wait are recorded in a file in the project folder. Loading is asserted, so a
    // missing file is not mistaken for an empty list.
    ASSERT_TRUE(waiting->load(com::Variant(QDir(context().settings.projectFolder).filePath(QStringLiteral("UnResViews.xml")))));
    const com::Ptr<xml::NodeList> waitingViews = waiting->getElementsByTagName(QStringLiteral("View"));
    for (int32_t i = 0; i < waitingViews->length(); ++i) {
        parkedViews.insert(waitingViews->item(i)->selectSingleNode(QStringLiteral("GUID"))->text());
        // A view may wait only because its query definition does; one parked for another reason
        // fails here.
        EXPECT_TRUE(parkedDefinitions.contains(waitingViews->item(i)->selectSingleNode(QStringLiteral("ViewQueryDefGUID"))->text()));
    }
    EXPECT_EQ(parkedViews.size(), 1);
    // The query text is compared as a plain value, so it must agree character for character, line
    // ends included, unlike the description and the reason.
    compare({"query definitions", "SELECT Q.VLGUID, Q.QUERYNAME, Q.QUERYDESCRIPTION, U.VLGUID, Q.QUERYDATETIME, Q.QUERYREASON, "
                                  "Q.QUERYBASETYPE, Q.QUERYSTRING FROM VLQUERYDEFINITIONS Q LEFT JOIN VLUSERS U ON U.ID = Q.QUERYUSERID",
             false, {Column::Text, Column::Text, Column::ObjectGuid, Column::Value, Column::Text, Column::Value, Column::Value}},
            parkedDefinitions);
    // The second type, the second query and the package are optional, and their left joins yield
    // empty values that compare leaves unmapped. The parked view is skipped by its own GUID, not
    // by that of its query.
    compare({"views", "SELECT V.VLGUID, V.VIEWNAME, V.VIEWDESCRIPTION, V.VIEWTYPE, V.VISIBILITY, T.VLGUID, S.VLGUID, Q.VLGUID, "
                      "Q2.VLGUID, U.VLGUID, V.VIEWDATETIME, V.VIEWREASON, V.PROPERTIES, P.VLGUID FROM VLVIEWS V "
                      "LEFT JOIN VLREQUIREMENTTYPES T ON T.ID = V.REQUIREMENTTYPEID LEFT JOIN VLREQUIREMENTTYPES S ON S.ID = V.SECONDARYREQTYPEID "
                      "LEFT JOIN VLQUERYDEFINITIONS Q ON Q.ID = V.QUERYID LEFT JOIN VLQUERYDEFINITIONS Q2 ON Q2.ID = V.SECONDARYQUERYID "
                      "LEFT JOIN VLUSERS U ON U.ID = V.VIEWUSERID LEFT JOIN VLPACKAGEELEMENTS E ON E.VIEWID = V.ID "
                      "LEFT JOIN VLPACKAGES P ON P.ID = E.PACKAGEID",
             false, {Column::Text, Column::Text, Column::Value, Column::Value, Column::ObjectGuid, Column::ObjectGuid, Column::ObjectGuid,
                     Column::ObjectGuid, Column::ObjectGuid, Column::Value, Column::Text, Column::Value, Column::ObjectGuid}},
            parkedViews);

    // Discussions: threads, values, participants, read marks and requirements.
    const QStringList discussionsBefore = discussionThreads(fixture.sample().mainDatabase(), [&](const QString& guid) {
        // Users and groups are found in the first map, the requirements of a discussion in the
        // second. The helper does not say which kind of GUID it passes, so both are tried.
        const QString object = context().guidMap.find(guid);
        return object.isEmpty() ? context().reqGuidMap.find(guid) : object;
    });
    // Two empty lists would be equal, so the sample must have discussions.
    ASSERT_FALSE(discussionsBefore.isEmpty());
    // The imported side already carries the new GUIDs and is read without mapping. Both lists were
    // sorted after mapping, so equal discussions stand at equal positions.
    EXPECT_EQ(discussionThreads(fixture.database(), [](const QString& guid) { return guid; }), discussionsBefore);
    // HASRESPONSES follows the replies that were written.
    EXPECT_EQ(repository::toInt32(fixture.database().scalar(QStringLiteral(
                  "SELECT COUNT(*) FROM VLDISCUSSIONS D WHERE D.HASRESPONSES <> CASE WHEN EXISTS (SELECT 1 FROM VLDISCUSSIONS R "
                  "WHERE R.PARENTID = D.ID AND R.ID <> D.ID) THEN 1 ELSE 0 END"))), 0);

    // Traces across to the partner project wait in the parking file, each direction once.
    auto parked = com::makeObject<xml::Document>();
    // The file is in the new project's folder, beside the one for waiting views.
    ASSERT_TRUE(parked->load(com::Variant(QDir(context().settings.projectFolder).filePath(QStringLiteral("UnResExtTraces.xml")))));
    const com::Ptr<xml::NodeList> entries = parked->getElementsByTagName(QStringLiteral("URTRACE"));
    QHash<QString, int> directions;
    for (int32_t i = 0; i < entries->length(); ++i) {
        // The sample has one partner, so an entry naming another project would mean that a trace
        // was parked under the wrong one.
        EXPECT_EQ(entries->item(i)->getAttribute(QStringLiteral("EPGUID")).toString(), fixture.sample().partner().project.guid);
        ++directions[entries->item(i)->getAttribute(QStringLiteral("DIR")).toString()];
    }
    // Outgoing traces are counted in the source database, where a target project key other than 0
    // marks a trace that leaves the project.
    EXPECT_EQ(directions.value(QStringLiteral("TTO")),
              repository::toInt32(fixture.sample().mainDatabase().scalar(QStringLiteral(
                  "SELECT COUNT(*) FROM VLTORELATIONSHIPS WHERE TYPE = 0 AND EXTERNALPROJECTTOID <> 0"))));
    // Incoming traces are counted in the baseline, from the entries that name an external project.
    // The total runs over the files whose names are in braces.
    int fromPartner = 0;
    const QDir baseline(fixture.baselineFolder());
    for (const QString& name : baseline.entryList({QStringLiteral("{*}.XML")}, QDir::Files)) {
        auto file = com::makeObject<xml::Document>();
        ASSERT_TRUE(file->load(com::Variant(baseline.filePath(name))));
        fromPartner += file->selectNodes(QStringLiteral("//TFrom/TReq/EPGUID"))->length();
    }
    EXPECT_EQ(directions.value(QStringLiteral("TFROM")), fromPartner);

    // Document copies byte for byte beside the new project.
    const repository::ResultSet documents =
        fixture.database().run(QStringLiteral("SELECT FILENAME, FILEEXTENSION FROM VLDOCUMENTS"));
    // At least one document is required, or the loop below would prove nothing.
    ASSERT_GT(documents.rowCount(), 0);
    for (qsizetype i = 0; i < documents.rowCount(); ++i) {
        // The copy's name is put together from the record, so "spec" and "doc" are looked for as
        // "spec.doc".
        QFile copy(QDir(context().settings.projectFolder).filePath(documents.at(i, 0).toString() + u'.' + documents.at(i, 1).toString()));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << copy.fileName().toStdString();
        // The file is opened without text translation, so line ends inside the document count as
        // bytes too. The expected content is derived from the file name alone.
        EXPECT_EQ(copy.readAll(), testing::ImportFixture::documentBytes(documents.at(i, 0).toString()));
    }
}

// A query definition the database refuses is parked and its error box names the source, the
// error's number and its description.
TEST_P(VlCreateProjFromBLRoundTrip, AQueryDefinitionTheDatabaseRefusesIsReportedWithTheErrorsNumber) {
    // The same preparation as in the full run, stopped before the query definitions so that the
    // refusal can be set up first.
    fixture.writeBaseline();
    fixture.writeDocumentCopies();
    ASSERT_TRUE(fixture.importUpToStructure() && fixture.importStructureAndPackages()) << context().messages.join(u'\n').toStdString();
    // Messages of the earlier steps are dropped, so the first one left at the end belongs to the
    // query definitions.
    context().messages.clear();
    // The observer sees the statements of the new project's database and throws for inserts into
    // this one table, whatever their letter case. Other statements pass, so the step fails at just
    // this point.
    fixture.project().database().setStatementObserver([](const QString& statement) {
        if (statement.startsWith(QLatin1String("INSERT INTO VLQUERYDEFINITIONS"), Qt::CaseInsensitive))
            throw com::Error(com::kErrPathFileAccess, QStringLiteral("test"), QStringLiteral("refused"));
    });
    // The result is not looked at; the test judges the refusal by its message.
    fixture.importQueryDefinitions();
    // Taken off again at once, so that later statements on this database are not refused.
    fixture.project().database().setStatementObserver({});
    ASSERT_FALSE(context().messages.isEmpty());
    // 75 is the number behind kErrPathFileAccess, and "refused" is the description given to the
    // error above. Further messages may follow and are not compared.
    EXPECT_EQ(context().messages.first(), QStringLiteral("An error occurred in InsertQueryDefSQL (number 75): refused refused"));
}

// Both tests run for each engine, four runs in all, and the engine's label becomes part of the
// test name, which allows one engine to be picked by a filter.
INSTANTIATE_TEST_SUITE_P(Engines, VlCreateProjFromBLRoundTrip, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace createprojfrombl
