/*
 * Loads a project's requirement types, attributes, list items and document types into one object
 * that is handed out as const and answers lookups from memory. Loading goes from the outside in:
 * types first, then the attributes that are attached to them, then the list items that are
 * attached to the attributes. A stamp read from the database goes with the content, and comparing
 * it with the stored one tells whether the catalog still holds or has to be loaded again.
 */
#include "repository/model/typecatalog.h"

#include "repository/database/database.h"
#include "repository/model/rowvalues.h"

#include <algorithm>

namespace repository {

// A value outside the listed types is named "Label" too, so the result is never empty.
QString datatype::name(int32_t type) {
    switch (type) {
    case SingleList: return QStringLiteral("List (single selection)");
    case Text: return QStringLiteral("Text");
    case Integer: return QStringLiteral("Integer");
    case Real: return QStringLiteral("Real");
    case Date: return QStringLiteral("Date");
    case Time: return QStringLiteral("Time");
    case MultiList: return QStringLiteral("List (multiple selection)");
    default: return QStringLiteral("Label");
    }
}

namespace {

// Finds one value in a text of the form "Name=Picker; ProgID=Lib.Editor", ignoring case and the
// blanks around key and value. Only the first "=" of a part separates, so "Name=a=b" gives "a=b".
// The first matching part wins, and a key that is not there gives an empty string.
QString propertyValue(const QString& properties, QLatin1String key) {
    for (const QString& part : properties.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(u'=');
        // Requires at least one character before the "=", which passes over parts such as "=x" and
        // parts without any "=".
        if (eq > 0 && QStringView(part).left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return part.mid(eq + 1).trimmed();
    }
    return QString();
}

}  // namespace

// The properties come in two forms. Without an "=" the whole text is the ProgID, as in
// "Lib.Editor"; otherwise it is the value of the ProgID key.
QString AttrDef::customProgId() const {
    if (!fieldProperties.contains(u'='))
        return fieldProperties.trimmed();
    return propertyValue(fieldProperties, QLatin1String("ProgID"));
}

// Falls back to the ProgID when no name is given, which includes the short form that has no keys
// at all.
QString AttrDef::customTypeName() const {
    const QString name = propertyValue(fieldProperties, QLatin1String("Name"));
    return name.isEmpty() ? customProgId() : name;
}

// The pointer leads into this definition's own list, so it is valid only as long as the definition
// is.
const ListItemDef* AttrDef::listItem(int32_t itemKey) const {
    for (const ListItemDef& item : listItems)
        if (item.key == itemKey)
            return &item;
    return nullptr;
}

QString TypeCatalog::stampOf(Database& database) {
    return database.scalar(QStringLiteral("SELECT STAMP FROM VLCATALOGSTAMP")).toString();
}

bool TypeCatalog::isCurrent(Database& database) const {
    // Without a stamp (its row was removed) no write renews one: nothing is known to be unchanged.
    return !m_stamp.isEmpty() && stampOf(database) == m_stamp;
}

// Gives a new catalog each time and leaves earlier ones untouched, so whoever still holds an old
// one keeps a consistent view.
std::shared_ptr<const TypeCatalog> TypeCatalog::load(Database& database, int32_t projectKey) {
    auto catalog = std::make_shared<TypeCatalog>();
    // Read before the tables: a write between the two leaves a stamp older than what was read,
    // which the next check finds changed.
    catalog->m_stamp = stampOf(database);

    const ResultSet types = database.run(QStringLiteral(
        "SELECT T.ID, T.VLGUID, T.NAME, T.DESCRIPTION, T.REQUIREMENTPREFIX, T.REQUIREMENTSTYLE, T.REQUIREMENTCOLOR, "
        "T.REQUIREMENTMUSTCONTAIN, T.INITIALREQNUMBER, T.ALLOWEXTERNALREFERENCES "
        "FROM VLREQUIREMENTTYPES T JOIN VLPROJECTREQUIREMENTTYPES PT ON PT.REQUIREMENTTYPEID = T.ID "
        "WHERE PT.PROJECTID = ? ORDER BY T.ID"), {projectKey});
    for (qsizetype r = 0; r < types.rowCount(); ++r) {
        // The reader moves one column on with each call, so the calls below must keep the order of
        // the SELECT. The same goes for the other three tables.
        RowReader row(types, r);
        ReqTypeDef t;
        t.key = row.integer();
        t.guid = row.text();
        t.name = row.text();
        t.description = row.text();
        t.prefix = row.text();
        t.style = row.integer();
        t.color = row.integer();
        t.mustContain = row.text();
        t.initialNumber = row.integer(1);
        t.allowExternalReferences = row.integer() != 0;
        catalog->m_reqTypes.push_back(std::move(t));
    }

    // An attribute used by several types comes back once per type. Sorting by rank here is what
    // puts each type's attribute keys in rank order.
    const ResultSet fields = database.run(QStringLiteral(
        "SELECT TF.REQUIREMENTTYPEID, F.ID, F.LABEL, F.RANK, F.AUTOSUSPECT, F.REQUIRED, F.DATATYPE, F.DEFAULTVALUE, "
        "F.FLAGS, F.DESCRIPTION, F.VLGUID, F.FIELDPROPERTIES "
        "FROM VLREQUIREMENTTYPEFIELDS TF JOIN VLUSERDEFINEDFIELDS F ON F.ID = TF.USERDEFINEDFIELDID "
        "JOIN VLPROJECTREQUIREMENTTYPES PT ON PT.REQUIREMENTTYPEID = TF.REQUIREMENTTYPEID "
        "WHERE PT.PROJECTID = ? ORDER BY F.RANK, F.ID"), {projectKey});
    for (qsizetype r = 0; r < fields.rowCount(); ++r) {
        RowReader row(fields, r);
        const int32_t typeKey = row.integer();
        AttrDef a;
        a.key = row.integer();
        a.label = row.text();
        a.rank = row.integer();
        a.autoSuspect = row.integer() != 0;
        a.required = row.integer() != 0;
        a.dataType = row.integer(datatype::Text);
        a.defaultValue = row.text();
        a.flags = row.integer();
        a.description = row.text();
        a.guid = row.text();
        a.fieldProperties = row.text();
        // Kept aside because the definition is moved from on the next line.
        const int32_t key = a.key;
        // Inserts only the first row of an attribute. Later rows for the same key leave the stored
        // definition as it is and merely add the key to another type.
        catalog->m_attrs.try_emplace(key, std::move(a));
        for (ReqTypeDef& t : catalog->m_reqTypes)
            if (t.key == typeKey)
                t.attrKeys.push_back(key);
    }

    // DISTINCT is needed because the join repeats an item for each type that uses its field: with
    // two types, each list entry would appear twice.
    const ResultSet items = database.run(QStringLiteral(
        "SELECT DISTINCT I.ITEMID, I.FIELDID, I.ITEMRANK, I.ITEMTEXT, I.VLGUID FROM VLUSERDEFINEDLISTITEMS I "
        "JOIN VLREQUIREMENTTYPEFIELDS TF ON TF.USERDEFINEDFIELDID = I.FIELDID "
        "JOIN VLPROJECTREQUIREMENTTYPES PT ON PT.REQUIREMENTTYPEID = TF.REQUIREMENTTYPEID "
        "WHERE PT.PROJECTID = ? ORDER BY I.ITEMRANK, I.ITEMID"), {projectKey});
    for (qsizetype r = 0; r < items.rowCount(); ++r) {
        RowReader row(items, r);
        ListItemDef item;
        item.key = row.integer();
        item.fieldKey = row.integer();
        item.rank = row.integer();
        item.text = row.text();
        item.guid = row.text();
        auto it = catalog->m_attrs.find(item.fieldKey);
        // An item whose field is not among the loaded attributes is dropped.
        if (it != catalog->m_attrs.end())
            it->second.listItems.push_back(std::move(item));
    }

    const ResultSet docTypes = database.run(QStringLiteral(
        "SELECT D.ID, D.VLGUID, D.NAME, D.DESCRIPTION, D.FILEEXTENSION, D.DEFAULTREQUIREMENTTYPE, D.TEMPLATEFILENAME "
        "FROM VLDOCUMENTTYPES D JOIN VLPROJECTDOCUMENTTYPES PD ON PD.DOCUMENTTYPEID = D.ID "
        "WHERE PD.PROJECTID = ? ORDER BY D.ID"), {projectKey});
    for (qsizetype r = 0; r < docTypes.rowCount(); ++r) {
        RowReader row(docTypes, r);
        DocTypeDef d;
        d.key = row.integer();
        d.guid = row.text();
        d.name = row.text();
        d.description = row.text();
        d.extension = row.text();
        d.defaultReqTypeKey = row.integer();
        d.templateFileName = row.text();
        catalog->m_docTypes.push_back(std::move(d));
    }
    return catalog;
}

// Null for a key that is not a type of this project. The pointer, like those of the other lookups,
// belongs to the catalog and must not outlive it.
const ReqTypeDef* TypeCatalog::reqType(int32_t key) const {
    for (const ReqTypeDef& t : m_reqTypes)
        if (t.key == key)
            return &t;
    return nullptr;
}

const AttrDef* TypeCatalog::attr(int32_t key) const {
    auto it = m_attrs.find(key);
    return it == m_attrs.end() ? nullptr : &it->second;
}

// An attribute can belong to several types. The types are sorted by key, so the one with the
// lowest key is returned, and 0 when no type has the attribute.
int32_t TypeCatalog::reqTypeKeyOf(int32_t attrKey) const {
    for (const ReqTypeDef& type : m_reqTypes)
        if (std::find(type.attrKeys.begin(), type.attrKeys.end(), attrKey) != type.attrKeys.end())
            return type.key;
    return 0;
}

const DocTypeDef* TypeCatalog::docType(int32_t key) const {
    for (const DocTypeDef& d : m_docTypes)
        if (d.key == key)
            return &d;
    return nullptr;
}

// Keeps the rank order of the type's key list. An unknown type gives an empty list.
std::vector<const AttrDef*> TypeCatalog::attrsOf(int32_t reqTypeKey) const {
    std::vector<const AttrDef*> result;
    if (const ReqTypeDef* t = reqType(reqTypeKey))
        for (int32_t key : t->attrKeys)
            if (const AttrDef* a = attr(key))
                result.push_back(a);
    return result;
}

}  // namespace repository
