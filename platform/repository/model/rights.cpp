/*
 * Loads one group's rights in one project into maps and answers every later question from memory.
 * Each lookup chooses a stored value or a fallback and passes it through mask, which applies full
 * rights and read-only last. The maps therefore hold unmasked values, and a new lookup must go
 * through mask too.
 */
#include "repository/model/rights.h"

#include "repository/database/database.h"
#include "repository/model/rowvalues.h"

namespace repository {

Rights Rights::unrestricted(bool readOnly) {
    Rights r;
    r.m_all = true;
    r.m_readOnly = readOnly;
    r.m_project = right::All;
    return r;
}

Rights Rights::load(Database& database, const Subject& subject) {
    // Administrators and unsecured projects need none of the queries below, but a read-only open
    // still limits them.
    if (subject.administrator || !subject.securityEnabled)
        return unrestricted(subject.readOnly);
    Rights r;
    r.m_readOnly = subject.readOnly;
    const QVariant project = subject.projectKey;
    const QVariant group = subject.groupKey;
    // This must be read before the other tables, because m_project replaces their NULL access
    // values.
    r.m_project = toInt32(database.scalar(
        QStringLiteral("SELECT ACCESSRIGHTS FROM VLPROJECTUSERS WHERE PROJECTID = ? AND USERGROUPID = ?"),
        {project, group}));

    const ResultSet types = database.run(QStringLiteral(
        "SELECT REQUIREMENTTYPEID, ACCESSRIGHTS, REQTEXTACCESSRIGHTS, TRACEABILITYACCESSRIGHTS, REQNAMEACCESSRIGHTS "
        "FROM VLREQUIREMENTTYPEUSERS WHERE PROJECTID = ? AND USERGROUPID = ?"), {project, group});
    for (qsizetype i = 0; i < types.rowCount(); ++i) {
        // RowReader moves one column per read, so the reads below must follow the order of the
        // SELECT list.
        RowReader row(types, i);
        const int32_t key = row.integer();
        TypeRights t;
        t.access = row.integer(r.m_project);
        // The -1 marks a part with no right of its own and differs from 0, which grants nothing;
        // reqTypeItem resolves it.
        t.text = row.integer(-1);
        t.traceability = row.integer(-1);
        t.name = row.integer(-1);
        r.m_types[key] = t;
    }
    const auto readMap = [&](const char* sql, std::map<int32_t, int32_t>& into) {
        const ResultSet rows = database.run(QString::fromLatin1(sql), {project, group});
        // A row with a NULL right takes the project right, while a missing row is left to the
        // fallback of each lookup.
        for (qsizetype i = 0; i < rows.rowCount(); ++i)
            into[toInt32(rows.at(i, 0))] = toInt32(rows.at(i, 1), r.m_project);
    };
    readMap("SELECT FIELDID, ACCESSRIGHTS FROM VLUSERDEFINEDFIELDUSERS WHERE PROJECTID = ? AND USERGROUPID = ?",
            r.m_attrs);
    readMap("SELECT LISTITEMID, ACCESSRIGHTS FROM VLUSERDEFINEDLISTITEMUSERS WHERE PROJECTID = ? AND USERGROUPID = ?",
            r.m_listItems);
    readMap("SELECT DOCUMENTTYPEID, ACCESSRIGHTS FROM VLDOCUMENTTYPEUSERS WHERE PROJECTID = ? AND USERGROUPID = ?",
            r.m_docTypes);

    // A package row for the group wins over one for every group (USERGROUPID NULL).
    const ResultSet packages = database.run(QStringLiteral(
        "SELECT U.PACKAGEID, U.USERGROUPID, U.PACKAGEACCESSRIGHTS, U.REQUIREMENTACCESSRIGHTS FROM VLPACKAGEUSERS U "
        "JOIN VLPACKAGES P ON P.ID = U.PACKAGEID WHERE P.PROJECTID = ? AND (U.USERGROUPID = ? OR U.USERGROUPID IS NULL) "
        "ORDER BY U.PACKAGEID, U.USERGROUPID"), {project, group});
    for (qsizetype i = 0; i < packages.rowCount(); ++i) {
        RowReader row(packages, i);
        const int32_t key = row.integer();
        // isNull looks at USERGROUPID without moving on, so the skip is needed before the two
        // rights are read.
        const bool forGroup = !row.isNull();
        row.skip();
        const std::pair<int32_t, int32_t> value{row.integer(right::All), row.integer(right::All)};
        // A group row always overwrites and a general row only fills a gap, so the result doesn't
        // depend on whether the engine sorts NULL first or last.
        if (forGroup || !r.m_packages.contains(key))
            r.m_packages[key] = value;
    }
    return r;
}

// Full rights are applied before read-only, so an administrator in a read-only open gets 15 & 1 =
// 1. Rights of 6, without the read bit, become 0.
int32_t Rights::mask(int32_t rights) const {
    if (m_all)
        rights = right::All;
    return m_readOnly ? (rights & right::Read) : rights;
}

int32_t Rights::reqType(int32_t typeKey) const {
    auto it = m_types.find(typeKey);
    return mask(it == m_types.end() ? m_project : it->second.access);
}

int32_t Rights::reqTypeItem(int32_t typeKey, int32_t item) const {
    auto it = m_types.find(typeKey);
    if (it == m_types.end())
        return mask(m_project);
    const TypeRights& t = it->second;
    // Starting at -1 lets an unlisted item code, or a part without its own right, fall back to the
    // type's access. With access 7, text 1 and traceability -1, Text gives 1 and Traceability
    // gives 7.
    int32_t value = -1;
    switch (item) {
    case rightitem::Text:
    case rightitem::DocumentText: value = t.text; break;
    case rightitem::Traceability: value = t.traceability; break;
    case rightitem::NameTypePackage: value = t.name; break;
    default: break;
    }
    return mask(value < 0 ? t.access : value);
}

// The caller's fallback is masked as well, so read-only holds for an attribute without a row.
int32_t Rights::attr(int32_t attrKey, int32_t fallback) const {
    auto it = m_attrs.find(attrKey);
    return it == m_attrs.end() ? mask(fallback) : mask(it->second);
}

int32_t Rights::listItem(int32_t itemKey) const {
    auto it = m_listItems.find(itemKey);
    // A list item without a row is unrestricted; it doesn't take the project right as types and
    // document types do.
    return mask(it == m_listItems.end() ? right::All : it->second);
}

int32_t Rights::docType(int32_t docTypeKey) const {
    auto it = m_docTypes.find(docTypeKey);
    return mask(it == m_docTypes.end() ? m_project : it->second);
}

int32_t Rights::packageRequirements(int32_t packageKey) const {
    auto it = m_packages.find(packageKey);
    return mask(it == m_packages.end() ? right::All : it->second.second);
}

int32_t Rights::packageItself(int32_t packageKey) const {
    auto it = m_packages.find(packageKey);
    return mask(it == m_packages.end() ? right::All : it->second.first);
}

}  // namespace repository
