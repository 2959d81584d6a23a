#include "repository/exportengine/projectfiles.h"

#include "repository/exportengine/exportcontext.h"
#include "repository/exportengine/historyelements.h"
#include "repository/exportengine/xmlbuilder.h"

#include "repository/model/rowvalues.h"
#include "repository/query/queryparser.h"
#include "repository/query/querywriter.h"

#include <QHash>
#include <QSet>

#include <functional>
#include <map>

namespace repository {

namespace {

using Node = xml::Node;
using xmlout::attr;
using xmlout::element;
using xmlout::text;

// The project's groups: those with a project-users row, or every group of a project without one.
const QString kProjectGroups = QStringLiteral(
    "(NOT EXISTS (SELECT 1 FROM VLPROJECTUSERS M WHERE M.PROJECTID = ?) OR "
    "EXISTS (SELECT 1 FROM VLPROJECTUSERS M WHERE M.PROJECTID = ? AND M.USERGROUPID = %1))");

struct GroupRow {
    int32_t key = 0;
    QString guid;
    QString name;
    int32_t rights = 0;
};

std::vector<GroupRow> projectGroups(ExportContext& context) {
    const int32_t project = context.projectKey();
    const ResultSet rows = context.db().run(
        QStringLiteral("SELECT G.ID, G.VLGUID, G.NAME, P.ACCESSRIGHTS FROM VLUSERGROUPS G "
                       "LEFT JOIN VLPROJECTUSERS P ON P.USERGROUPID = G.ID AND P.PROJECTID = ? WHERE ") +
            kProjectGroups.arg(QStringLiteral("G.ID")) + QStringLiteral(" ORDER BY G.ID"),
        {project, project, project});
    std::vector<GroupRow> groups;
    for (qsizetype i = 0; i < rows.rowCount(); ++i) {
        RowReader r(rows, i);
        GroupRow g;
        g.key = r.integer();
        g.guid = r.text();
        g.name = r.text();
        g.rights = r.integer();
        groups.push_back(std::move(g));
    }
    return groups;
}

// Rows of a rights table of the project: (group, item) -> the columns after them.
std::map<std::pair<int32_t, int32_t>, std::vector<QVariant>> rightsRows(ExportContext& context, const QString& sql) {
    const ResultSet rows = context.db().run(sql, {context.projectKey()});
    std::map<std::pair<int32_t, int32_t>, std::vector<QVariant>> map;
    for (qsizetype i = 0; i < rows.rowCount(); ++i) {
        std::vector<QVariant> values;
        for (int c = 2; c < rows.columnCount(); ++c)
            values.push_back(rows.at(i, c));
        map.emplace(std::pair{toInt32(rows.at(i, 0)), toInt32(rows.at(i, 1))}, std::move(values));
    }
    return map;
}

Node& projectRoot(XmlBuilder& out, ExportContext& context, const char* name = "PROJECT") {
    return xmlout::projectRoot(out, context.projectGuid(), name);
}

}  // namespace

QString encodePasswordField(const QString& stored) {
    QString out;
    out.reserve(stored.size() * 4);
    for (const QChar c : stored)
        out += QString::number(c.unicode()) + u';';
    return out;
}

com::Ptr<xml::Document> projectDocument(ExportContext& context) {
    XmlBuilder out;
    const ResultSet rows = context.db().run(QStringLiteral(
        "SELECT NAME, DESCRIPTION, VLGUID, PREFIX, FLAGS, DOCUMENTWORDFORMAT, SECURITYENABLED, VERSIONNUMBER, VERSIONLABEL, "
        "VERSIONDATETIME, VERSIONREASON FROM VLPROJECTS WHERE ID = ?"), {context.projectKey()});
    Node& project = out.root(QStringLiteral("Project"));
    if (rows.rowCount()) {
        RowReader r(rows, 0);
        attr(project, "Name", r.text());
        attr(project, "Description", r.text());
        attr(project, "GUID", r.text());
        attr(project, "Prefix", r.text());
        attr(project, "Flags", xmltext::number(r.integer()));
        attr(project, "DocumentWordFormat", xmltext::flag(r.integer() != 0));
        attr(project, "SecurityEnabled", xmltext::flag(r.integer() != 0));
        attr(project, "VersionNumber", r.text());
        attr(project, "VersionLabel", r.text());
        attr(project, "VersionDateTime", xmltext::dateTime(r.timestamp()));
        attr(project, "VersionReason", r.text());
    }
    const QStringList& settings = context.settings().projectSettings;
    for (qsizetype i = 0; i < settings.size(); ++i)
        XmlBuilder::attribute(project, QStringLiteral("IniFile%1").arg(i), settings[i]);
    return out.document();
}

com::Ptr<xml::Document> projectStructureDocument(ExportContext& context) {
    XmlBuilder out;
    Node& root = projectRoot(out, context);
    Database& db = context.db();
    const int32_t project = context.projectKey();

    Node& attributes = element(root, "Attributes");
    const ResultSet fields = db.run(QStringLiteral(
        "SELECT DISTINCT F.ID, F.LABEL, F.RANK, F.AUTOSUSPECT, F.REQUIRED, F.DATATYPE, F.DEFAULTVALUE, F.FLAGS, F.DESCRIPTION, "
        "F.FIELDPROPERTIES, F.VLGUID FROM VLUSERDEFINEDFIELDS F JOIN VLREQUIREMENTTYPEFIELDS TF ON TF.USERDEFINEDFIELDID = F.ID "
        "JOIN VLPROJECTREQUIREMENTTYPES PT ON PT.REQUIREMENTTYPEID = TF.REQUIREMENTTYPEID WHERE PT.PROJECTID = ? "
        "ORDER BY F.RANK, F.ID"), {project});
    const ResultSet items = db.run(QStringLiteral(
        "SELECT I.FIELDID, I.ITEMID, I.ITEMTEXT, I.ITEMRANK, I.VLGUID FROM VLUSERDEFINEDLISTITEMS I "
        "ORDER BY I.FIELDID, I.ITEMRANK, I.ITEMID"));
    QHash<int32_t, std::vector<qsizetype>> itemsOf;
    for (qsizetype i = 0; i < items.rowCount(); ++i)
        itemsOf[toInt32(items.at(i, 0))].push_back(i);
    for (qsizetype i = 0; i < fields.rowCount(); ++i) {
        RowReader r(fields, i);
        const int32_t key = r.integer();
        Node& a = element(attributes, "Attribute");
        attr(a, "Label", r.text());
        attr(a, "Rank", xmltext::number(r.integer()));
        attr(a, "AutoSuspect", xmltext::flag(r.integer() != 0));
        attr(a, "Required", xmltext::flag(r.integer() != 0));
        const int32_t dataType = r.integer(1);
        attr(a, "DataType", xmltext::number(dataType));
        const QString defaultValue = r.text();
        attr(a, "DefaultValue", defaultValue);
        attr(a, "Flags", xmltext::number(r.integer()));
        attr(a, "Description", r.text());
        attr(a, "FieldProperties", r.text());
        attr(a, "ID", r.text());
        const std::vector<qsizetype> own = itemsOf.value(key);
        if (own.empty())
            continue;
        // A list attribute's default value is the key of its default entry.
        bool isKey = false;
        const int32_t defaultKey = (dataType == 0 || dataType == 10) ? defaultValue.toInt(&isKey) : 0;
        Node& list = element(a, "ListItems");
        for (const qsizetype row : own) {
            RowReader ir(items, row);
            ir.skip();
            const int32_t itemKey = ir.integer();
            Node& item = element(list, "ListItem");
            attr(item, "ItemText", ir.text());
            attr(item, "ItemRank", xmltext::number(ir.integer()));
            attr(item, "Default", xmltext::flag(isKey && itemKey == defaultKey));
            attr(item, "ID", ir.text());
        }
    }

    Node& types = element(root, "RequirementTypes");
    const ResultSet typeRows = db.run(QStringLiteral(
        "SELECT T.ID, T.NAME, T.DESCRIPTION, T.REQUIREMENTPREFIX, T.REQUIREMENTMUSTCONTAIN, T.REQUIREMENTCOLOR, T.REQUIREMENTSTYLE, "
        "T.INITIALREQNUMBER, T.LASTREQNUMBER, T.ALLOWEXTERNALREFERENCES, T.VLGUID FROM VLREQUIREMENTTYPES T "
        "JOIN VLPROJECTREQUIREMENTTYPES PT ON PT.REQUIREMENTTYPEID = T.ID WHERE PT.PROJECTID = ? ORDER BY T.ID"), {project});
    const ResultSet typeFields = db.run(QStringLiteral(
        "SELECT TF.REQUIREMENTTYPEID, F.VLGUID FROM VLREQUIREMENTTYPEFIELDS TF JOIN VLUSERDEFINEDFIELDS F ON F.ID = TF.USERDEFINEDFIELDID "
        "JOIN VLPROJECTREQUIREMENTTYPES PT ON PT.REQUIREMENTTYPEID = TF.REQUIREMENTTYPEID WHERE PT.PROJECTID = ? "
        "ORDER BY TF.REQUIREMENTTYPEID, F.RANK, F.ID"), {project});
    QHash<int32_t, QStringList> fieldsOf;
    for (qsizetype i = 0; i < typeFields.rowCount(); ++i)
        fieldsOf[toInt32(typeFields.at(i, 0))].append(typeFields.at(i, 1).toString());
    for (qsizetype i = 0; i < typeRows.rowCount(); ++i) {
        RowReader r(typeRows, i);
        const int32_t key = r.integer();
        Node& t = element(types, "RequirementType");
        attr(t, "Name", r.text());
        attr(t, "Description", r.text());
        attr(t, "RequirementPrefix", r.text());
        attr(t, "RequirementMustContain", r.text());
        attr(t, "RequirementColor", xmltext::number(r.integer()));
        attr(t, "RequirementStyle", xmltext::number(r.integer()));
        attr(t, "InitialReqNumber", xmltext::number(r.integer(1)));
        attr(t, "LastReqNumber", xmltext::number(r.integer()));
        attr(t, "AllowExternalReferences", xmltext::flag(r.integer() != 0));
        attr(t, "ID", r.text());
        Node& own = element(t, "Attributes");
        for (const QString& guid : fieldsOf.value(key))
            attr(element(own, "Attribute"), "ID", guid);
    }

    Node& docTypes = element(root, "DocumentTypes");
    const ResultSet docRows = db.run(QStringLiteral(
        "SELECT D.NAME, D.DESCRIPTION, D.FILEEXTENSION, D.DEFAULTREQUIREMENTTYPE, D.TEMPLATENAME, D.TEMPLATEFILENAME, "
        "D.TEMPLATEDESCRIPTION, D.TEMPLATEHELPFILE, D.VLGUID FROM VLDOCUMENTTYPES D "
        "JOIN VLPROJECTDOCUMENTTYPES PD ON PD.DOCUMENTTYPEID = D.ID WHERE PD.PROJECTID = ? ORDER BY D.ID"), {project});
    for (qsizetype i = 0; i < docRows.rowCount(); ++i) {
        RowReader r(docRows, i);
        Node& d = element(docTypes, "DocumentType");
        attr(d, "Name", r.text());
        attr(d, "Description", r.text());
        attr(d, "FileExtension", r.text());
        attr(d, "DefaultRequirementName", QString());
        attr(d, "DefaultRequirementTypeGUID", context.reqTypeGuid(r.integer()));
        attr(d, "TemplateName", r.text());
        attr(d, "TemplateFileName", r.text());
        attr(d, "TemplateDescription", r.text());
        attr(d, "TemplateHelpFile", r.text());
        attr(d, "ID", r.text());
    }
    return out.document();
}

com::Ptr<xml::Document> userGroupsDocument(ExportContext& context) {
    XmlBuilder out;
    Node& root = projectRoot(out, context);
    const std::vector<GroupRow> groups = projectGroups(context);
    Node& groupList = element(root, "Groups");
    for (const GroupRow& g : groups) {
        Node& e = element(groupList, "Group");
        attr(e, "NAME", g.name);
        attr(e, "DESCRIPTION", QString());
        // The project keeps one set of rights per group; the defaults of each kind are those.
        const QString rights = xmltext::number(g.rights);
        attr(e, "ProjectAccessRights", rights);
        attr(e, "DocTypeAccessRights", rights);
        attr(e, "ReqTypeAccessRights", rights);
        attr(e, "AttributeAccessRights", rights);
        attr(e, "ListItemAccessRights", rights);
        attr(e, "ID", g.guid);
    }
    const int32_t project = context.projectKey();
    const ResultSet users = context.db().run(
        QStringLiteral("SELECT U.LOGINNAME, U.PASSWORD, U.ACTIVE, U.FULLNAME, U.EMAILADDRESS, U.GROUPID, U.VLGUID FROM VLUSERS U WHERE ") +
            kProjectGroups.arg(QStringLiteral("U.GROUPID")) + QStringLiteral(" ORDER BY U.ID"),
        {project, project});
    Node& userList = element(root, "Users");
    for (qsizetype i = 0; i < users.rowCount(); ++i) {
        RowReader r(users, i);
        Node& u = element(userList, "User");
        attr(u, "LoginName", r.text());
        attr(u, "Password", encodePasswordField(r.text()));
        attr(u, "Active", xmltext::flag(r.integer(1) != 0));
        attr(u, "FullName", r.text());
        attr(u, "EmailAddress", r.text());
        attr(u, "GroupName", context.groupName(r.integer()));
        attr(u, "ID", r.text());
    }
    return out.document();
}

com::Ptr<xml::Document> permissionsDocument(ExportContext& context) {
    XmlBuilder out;
    Node& root = projectRoot(out, context, "Project");
    Database& db = context.db();
    const int32_t project = context.projectKey();
    const auto docRights = rightsRows(context, QStringLiteral(
        "SELECT USERGROUPID, DOCUMENTTYPEID, ACCESSRIGHTS FROM VLDOCUMENTTYPEUSERS WHERE PROJECTID = ?"));
    const auto typeRights = rightsRows(context, QStringLiteral(
        "SELECT USERGROUPID, REQUIREMENTTYPEID, ACCESSRIGHTS, REQTEXTACCESSRIGHTS, TRACEABILITYACCESSRIGHTS, REQNAMEACCESSRIGHTS "
        "FROM VLREQUIREMENTTYPEUSERS WHERE PROJECTID = ?"));
    const auto fieldRights = rightsRows(context, QStringLiteral(
        "SELECT USERGROUPID, FIELDID, ACCESSRIGHTS FROM VLUSERDEFINEDFIELDUSERS WHERE PROJECTID = ?"));
    const auto itemRights = rightsRows(context, QStringLiteral(
        "SELECT USERGROUPID, LISTITEMID, ACCESSRIGHTS FROM VLUSERDEFINEDLISTITEMUSERS WHERE PROJECTID = ?"));
    const ResultSet docTypes = db.run(QStringLiteral(
        "SELECT DOCUMENTTYPEID FROM VLPROJECTDOCUMENTTYPES WHERE PROJECTID = ? ORDER BY DOCUMENTTYPEID"), {project});
    const ResultSet typeFields = db.run(QStringLiteral(
        "SELECT PT.REQUIREMENTTYPEID, TF.USERDEFINEDFIELDID FROM VLPROJECTREQUIREMENTTYPES PT "
        "LEFT JOIN VLREQUIREMENTTYPEFIELDS TF ON TF.REQUIREMENTTYPEID = PT.REQUIREMENTTYPEID WHERE PT.PROJECTID = ? "
        "ORDER BY PT.REQUIREMENTTYPEID, TF.USERDEFINEDFIELDID"), {project});
    const ResultSet items = db.run(QStringLiteral("SELECT FIELDID, ITEMID FROM VLUSERDEFINEDLISTITEMS ORDER BY FIELDID, ITEMRANK, ITEMID"));
    std::vector<std::pair<int32_t, std::vector<int32_t>>> typesWithFields;
    for (qsizetype i = 0; i < typeFields.rowCount(); ++i) {
        const int32_t type = toInt32(typeFields.at(i, 0));
        if (typesWithFields.empty() || typesWithFields.back().first != type)
            typesWithFields.push_back({type, {}});
        if (typeFields.at(i, 1).isValid() && !typeFields.at(i, 1).isNull())
            typesWithFields.back().second.push_back(toInt32(typeFields.at(i, 1)));
    }
    QHash<int32_t, std::vector<int32_t>> itemsOf;
    for (qsizetype i = 0; i < items.rowCount(); ++i)
        itemsOf[toInt32(items.at(i, 0))].push_back(toInt32(items.at(i, 1)));
    const auto rightsText = [](const std::vector<QVariant>& values, size_t i) {
        return i < values.size() ? xmltext::of(values[i]) : QString();
    };

    for (const GroupRow& g : projectGroups(context)) {
        Node& group = element(root, "Group");
        attr(group, "ID", g.guid);
        attr(group, "AccessRights", xmltext::number(g.rights));
        Node& docList = element(group, "DocumentTypeRights");
        for (qsizetype i = 0; i < docTypes.rowCount(); ++i) {
            const int32_t docType = toInt32(docTypes.at(i, 0));
            const auto it = docRights.find({g.key, docType});
            if (it == docRights.end())
                continue;
            Node& r = element(docList, "DocumentTypeRight");
            attr(r, "ID", context.documentTypeGuid(docType));
            attr(r, "AccessRights", xmltext::number(toInt32(it->second[0])));
        }
        // An attribute shared by several types is written once per group, under its first type:
        // the reader stores one row per group and attribute.
        QSet<int32_t> fieldsWritten;
        Node& typeList = element(group, "RequirementTypeRights");
        for (const auto& [type, fields] : typesWithFields) {
            std::vector<int32_t> ownFields;
            for (const int32_t field : fields) {
                if (fieldsWritten.contains(field))
                    continue;
                bool anyItem = false;
                for (const int32_t item : itemsOf.value(field))
                    anyItem = anyItem || itemRights.count({g.key, item});
                if (fieldRights.count({g.key, field}) || anyItem)
                    ownFields.push_back(field);
            }
            const auto typeRow = typeRights.find({g.key, type});
            if (typeRow == typeRights.end() && ownFields.empty())
                continue;
            Node& t = element(typeList, "RequirementTypeRight");
            const std::vector<QVariant> none;
            const std::vector<QVariant>& values = typeRow == typeRights.end() ? none : typeRow->second;
            attr(t, "ID", context.reqTypeGuid(type));
            attr(t, "AccessRights", rightsText(values, 0));
            attr(t, "RequirementTextAccessRights", rightsText(values, 1));
            attr(t, "RequirementTraceabilityAccessRights", rightsText(values, 2));
            attr(t, "RequirementNameAccessRights", rightsText(values, 3));
            Node& fieldList = element(t, "AttributeRights");
            for (const int32_t field : ownFields) {
                fieldsWritten.insert(field);
                const auto fieldRow = fieldRights.find({g.key, field});
                Node& a = element(fieldList, "AttributeRight");
                attr(a, "ID", context.attrGuid(field));
                // Entries with rights of their own need their attribute's entry: without a row of its
                // own, the attribute has the group's project rights.
                attr(a, "AccessRights", xmltext::number(fieldRow == fieldRights.end() ? g.rights : toInt32(fieldRow->second[0])));
                Node& itemList = element(a, "ListItemRights");
                for (const int32_t item : itemsOf.value(field)) {
                    const auto itemRow = itemRights.find({g.key, item});
                    if (itemRow == itemRights.end())
                        continue;
                    Node& l = element(itemList, "ListItemRight");
                    attr(l, "ID", context.listItemGuid(item));
                    attr(l, "AccessRights", xmltext::number(toInt32(itemRow->second[0])));
                }
            }
        }
    }
    return out.document();
}

com::Ptr<xml::Document> packageListDocument(ExportContext& context) {
    XmlBuilder out;
    Node& root = projectRoot(out, context);
    const ResultSet rows = context.db().run(QStringLiteral(
        "SELECT ID, PARENTID, NAME, VLGUID FROM VLPACKAGES WHERE PROJECTID = ? ORDER BY ID"), {context.projectKey()});
    QHash<int32_t, std::vector<qsizetype>> children;
    QSet<int32_t> keys;
    for (qsizetype i = 0; i < rows.rowCount(); ++i)
        keys.insert(toInt32(rows.at(i, 0)));
    std::vector<qsizetype> roots;
    for (qsizetype i = 0; i < rows.rowCount(); ++i) {
        const int32_t parent = toInt32(rows.at(i, 1));
        if (parent > 0 && keys.contains(parent))
            children[parent].push_back(i);
        else
            roots.push_back(i);
    }
    // The root first, then each package after its parent.
    std::vector<std::pair<qsizetype, int32_t>> stack;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        stack.emplace_back(*it, 0);
    while (!stack.empty()) {
        const auto [row, parent] = stack.back();
        stack.pop_back();
        const int32_t key = toInt32(rows.at(row, 0));
        Node& p = element(root, "Pkg");
        attr(p, "GUID", rows.at(row, 3).toString());
        attr(p, "ParentID", xmltext::number(parent));
        attr(p, "Name", rows.at(row, 2).toString());
        attr(p, "Key", xmltext::number(key));
        const std::vector<qsizetype> own = children.value(key);
        for (auto it = own.rbegin(); it != own.rend(); ++it)
            stack.emplace_back(*it, key);
    }
    return out.document();
}

com::Ptr<xml::Document> queryDefsDocument(ExportContext& context) {
    XmlBuilder out;
    Node& root = projectRoot(out, context);
    Node& list = element(root, "QUERYDEFS");
    const ResultSet rows = context.db().run(QStringLiteral(
        "SELECT QUERYNAME, VLGUID, QUERYUSERID, QUERYDATETIME, QUERYREASON, QUERYBASETYPE, QUERYDESCRIPTION, QUERYSTRING "
        "FROM VLQUERYDEFINITIONS WHERE PROJECTID = ? ORDER BY ID"), {context.projectKey()});
    for (qsizetype i = 0; i < rows.rowCount(); ++i) {
        RowReader r(rows, i);
        Node& q = element(list, "QUERYDEF");
        attr(q, "Name", r.text());
        attr(q, "ID", r.text());
        const int32_t user = r.integer();
        attr(q, "queryuserid", user > 0 ? context.userGuid(user) : QString());
        attr(q, "querydatetime", xmltext::dateTime(r.timestamp()));
        attr(q, "queryreason", r.text());
        attr(q, "querybasetype", xmltext::number(r.integer()));
        text(q, "QUERYDESCRIPTION", r.text());
        const QString stored = r.text();
        QString portable = stored;
        if (!stored.trimmed().isEmpty()) {
            try {
                const QuerySchema& schema = context.querySchema();
                portable = writeQueryText(parseQueryText(stored, QueryForm::Stored, schema, QStringLiteral("VlExportEngine")),
                                          QueryForm::Portable, schema);
            } catch (const com::Error&) {
                // A stored text that does not read travels as it is; the reader validates it.
            }
        }
        text(q, "QUERYSTRING", portable);
    }
    return out.document();
}

com::Ptr<xml::Document> externalProjectsDocument(ExportContext& context) {
    XmlBuilder out;
    Node& root = projectRoot(out, context);
    for (const RelatedProject& r : context.related()) {
        Node& e = element(root, "ExternalProject");
        attr(e, "GUID", r.guid);
        attr(e, "Name", r.name);
        attr(e, "Prefix", r.prefix);
        attr(e, "ConnectAtOpen", r.connectAtOpen ? QStringLiteral("-1") : QStringLiteral("0"));
    }
    return out.document();
}

com::Ptr<xml::Document> discussionsDocument(ExportContext& context) {
    XmlBuilder out;
    Node& root = projectRoot(out, context);
    Node& top = element(root, "Discs");
    KeyFilter threads;
    threads.sql = QStringLiteral("SELECT D.ID FROM VLDISCUSSIONS D JOIN VLPROJECTDISCUSSIONS PD ON PD.DISCUSSIONID = D.ID "
                                 "WHERE PD.PROJECTID = ?");
    threads.parameters = {context.projectKey()};
    const ResultSet rows = runFiltered(context.db(), QStringLiteral(
        "SELECT D.ID, D.ROOTID, D.PARENTID, D.SUBJECT, D.MESSAGE, D.AUTHORID, D.SUBMITDATETIME, D.STATUS, D.PRIORITY, "
        "D.RESTRICTED, D.HASRESPONSES FROM VLDISCUSSIONS D WHERE "), QStringLiteral("D.ROOTID"), threads, QStringLiteral(" ORDER BY D.ID"));
    KeyFilter members;
    members.sql = QStringLiteral("SELECT D2.ID FROM VLDISCUSSIONS D2 WHERE D2.ROOTID IN (") + threads.sql + u')';
    members.parameters = threads.parameters;
    const auto lists = [&](const char* sql) {
        const ResultSet r = runFiltered(context.db(), QString::fromLatin1(sql), QStringLiteral("X.DISCUSSIONID"), members);
        QHash<int32_t, QStringList> map;
        for (qsizetype i = 0; i < r.rowCount(); ++i)
            map[toInt32(r.at(i, 0))].append(r.at(i, 1).toString());
        return map;
    };
    const QHash<int32_t, QStringList> users = lists(
        "SELECT X.DISCUSSIONID, U.VLGUID FROM VLDISCUSSIONUSERS X JOIN VLUSERS U ON U.ID = X.USERID WHERE ");
    const QHash<int32_t, QStringList> groups = lists(
        "SELECT X.DISCUSSIONID, G.VLGUID FROM VLDISCUSSIONGROUPS X JOIN VLUSERGROUPS G ON G.ID = X.GROUPID WHERE ");
    const QHash<int32_t, QStringList> read = lists(
        "SELECT X.DISCUSSIONID, U.VLGUID FROM VLDISCUSSIONSREAD X JOIN VLUSERS U ON U.ID = X.USERID WHERE ");
    const QHash<int32_t, QStringList> requirements = lists(
        "SELECT X.DISCUSSIONID, R.VLGUID FROM VLDISCUSSIONREQUIREMENTS X JOIN VLREQUIREMENTS R ON R.ID = X.REQUIREMENTID WHERE ");

    QHash<int32_t, std::vector<qsizetype>> replies;
    std::vector<qsizetype> roots;
    for (qsizetype i = 0; i < rows.rowCount(); ++i) {
        const int32_t id = toInt32(rows.at(i, 0));
        const int32_t parent = toInt32(rows.at(i, 2));
        if (parent == 0 || parent == id || id == toInt32(rows.at(i, 1)))
            roots.push_back(i);
        else
            replies[parent].push_back(i);
    }
    const auto entries = [](Node& disc, const char* container, const char* entry, const char* child, const QStringList& guids) {
        Node& list = element(disc, container);
        for (const QString& g : guids)
            text(element(list, entry), child, g);
    };
    const std::function<void(Node&, qsizetype, int)> write = [&](Node& container, qsizetype row, int depth) {
        RowReader r(rows, row);
        const int32_t id = r.integer();
        r.skip();
        r.skip();
        Node& d = element(container, "Disc");
        text(d, "Subj", r.text());
        text(d, "Desc", r.text());
        const int32_t author = r.integer();
        text(d, "AID", author > 0 ? context.userGuid(author) : QString());
        text(d, "Date", xmltext::dateTime(r.timestamp()));
        text(d, "Status", xmltext::number(r.integer(1)));
        text(d, "Priority", xmltext::number(r.integer(2)));
        text(d, "Restrict", xmltext::number(r.integer()));
        entries(d, "DUsers", "DUsr", "DUID", users.value(id));
        entries(d, "DGroups", "DGroup", "DGID", groups.value(id));
        entries(d, "DRead", "DUsr", "DUID", read.value(id));
        entries(d, "DiscReqs", "DiscReq", "GUID", requirements.value(id));
        const std::vector<qsizetype> own = replies.value(id);
        if (!own.empty() && depth < 1000) {
            Node& list = element(d, "Replies");
            for (const qsizetype reply : own)
                write(list, reply, depth + 1);
        }
    };
    for (const qsizetype row : roots)
        write(top, row, 0);
    return out.document();
}

com::Ptr<xml::Document> projectHistoryDocument(ExportContext& context) {
    XmlBuilder out;
    Node& root = projectRoot(out, context);
    KeyFilter project;
    project.sql = QStringLiteral("SELECT ID FROM VLPROJECTS WHERE ID = ?");
    project.parameters = {context.projectKey()};
    writeHistory(context, root, loadHistory(context, HistoryOwner::Project, project).value(context.projectKey()));
    return out.document();
}

}  // namespace repository
