/*
 * Builds the XML trees for one package, one document or one view, each below a project root
 * element. The public builders describe what to export as a KeyFilter; writeDocuments and
 * writeViews run one SELECT for that filter and append an element per row, so the same writers
 * serve a single element and a package's whole list. Keys of types, queries and users become GUIDs
 * through the ExportContext, whose lookups are shared by the run. elementKeyOf turns the key or
 * GUID in the settings into the row key that the builders take.
 */
#include "repository/exportengine/elementdocuments.h"

#include "repository/exportengine/exportcontext.h"
#include "repository/exportengine/exportfiles.h"
#include "repository/exportengine/historyelements.h"
#include "repository/exportengine/propertykeys.h"
#include "repository/exportengine/requirementelements.h"
#include "repository/exportengine/xmlbuilder.h"

#include "repository/model/project.h"
#include "repository/model/projectquery.h"
#include "repository/model/rowvalues.h"

#include <QRegularExpression>

namespace repository {

namespace {

using Node = xml::Node;
using xmlout::element;
using xmlout::text;

// The filter is a subquery with one marker, so a single element passes through the same writers as
// a list. A key without a row selects nothing and raises no error.
KeyFilter single(const char* sql, int32_t key) {
    KeyFilter f;
    f.sql = QString::fromLatin1(sql);
    f.parameters = {key};
    return f;
}

// The items of one kind in a package: its package elements, and for the root package also the
// project's items that are in no package (so a project baseline holds every one).
KeyFilter packageItems(ExportContext& context, int32_t packageKey, bool root, const char* column, const char* projectItems) {
    // The column name goes into the SQL text because a marker can stand only for a value, so it
    // has to be a constant from the code. One arg fills both places of %1. Rows with no value in
    // this column are left out.
    KeyFilter f;
    f.sql = QStringLiteral("SELECT %1 FROM VLPACKAGEELEMENTS WHERE PACKAGEID = ? AND %1 IS NOT NULL").arg(QLatin1String(column));
    f.parameters = {packageKey};
    if (root) {
        // UNION removes duplicates, so an item found by both halves comes once. NOT EXISTS looks
        // only at packages of this project: an item held solely by another project's package still
        // counts as being in no package here.
        f.sql += QStringLiteral(" UNION SELECT X.ID FROM (%2) X WHERE NOT EXISTS (SELECT 1 FROM VLPACKAGEELEMENTS E "
                                "JOIN VLPACKAGES P ON P.ID = E.PACKAGEID WHERE E.%1 = X.ID AND P.PROJECTID = ?)")
                     .arg(QLatin1String(column), QLatin1String(projectItems));
        // The values follow the order of the markers: the package, then the marker inside
        // projectItems, then P.PROJECTID. For root package 5 of project 2 the list is 5, 2, 2. A
        // projectItems text must therefore have exactly one marker.
        f.parameters.push_back(context.projectKey());
        f.parameters.push_back(context.projectKey());
    }
    return f;
}

// Appends one Doc per selected document, in key order. RowReader moves on one column with each
// read, so the SELECT list and the reads in the loop must be changed together.
void writeDocuments(ExportContext& context, Node& parent, const KeyFilter& documents, bool withRequirements,
                    const QString& resourceFolder) {
    const ResultSet rows = runFiltered(context.db(), QStringLiteral(
        "SELECT D.ID, D.VLGUID, D.NAME, D.DESCRIPTION, D.DOCUMENTTYPEID, D.ITEMLABEL, D.PROTECTSTATE, D.UNLOCKTOREVISE, "
        "D.DEFERREDRENUMBER, D.DEFERREDRESTYLE, D.FILENAME, D.FILEEXTENSION, D.FILEDATETIME, D.FILESIZE, D.FILEFLAGS, "
        "D.FILEVERSION FROM VLDOCUMENTS D WHERE "), QStringLiteral("D.ID"), documents, QStringLiteral(" ORDER BY D.ID"));
    // The revisions of all selected documents are loaded once with the same filter, then picked by
    // key in the loop, which avoids a statement per document. Without rows there is nothing to
    // load.
    QHash<int32_t, std::vector<ExportedRevision>> history;
    if (context.settings().history && rows.rowCount())
        history = loadHistory(context, HistoryOwner::Document, documents);
    for (qsizetype i = 0; i < rows.rowCount(); ++i) {
        RowReader r(rows, i);
        const int32_t key = r.integer();
        Node& d = element(parent, "Doc");
        text(d, "GUID", r.text());
        text(d, "DocName", r.text());
        text(d, "DocDescription", r.text());
        text(d, "DocTypeGUID", context.documentTypeGuid(r.integer()));
        text(d, "ItemLabel", xmltext::number(r.integer()));
        text(d, "ProtectState", r.text());
        text(d, "UnlockToRevise", xmltext::number(r.integer()));
        text(d, "DeferredRenumber", r.text());
        text(d, "DeferredRestyle", r.text());
        text(d, "FileName", r.text());
        text(d, "FileExtension", r.text());
        text(d, "FileDateTime", xmltext::dateTime(r.timestamp()));
        text(d, "FileSize", xmltext::number(r.integer()));
        text(d, "FileFlags", r.text());
        text(d, "FileVersion", xmltext::number(r.integer()));
        // A document without revisions gets an empty list from value(), so writeHistory is called
        // for it as well.
        if (context.settings().history)
            writeHistory(context, d, history.value(key));
        // documentDocument passes its caller's choice here. packageDocument passes false, because
        // it writes the requirements in a list of its own at package level.
        if (withRequirements)
            writeRequirements(context, element(d, "Requirements"),
                              KeyFilter::projectRequirements(context.projectKey(), QStringLiteral("R.BOOKMARKDOCUMENTID = ?"), {key}),
                              resourceFolder);
    }
}

// The pointer key a view's properties give for one of its axes (0: the type is the project's own).
int32_t externalPointer(const QString& properties, bool horizontal) {
    // Both patterns are compiled once, on first use. The "=" straight after the name keeps them
    // apart: ";externalProjectID=/i12" gives 12 for the first, while
    // ";externalProjectIDHoriz=/i12" matches only the second.
    static const QRegularExpression first(QStringLiteral(";externalProjectID=/i(-?\\d+)"));
    static const QRegularExpression second(QStringLiteral(";externalProjectIDHoriz=/i(-?\\d+)"));
    const QRegularExpressionMatch m = (horizontal ? second : first).match(properties);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// A type key has a meaning only within its own database, so the pointer decides where it is looked
// up. Type 3 with pointer 0 is this project's type 3; with pointer 12 it is type 3 of the related
// project that pointer 12 names. A key of 0 or less means no type.
QString typeGuid(ExportContext& context, int32_t typeKey, int32_t pointer) {
    if (typeKey <= 0)
        return {};
    if (pointer == 0)
        return context.reqTypeGuid(typeKey);
    if (const QuerySchema::Related* r = context.querySchema().relatedByKey(pointer); r && r->schema)
        if (const QuerySchema::Type* t = r->schema->type(typeKey))
            return t->guid;
    // Reached when the pointer is unknown, the related project could not be reached or it has no
    // such type. The empty result keeps the file from naming an own type that happens to have the
    // same key.
    return {};
}

// The requirements a view shows: its primary query's, evaluated by the model project when the
// options carry one, else every requirement of its type.
KeyFilter viewRequirements(ExportContext& context, int32_t queryKey, int32_t typeKey, bool& ownProject) {
    // Tells the caller whether the returned filter can be used on this project's database; it
    // turns false only when the query is about another project.
    ownProject = true;
    // A missing query definition and an empty query text both end as an empty string here, and so
    // both lead to the selection by type at the end.
    const QString query = context.db().scalar(QStringLiteral("SELECT QUERYSTRING FROM VLQUERYDEFINITIONS WHERE ID = ?"),
                                              {queryKey}).toString();
    if (const com::Ptr<Project>& project = context.settings().project; project && !query.trimmed().isEmpty()) {
        const ProjectQuery q = ProjectQuery::parse(*project, query, QueryForm::Stored, QStringLiteral("VlExportEngine.ExportRequests"));
        // The query may select from a related project. Its keys would hit unrelated rows in this
        // database, so no filter is built from them.
        if (q.subject.get() != project.get()) {
            ownProject = false;
            return {};
        }
        // The query is evaluated here and its result handed on as a fixed set of keys, so the
        // later statement does not depend on the query's own form.
        const std::vector<int32_t> keys = q.keys();
        return KeyFilter::ofKeys(keys, context.db().engine());
    }
    // Used without a model project to evaluate the query, or without a query text: every
    // requirement of the view's primary type.
    return KeyFilter::projectRequirements(context.projectKey(), QStringLiteral("R.REQUIREMENTTYPEID = ?"), {typeKey});
}

// Appends one View per selected view, in key order. As with the documents, the reads must keep to
// the order of the SELECT list.
void writeViews(ExportContext& context, Node& parent, const KeyFilter& views, bool withRequirements, const QString& resourceFolder) {
    const ResultSet rows = runFiltered(context.db(), QStringLiteral(
        "SELECT V.ID, V.VLGUID, V.VIEWNAME, V.VIEWDESCRIPTION, V.VIEWTYPE, V.VISIBILITY, V.VIEWDATETIME, V.VIEWREASON, "
        "V.REQUIREMENTTYPEID, V.SECONDARYREQTYPEID, V.QUERYID, V.SECONDARYQUERYID, V.VIEWUSERID, V.PROPERTIES "
        "FROM VLVIEWS V WHERE "), QStringLiteral("V.ID"), views, QStringLiteral(" ORDER BY V.ID"));
    for (qsizetype i = 0; i < rows.rowCount(); ++i) {
        RowReader r(rows, i);
        r.skip();
        // PROPERTIES is the last column, index 13 counted from 0, but the type GUIDs written
        // earlier depend on the pointers in it. It is therefore read by index, ahead of the reader
        // and without moving it.
        const QString properties = rows.at(i, 13).toString();
        Node& v = element(parent, "View");
        text(v, "GUID", r.text());
        text(v, "ViewName", r.text());
        text(v, "ViewDescription", r.text());
        text(v, "Type", xmltext::number(r.integer()));
        text(v, "Visibility", xmltext::number(r.integer()));
        text(v, "ViewDateTime", xmltext::dateTime(r.timestamp()));
        text(v, "ViewReason", r.text());
        // These five keys are read in column order before any of them is written, since the reader
        // cannot go back.
        const int32_t typeKey = r.integer();
        const int32_t secondTypeKey = r.integer();
        const int32_t queryKey = r.integer();
        const int32_t secondQueryKey = r.integer();
        const int32_t userKey = r.integer();
        // The primary type takes the pointer of the first property and the secondary type that of
        // the "Horiz" one, so the two axes of a view can belong to different projects.
        text(v, "ReqTypeID", typeGuid(context, typeKey, externalPointer(properties, false)));
        text(v, "SecReqTypeID", typeGuid(context, secondTypeKey, externalPointer(properties, true)));
        // A key of 0 or less means that the view names no query or user; the element then gets an
        // empty string and no lookup is made.
        text(v, "ViewQueryDefGUID", queryKey > 0 ? context.queryGuid(queryKey) : QString());
        text(v, "SecQueryID", secondQueryKey > 0 ? context.queryGuid(secondQueryKey) : QString());
        text(v, "ViewUserGUID", userKey > 0 ? context.userGuid(userKey) : QString());
        // The callbacks replace attribute and type keys inside the property text by GUIDs. Both
        // look only in this project's own tables.
        text(v, "ViewProperties", annotateViewProperties(properties, [&](int32_t key) { return context.attrGuid(key); },
                                                         [&](int32_t key) { return context.reqTypeGuid(key); }));
        if (withRequirements) {
            // The Requirements element is created in either case. It stays empty when the view's
            // query selects from another project.
            bool own = true;
            const KeyFilter selected = viewRequirements(context, queryKey, typeKey, own);
            Node& list = element(v, "Requirements");
            if (own)
                writeRequirements(context, list, selected, resourceFolder);
        }
    }
}

Node& projectRoot(XmlBuilder& out, ExportContext& context) {
    return xmlout::projectRoot(out, context.projectGuid());
}

}  // namespace

// A key above 0 wins over the GUID: if that key has no row, the GUID is not tried. The table name
// becomes part of the SQL text, so callers must pass a constant.
int32_t elementKeyOf(ExportContext& context, const char* table, const char* what) {
    const ExportSettings& s = context.settings();
    const QString byKey = QStringLiteral("SELECT ID FROM %1 WHERE ID = ?").arg(QLatin1String(table));
    const QString byGuid = QStringLiteral("SELECT ID FROM %1 WHERE VLGUID = ?").arg(QLatin1String(table));
    QVariant key;
    if (s.elementKey > 0)
        key = context.db().scalar(byKey, {s.elementKey});
    else if (!s.elementGuid.isEmpty())
        key = context.db().scalar(byGuid, {s.elementGuid});
    // Covers a lookup without a row as well as settings with neither key nor GUID. The GUID is cut
    // to 64 characters to keep the message short.
    if (!key.isValid() || key.isNull())
        raiseExportError(QStringLiteral("ExportRequests"),
                         QStringLiteral("The project has no %1 with the key %2 or the GUID \"%3\".")
                             .arg(QLatin1String(what)).arg(s.elementKey).arg(s.elementGuid.left(64)));
    return toInt32(key);
}

// Writes the parts in a fixed order: documents, security, child packages, requirements, views.
// Each flag in content leaves out its part together with the statements for it.
com::Ptr<xml::Document> packageDocument(ExportContext& context, int32_t packageKey, const PackageContent& content,
                                        const QString& resourceFolder) {
    XmlBuilder out;
    Node& root = projectRoot(out, context);
    Database& db = context.db();
    const ResultSet row = db.run(QStringLiteral("SELECT VLGUID, NAME, DESCRIPTION, PARENTID FROM VLPACKAGES WHERE ID = ?"), {packageKey});
    Node& pkg = element(root, "Pkg");
    // An unknown package key gives a document whose Pkg element is empty, not an error.
    if (!row.rowCount())
        return out.document();
    text(pkg, "GUID", row.at(0, 0).toString());
    text(pkg, "PkgName", row.at(0, 1).toString());
    text(pkg, "PkgDesc", row.at(0, 2).toString());
    // A package is the root when its parent key is 0 or less, or when it is its own parent:
    // package 5 with PARENTID 5 is a root. Only then does packageItems add the items that are in
    // no package.
    const bool isRoot = toInt32(row.at(0, 3)) <= 0 || toInt32(row.at(0, 3)) == packageKey;
    if (content.documents)
        writeDocuments(context, element(pkg, "Docs"),
                       packageItems(context, packageKey, isRoot, "DOCUMENTID",
                                    "SELECT DOCUMENTID AS ID FROM VLPROJECTDOCUMENTS WHERE PROJECTID = ?"),
                       false, resourceFolder);
    if (content.security) {
        const ResultSet groups = db.run(QStringLiteral(
            "SELECT G.VLGUID, G.NAME, U.PACKAGEACCESSRIGHTS, U.REQUIREMENTACCESSRIGHTS, U.DOCUMENTACCESSRIGHTS, U.VIEWACCESSRIGHTS "
            "FROM VLPACKAGEUSERS U JOIN VLUSERGROUPS G ON G.ID = U.USERGROUPID WHERE U.PACKAGEID = ? ORDER BY G.ID"), {packageKey});
        // PackageSecurity appears only when some group has rights on the package, unlike Pkgs,
        // which is created even without children.
        if (groups.rowCount()) {
            Node& list = element(element(pkg, "PackageSecurity"), "Groups");
            for (qsizetype i = 0; i < groups.rowCount(); ++i) {
                Node& g = element(list, "Group");
                text(g, "GUID", groups.at(i, 0).toString());
                text(g, "Name", groups.at(i, 1).toString());
                text(g, "PackageAccessRights", xmltext::of(groups.at(i, 2)));
                text(g, "RequirementAccessRights", xmltext::of(groups.at(i, 3)));
                text(g, "DocumentAccessRights", xmltext::of(groups.at(i, 4)));
                text(g, "ViewAccessRights", xmltext::of(groups.at(i, 5)));
            }
        }
    }
    if (content.children) {
        // ID <> PARENTID matters for a root that is its own parent: without it package 5 with
        // PARENTID 5 would be listed as its own child.
        const ResultSet children = db.run(QStringLiteral(
            "SELECT VLGUID, NAME FROM VLPACKAGES WHERE PARENTID = ? AND PROJECTID = ? AND ID <> PARENTID ORDER BY ID"),
            {packageKey, context.projectKey()});
        // Children are only named here, by GUID and name. Their content is not followed, so each
        // package needs a call of its own.
        Node& list = element(pkg, "Pkgs");
        for (qsizetype i = 0; i < children.rowCount(); ++i) {
            Node& child = element(list, "Pkg");
            text(child, "GUID", children.at(i, 0).toString());
            text(child, "PkgName", children.at(i, 1).toString());
        }
    }
    if (content.requirements)
        writeRequirements(context, element(pkg, "Requirements"),
                          packageItems(context, packageKey, isRoot, "REQUIREMENTID",
                                       "SELECT REQUIREMENTID AS ID FROM VLPROJECTREQUIREMENTS WHERE PROJECTID = ?"),
                          resourceFolder);
    // The false keeps each view from listing the requirements its query selects.
    if (content.views)
        writeViews(context, element(pkg, "Views"),
                   packageItems(context, packageKey, isRoot, "VIEWID", "SELECT ID FROM VLVIEWS WHERE PROJECTID = ?"), false,
                   resourceFolder);
    return out.document();
}

// A document key without a row gives a tree with just the project root, since the writer then has
// no rows to append.
com::Ptr<xml::Document> documentDocument(ExportContext& context, int32_t documentKey, bool withRequirements,
                                         const QString& resourceFolder) {
    XmlBuilder out;
    writeDocuments(context, projectRoot(out, context), single("SELECT ID FROM VLDOCUMENTS WHERE ID = ?", documentKey),
                   withRequirements, resourceFolder);
    return out.document();
}

// Works like documentDocument, with the view's query deciding which requirements are listed when
// they are asked for.
com::Ptr<xml::Document> viewDocument(ExportContext& context, int32_t viewKey, bool withRequirements, const QString& resourceFolder) {
    XmlBuilder out;
    writeViews(context, projectRoot(out, context), single("SELECT ID FROM VLVIEWS WHERE ID = ?", viewKey), withRequirements,
               resourceFolder);
    return out.document();
}

}  // namespace repository
