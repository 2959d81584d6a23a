/*
 * Writes a "Req" element for each undeleted requirement a key filter picks, and on request one
 * file per attached resource. The main query creates the records and an index from key to
 * position; the queries for values, resources and traces use the same filter and attach their rows
 * through that index. Ends of traces in other projects are looked up once all traces are
 * collected. Only then are the nodes written, in the order of the main query, with GUIDs in place
 * of keys for types, documents, attributes and list entries.
 */
#include "repository/exportengine/requirementelements.h"

#include "repository/exportengine/exportcontext.h"
#include "repository/exportengine/exportfiles.h"
#include "repository/exportengine/historyelements.h"
#include "repository/exportengine/xmlbuilder.h"

#include "repository/model/rowvalues.h"

#include <QDir>

#include <map>

namespace repository {

namespace {

// One trace as seen from the requirement that holds it; "other" is the far end, whichever
// direction the trace has.
struct TraceRow {
    int32_t otherKey = 0;
    int32_t pointerKey = 0;  // the other requirement's project; 0 = this one
    int32_t state = 0;
    QString version;
    // Empty for a trace to another project until resolveExternal fills it, and still empty
    // afterwards if that project or requirement was not found.
    QString otherGuid;
    QString otherPrefix;
};

struct ResourceRow {
    int32_t key = 0;
    QString name;
    QString type;
    QByteArray content;
    QString guid;
    int32_t flags = 0;
    QDateTime dateTime;
};

// Everything one "Req" element needs, gathered before any node is written.
struct RequirementData {
    int32_t key = 0;
    QString guid;
    int32_t tag = 0;
    int32_t lastChildTag = 0;
    QString longTag;
    QString prefix;
    QString text;
    QString name;
    int32_t flags = 0;
    int32_t typeKey = 0;
    QString bookmark;
    int32_t documentKey = 0;
    int32_t position = 0;
    int32_t lastDocText = 0;
    std::vector<std::pair<int32_t, int32_t>> listValues;  // attribute, entry
    std::vector<std::pair<int32_t, QString>> fieldValues;
    std::vector<ResourceRow> resources;
    std::vector<TraceRow> tracesTo;
    std::vector<TraceRow> tracesFrom;
};

// The filter's condition is put after the statement, so the sql passed in ends in "WHERE " or "AND
// ", and the tail begins with a blank.
ResultSet runFor(ExportContext& context, const QString& sql, const QString& column, const KeyFilter& filter,
                 const QString& tail = {}) {
    return runFiltered(context.db(), sql, column, filter, tail);
}

// The other ends of cross-project traces: their GUIDs and tags in their own databases, one
// statement per related project.
void resolveExternal(ExportContext& context, std::vector<RequirementData>& requirements) {
    // Grouped by project, since a key means something only together with its database. A key can
    // be listed twice when two requirements trace to the same one.
    std::map<int32_t, std::vector<int32_t>> keysByPointer;
    for (const RequirementData& r : requirements)
        for (const auto* list : {&r.tracesTo, &r.tracesFrom})
            for (const TraceRow& t : *list)
                if (t.pointerKey != 0)
                    keysByPointer[t.pointerKey].push_back(t.otherKey);
    for (auto& [pointer, keys] : keysByPointer) {
        const RelatedProject* related = context.relatedByPointer(pointer);
        // The traces of a project without an open database stay in the lists with an empty GUID;
        // writeTraces then gives their key instead.
        if (!related || !related->database)
            continue;
        // Built for the engine of the other database, which may differ from the one being
        // exported.
        const KeyFilter filter = KeyFilter::ofKeys(keys, related->database->engine());
        const ResultSet rows = runFiltered(*related->database, QStringLiteral("SELECT ID, VLGUID, REQUIREMENTPREFIX FROM VLREQUIREMENTS WHERE "),
                                           QStringLiteral("ID"), filter);
        // Made anew for each project: requirement 7 of one project is not requirement 7 of the
        // next, hence also the pointerKey test below.
        QHash<int32_t, std::pair<QString, QString>> found;
        for (qsizetype i = 0; i < rows.rowCount(); ++i)
            found.insert(toInt32(rows.at(i, 0)), {rows.at(i, 1).toString(), rows.at(i, 2).toString()});
        for (RequirementData& r : requirements)
            for (auto* list : {&r.tracesTo, &r.tracesFrom})
                for (TraceRow& t : *list)
                    if (t.pointerKey == pointer) {
                        const auto it = found.constFind(t.otherKey);
                        if (it != found.constEnd()) {
                            t.otherGuid = it->first;
                            t.otherPrefix = it->second;
                        }
                    }
    }
}

// The list element is written even when there are no traces, so an empty "TTo" or "TFrom" says
// that none were exported.
void writeTraces(ExportContext& context, xml::Node& req, const QString& name, const std::vector<TraceRow>& traces) {
    xml::Node& list = XmlBuilder::element(req, name);
    for (const TraceRow& t : traces) {
        xml::Node& e = XmlBuilder::element(list, QStringLiteral("TReq"));
        XmlBuilder::text(e, QStringLiteral("TRID"), t.otherGuid);
        XmlBuilder::text(e, QStringLiteral("TRVer"), t.version);
        XmlBuilder::text(e, QStringLiteral("State"), xmltext::number(t.state));
        XmlBuilder::text(e, QStringLiteral("TRTag"), t.otherPrefix);
        // EPGUID appears just on traces to another project; its absence marks the other end as
        // belonging to this one.
        if (t.pointerKey != 0) {
            const RelatedProject* related = context.relatedByPointer(t.pointerKey);
            XmlBuilder::text(e, QStringLiteral("EPGUID"), related ? related->guid : QString());
            if (t.otherGuid.isEmpty())  // that project could not be reached: its key at least
                XmlBuilder::text(e, QStringLiteral("TRKey"), xmltext::number(t.otherKey));
        }
    }
}

// Each resource becomes a document of its own, named after its GUID. RequirementID holds the
// owner's GUID and so ties the file back to its "Req" element.
void writeResourceFile(const QString& folder, const RequirementData& owner, const ResourceRow& resource) {
    XmlBuilder out;
    xml::Node& root = out.root(QStringLiteral("PROJECT"));
    xml::Node& r = XmlBuilder::element(root, QStringLiteral("Resource"));
    XmlBuilder::text(r, QStringLiteral("Name"), resource.name);
    XmlBuilder::text(r, QStringLiteral("Type"), resource.type);
    XmlBuilder::text(r, QStringLiteral("GUID"), resource.guid);
    XmlBuilder::text(r, QStringLiteral("VersionDateTime"), xmltext::dateTime(resource.dateTime));
    XmlBuilder::text(r, QStringLiteral("RequirementID"), owner.guid);
    XmlBuilder::text(r, QStringLiteral("Flags"), xmltext::number(resource.flags));
    xml::Node& content = XmlBuilder::element(r, QStringLiteral("ResourceObject"));
    // Declares the dt prefix that the next attribute uses; without it the document would not be
    // namespace-valid.
    XmlBuilder::attribute(content, QStringLiteral("xmlns:dt"), QStringLiteral("urn:schemas-microsoft-com:datatypes"));
    XmlBuilder::attribute(content, QStringLiteral("dt:dt"), QStringLiteral("bin.base64"));
    // An empty resource keeps its ResourceObject element, just without a text node. Base64 is
    // plain ASCII, so reading it as Latin-1 loses nothing.
    if (!resource.content.isEmpty())
        content.appendNewChild(xml::NodeType::Text, {}, QString::fromLatin1(resource.content.toBase64()));
    saveExportFile(*out.document(), QDir(folder).filePath(guidFileName(resource.guid)));
}

}  // namespace

// The filter is applied again in each query below, against that table's requirement column. With
// an empty resourceFolder the resources are listed by GUID but no files are written.
void writeRequirements(ExportContext& context, xml::Node& parent, const KeyFilter& filter, const QString& resourceFolder) {
    const ExportSettings& settings = context.settings();
    // The sort order here is the order of the "Req" elements. The left joins keep requirements
    // that have no type row or no overflow text.
    const ResultSet rows = runFor(context, QStringLiteral(
        "SELECT R.ID, R.VLGUID, R.TAG, R.LASTCHILDTAG, R.LONGTAGNUMBER, R.REQUIREMENTPREFIX, R.REQUIREMENTTEXT, "
        "O.OVERFLOWTEXT, R.REQUIREMENTNAME, R.FLAGS, R.REQUIREMENTTYPEID, R.BOOKMARKNAME, R.BOOKMARKDOCUMENTID, "
        "R.DOCUMENTPOSITION, R.LASTDOCTEXT FROM VLREQUIREMENTS R "
        "LEFT JOIN VLREQUIREMENTTYPES T ON T.ID = R.REQUIREMENTTYPEID "
        "LEFT JOIN VLOVERFLOWTEXT O ON O.OVERFLOWID = R.ID AND R.OVERFLOWIND <> 0 "
        "WHERE COALESCE(R.DELETED, 0) = 0 AND "), QStringLiteral("R.ID"), filter,
        QStringLiteral(" ORDER BY T.REQUIREMENTPREFIX, R.LONGTAGNUMBER, R.ID"));
    std::vector<RequirementData> requirements;
    requirements.reserve(size_t(rows.rowCount()));
    // Holds positions, not pointers, so it does not depend on where the vector keeps its elements.
    QHash<int32_t, size_t> index;
    index.reserve(int(rows.rowCount()));
    for (qsizetype i = 0; i < rows.rowCount(); ++i) {
        // The reader goes through the columns from left to right, so these calls must follow the
        // SELECT list exactly; a column added there needs a read at the same place here.
        RowReader row(rows, i);
        RequirementData r;
        r.key = row.integer();
        r.guid = row.text();
        r.tag = row.integer();
        r.lastChildTag = row.integer();
        r.longTag = row.text();
        r.prefix = row.text();
        r.text = row.text();
        const QString whole = row.text();
        // The join gives a row just when OVERFLOWIND is set. The overflow text then replaces
        // REQUIREMENTTEXT as a whole and is not appended to it; with no such row the value is null
        // and the column's text stays.
        if (!whole.isNull())
            r.text = whole;
        r.name = row.text();
        r.flags = row.integer();
        r.typeKey = row.integer();
        r.bookmark = row.text();
        r.documentKey = row.integer();
        r.position = row.integer();
        r.lastDocText = row.integer();
        // Has to come before the push_back: the current size is the position the record is about
        // to get, 0 for the first.
        index.insert(r.key, requirements.size());
        requirements.push_back(std::move(r));
    }
    // Nothing picked: the remaining queries are saved and the parent gets no child.
    if (requirements.empty())
        return;
    // Expects the requirement key in column 0. The side queries do not test for deleted
    // requirements, so rows whose owner was not loaded are dropped here.
    const auto each = [&](const ResultSet& result, const auto& take) {
        for (qsizetype i = 0; i < result.rowCount(); ++i) {
            const auto it = index.constFind(toInt32(result.at(i, 0)));
            if (it != index.constEnd())
                take(requirements[*it], i);
        }
    };

    const ResultSet lists = runFor(context, QStringLiteral("SELECT V.REQUIREMENTID, V.FIELDID, V.LISTITEMID "
                                                           "FROM VLUSERDEFINEDLISTVALUES V WHERE "),
                                   QStringLiteral("V.REQUIREMENTID"), filter, QStringLiteral(" ORDER BY V.REQUIREMENTID, V.FIELDID, V.LISTITEMID"));
    // An attribute with several chosen entries comes as several rows and stays several pairs:
    // entries 3 and 4 of attribute 17 give (17, 3) and (17, 4).
    each(lists, [&](RequirementData& r, qsizetype i) { r.listValues.emplace_back(toInt32(lists.at(i, 1)), toInt32(lists.at(i, 2))); });

    const ResultSet fields = runFor(context, QStringLiteral(
        "SELECT V.REQUIREMENTID, V.FIELDID, V.FIELDVALUE, O.OVERFLOWFIELDVALUE FROM VLUSERDEFINEDFIELDVALUES V "
        "LEFT JOIN VLOVERFLOWVALUES O ON O.OVERFLOWREQUIREMENTID = V.REQUIREMENTID AND O.OVERFLOWFIELDID = V.FIELDID "
        "AND V.OVERFLOWIND <> 0 WHERE "), QStringLiteral("V.REQUIREMENTID"), filter, QStringLiteral(" ORDER BY V.REQUIREMENTID, V.FIELDID"));
    each(fields, [&](RequirementData& r, qsizetype i) {
        // Same rule as for the requirement text: a long value stands whole in the overflow table
        // and is taken in place of FIELDVALUE.
        const QVariant& whole = fields.at(i, 3);
        r.fieldValues.emplace_back(toInt32(fields.at(i, 1)), xmltext::of(whole.isValid() && !whole.isNull() ? whole : fields.at(i, 2)));
    });

    const ResultSet resources = runFor(context, QStringLiteral(
        "SELECT REQUIREMENTID, ID, NAME, TYPE, RESOURCEOBJ, VLGUID, FLAGS, VERSIONDATETIME FROM VLRESOURCES WHERE "),
        QStringLiteral("REQUIREMENTID"), filter, QStringLiteral(" ORDER BY REQUIREMENTID, ID"));
    each(resources, [&](RequirementData& r, qsizetype i) {
        RowReader row(resources, i);
        row.skip();
        ResourceRow res;
        res.key = row.integer();
        res.name = row.text();
        res.type = row.text();
        // The bytes are read straight from column 4, and the skip after it moves the reader past
        // that column. Without it the GUID would be read from RESOURCEOBJ.
        res.content = resources.at(i, 4).toByteArray();
        row.skip();
        res.guid = row.text();
        res.flags = row.integer();
        res.dateTime = row.timestamp();
        r.resources.push_back(std::move(res));
    });

    QHash<int32_t, std::vector<ExportedRevision>> history;
    if (settings.history)
        history = loadHistory(context, HistoryOwner::Requirement, filter);

    if (settings.traces()) {
        // The join finds the other requirement only inside this project and only if it is not
        // deleted, so its GUID is null for deleted ends and for ends in other projects. Both
        // queries skip rows whose own end lies in another project.
        const ResultSet to = runFor(context, QStringLiteral(
            "SELECT T.REQUIREMENTID, T.TOID, T.EXTERNALPROJECTTOID, T.STATE, T.VERSIONNUMBER, O.VLGUID, O.REQUIREMENTPREFIX "
            "FROM VLTORELATIONSHIPS T LEFT JOIN VLREQUIREMENTS O ON O.ID = T.TOID AND T.EXTERNALPROJECTTOID = 0 "
            "AND COALESCE(O.DELETED, 0) = 0 WHERE T.TYPE = 0 AND T.EXTERNALPROJECTID = 0 AND "),
            QStringLiteral("T.REQUIREMENTID"), filter, QStringLiteral(" ORDER BY T.REQUIREMENTID, T.ID"));
        // The mirror of the query above, with the columns arranged alike (own key, other key,
        // other project) so that one lambda can read both results.
        const ResultSet from = runFor(context, QStringLiteral(
            "SELECT T.TOID, T.REQUIREMENTID, T.EXTERNALPROJECTID, T.STATE, T.VERSIONNUMBER, O.VLGUID, O.REQUIREMENTPREFIX "
            "FROM VLTORELATIONSHIPS T LEFT JOIN VLREQUIREMENTS O ON O.ID = T.REQUIREMENTID AND T.EXTERNALPROJECTID = 0 "
            "AND COALESCE(O.DELETED, 0) = 0 WHERE T.TYPE = 0 AND T.EXTERNALPROJECTTOID = 0 AND "),
            QStringLiteral("T.TOID"), filter, QStringLiteral(" ORDER BY T.TOID, T.ID"));
        const auto take = [&](const ResultSet& result, bool toSide) {
            each(result, [&](RequirementData& r, qsizetype i) {
                RowReader row(result, i);
                row.skip();
                TraceRow t;
                t.otherKey = row.integer();
                t.pointerKey = row.integer();
                t.state = row.integer();
                t.version = row.text();
                t.otherGuid = row.text();
                t.otherPrefix = row.text();
                const bool external = t.pointerKey != 0;
                // An empty GUID means different things on the two sides. With pointerKey 0 the
                // other requirement is deleted or gone and the trace is dropped; with pointerKey 3
                // it merely has not been looked up yet, so the trace is kept if cross-project
                // traces are wanted.
                if (external ? !settings.crossProjectTraces : (!settings.traceability || t.otherGuid.isEmpty()))
                    return;
                (toSide ? r.tracesTo : r.tracesFrom).push_back(std::move(t));
            });
        };
        take(to, true);
        take(from, false);
        // Needs both lists complete, as it collects the keys of the two directions together to ask
        // each project once.
        if (settings.crossProjectTraces)
            resolveExternal(context, requirements);
    }

    for (const RequirementData& r : requirements) {
        xml::Node& req = XmlBuilder::element(parent, QStringLiteral("Req"));
        XmlBuilder::text(req, QStringLiteral("GUID"), r.guid);
        XmlBuilder::text(req, QStringLiteral("Tag"), xmltext::number(r.tag));
        XmlBuilder::text(req, QStringLiteral("LCTag"), xmltext::number(r.lastChildTag));
        XmlBuilder::text(req, QStringLiteral("LTNum"), r.longTag);
        XmlBuilder::text(req, QStringLiteral("RPre"), r.prefix);
        // Line ends travel as LF: the readers make each LF a CR LF again.
        XmlBuilder::text(req, QStringLiteral("RText"), QString(r.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        XmlBuilder::text(req, QStringLiteral("RName"), r.name);
        XmlBuilder::text(req, QStringLiteral("Flags"), xmltext::number(r.flags));
        XmlBuilder::text(req, QStringLiteral("RTID"), context.reqTypeGuid(r.typeKey));
        xml::Node& position = XmlBuilder::element(req, QStringLiteral("RDInfo"));
        XmlBuilder::text(position, QStringLiteral("BM"), r.bookmark);
        // A requirement outside any document has key 0 and gets an empty BMDoc element rather than
        // none.
        XmlBuilder::text(position, QStringLiteral("BMDoc"), r.documentKey > 0 ? context.documentGuid(r.documentKey) : QString());
        XmlBuilder::text(position, QStringLiteral("DPos"), xmltext::number(r.position));
        XmlBuilder::text(position, QStringLiteral("LDText"), xmltext::number(r.lastDocText));
        // Written only if there are resources, unlike LVs and FVs below, which are there even when
        // empty.
        if (!r.resources.empty()) {
            xml::Node& list = XmlBuilder::element(req, QStringLiteral("Resources"));
            for (const ResourceRow& res : r.resources) {
                XmlBuilder::text(XmlBuilder::element(list, QStringLiteral("Resource")), QStringLiteral("GUID"), res.guid);
                if (!resourceFolder.isEmpty())
                    writeResourceFile(resourceFolder, r, res);
            }
        }
        xml::Node& lvs = XmlBuilder::element(req, QStringLiteral("LVs"));
        for (const auto& [field, item] : r.listValues) {
            xml::Node& lv = XmlBuilder::element(lvs, QStringLiteral("LV"));
            XmlBuilder::text(lv, QStringLiteral("UDF"), context.attrGuid(field));
            XmlBuilder::text(lv, QStringLiteral("LGUID"), context.listItemGuid(item));
        }
        xml::Node& fvs = XmlBuilder::element(req, QStringLiteral("FVs"));
        for (const auto& [field, value] : r.fieldValues) {
            xml::Node& fv = XmlBuilder::element(fvs, QStringLiteral("FV"));
            XmlBuilder::text(fv, QStringLiteral("FGUID"), context.attrGuid(field));
            XmlBuilder::text(fv, QStringLiteral("FTxt"), value);
        }
        // A requirement without revisions yields an empty list here, so writeHistory is called for
        // it as well.
        if (settings.history)
            writeHistory(context, req, history.value(r.key));
        if (settings.traces()) {
            writeTraces(context, req, QStringLiteral("TTo"), r.tracesTo);
            writeTraces(context, req, QStringLiteral("TFrom"), r.tracesFrom);
        }
    }
}

}  // namespace repository
