/*
 * Writes the group rights of the permissions file into the rights tables of the new project.
 * CopyXMLGroupSecInfo reads the project key into m_projectId and then walks the groups; the nested
 * Copy methods put that key into their SQL, so it must be set before they run. Old IDs from the
 * file go through the modWizard lookups, which need the mappings of earlier import steps. Rights
 * nest from requirement type to attribute to list item, and a row is inserted before the rights
 * below it are walked. The method that catches an error shows it and returns False, and its
 * callers just pass the False on.
 */
#include "insgroupsecinfo.h"

#include "baselinefiles.h"
#include "importdata.h"
#include "modwizard.h"
#include "projectcalls.h"
#include "xmlvalues.h"

#include "xml/nodelist.h"

#include "vb/conversions.h"

namespace createprojfrombl {
namespace {

// Raised by entriesOf when an element lacks the container it must have.
constexpr int32_t kObjectNotSet = 91;
const QString kFileName = QStringLiteral("Permissions.XML");

using modWizard::FormatSQLValue;

QString number(int32_t value) {
    return FormatSQLValue(com::Variant(value));
}

// A rights attribute as a whole number; an absent or unconvertible one raises its error.
QString rightsOf(xml::Node& entry, const char* name) {
    return number(vb::cLng(com::Variant(xmlvalues::requiredAttribute(entry, QString::fromLatin1(name)))));
}

// A requirement-type right: an empty one is NULL.
QString typeRightsOf(xml::Node& entry, const char* name) {
    // An attribute that is absent still raises its error; only one that is present and empty
    // becomes NULL. So "" gives NULL, while "2" goes through cLng and is written as a number.
    const QString text = xmlvalues::requiredAttribute(entry, QString::fromLatin1(name));
    return text.isEmpty() ? QStringLiteral(" NULL") : number(vb::cLng(com::Variant(text)));
}

// The entries of the element's container child: its descendants of that name.
com::Ptr<xml::NodeList> entriesOf(xml::Node& element, const QString& container, const QString& entry, const QString& source) {
    // A missing container is an error, but an empty one is not: it gives a list of length 0 and
    // the caller's loop does nothing. The error carries the caller's name as its source, and the
    // caller's own catch shows it and ends the step.
    const com::Ptr<xml::Node> list = element.selectSingleNode(container);
    if (!list)
        throw com::Error(kObjectNotSet, source, kFileName + QStringLiteral(": ") + element.name() + QStringLiteral(" has no ") + container);
    return list->getElementsByTagName(entry);
}

// The values are joined into the statement as they stand, so they must already be finished SQL
// literals, in the order of the column list. The values "7", "12", "3" and "1" end the statement
// with VALUES (7,12,3,1).
void insert(repository::DataServices& data, const char* table, const char* columns, const QStringList& values) {
    importdata::execute(data, QStringLiteral("INSERT INTO ") + modWizard::Table(QString::fromLatin1(table)) + QStringLiteral(" (") +
                                  QString::fromLatin1(columns) + QStringLiteral(") VALUES (") + values.join(u',') + u')');
}

}  // namespace

bool InsGroupSecInfo::CopyXMLGroupSecInfo(repository::DataServices& data, com::Dispatchable& project) {
    try {
        const com::Ptr<xml::Node> root = baselinefiles::rootElement(m_context, kFileName, QStringLiteral("Project"));
        if (!root)
            return false;
        // Read once here, before any rights method runs; until then m_projectId is 0, and the
        // statements would be written for project 0.
        m_projectId = projectcalls::getLong(project, "Key");
        const com::Ptr<xml::NodeList> groups = root->getElementsByTagName(QStringLiteral("Group"));
        for (int32_t i = 0; i < groups->length(); ++i) {
            xml::Node& group = *groups->item(i);
            // The file knows the group by its old ID, so the lookup must give the ID the group has
            // in this project. An answer of -1 ends the step, since rights without a group could
            // not be stored.
            const int32_t groupId = modWizard::GetNewGroupID(m_context, data, xmlvalues::requiredAttribute(group, QStringLiteral("ID")));
            if (groupId == -1)
                return false;
            const int32_t rights = vb::cLng(com::Variant(xmlvalues::requiredAttribute(group, QStringLiteral("AccessRights"))));
            // The order is project rights, document types, requirement types. The first False
            // skips what is left of this group and all later groups; nothing here takes back rows
            // already written.
            if (!CopyGroupAccessRights(groupId, data, rights) || !CopyGroupDocTypeRights(group, groupId, data) ||
                !CopyGroupReqTypeRights(group, groupId, data))
                return false;
        }
        return true;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("CopyXMLGroupSecInfo"), error);
        return false;
    }
}

// Has no catch of its own: a database error travels to CopyXMLGroupSecInfo, which shows it. This
// is an UPDATE, so it changes the row that ties the group to the project and adds none; that row
// has to be there beforehand.
bool InsGroupSecInfo::CopyGroupAccessRights(int32_t groupId, repository::DataServices& data, int32_t rights) {
    importdata::execute(data, QStringLiteral("UPDATE ") + modWizard::Table(QStringLiteral("vlProjectUsers")) +
                                  QStringLiteral(" SET AccessRights = ") + number(rights) + QStringLiteral(" WHERE ProjectID = ") +
                                  number(m_projectId) + QStringLiteral(" AND UserGroupID = ") + number(groupId));
    return true;
}

bool InsGroupSecInfo::CopyGroupDocTypeRights(xml::Node& group, int32_t groupId, repository::DataServices& data) {
    const QString source = QStringLiteral("CopyGroupDocTypeRights");
    try {
        const com::Ptr<xml::NodeList> rights =
            entriesOf(group, QStringLiteral("DocumentTypeRights"), QStringLiteral("DocumentTypeRight"), source);
        for (int32_t i = 0; i < rights->length(); ++i) {
            xml::Node& r = *rights->item(i);
            // Converted before the ID is looked up, so a bad rights text raises its error before
            // anything is written for this entry.
            const QString access = rightsOf(r, "AccessRights");
            const int32_t id = modWizard::GetNewDocTypeID(m_context, data, xmlvalues::requiredAttribute(r, QStringLiteral("ID")));
            if (id < 0)
                return false;
            insert(data, "vlDocumentTypeUsers", "PROJECTID,DOCUMENTTYPEID,USERGROUPID,ACCESSRIGHTS",
                   {number(m_projectId), number(id), number(groupId), access});
        }
        return true;
    } catch (const com::Error& error) {
        m_context.showError(source, error);
        return false;
    }
}

bool InsGroupSecInfo::CopyGroupReqTypeRights(xml::Node& group, int32_t groupId, repository::DataServices& data) {
    const QString source = QStringLiteral("CopyGroupReqTypeRights");
    try {
        const com::Ptr<xml::NodeList> rights =
            entriesOf(group, QStringLiteral("RequirementTypeRights"), QStringLiteral("RequirementTypeRight"), source);
        for (int32_t i = 0; i < rights->length(); ++i) {
            xml::Node& r = *rights->item(i);
            // The order must follow the last four columns of the INSERT below: access, text,
            // traceability, name. The list is appended to project, type and group there, and a
            // swap would store one right under another's column without any error.
            const QStringList values = {typeRightsOf(r, "AccessRights"), typeRightsOf(r, "RequirementTextAccessRights"),
                                        typeRightsOf(r, "RequirementTraceabilityAccessRights"),
                                        typeRightsOf(r, "RequirementNameAccessRights")};
            const int32_t id = modWizard::GetNewReqTypeID(m_context, data, xmlvalues::requiredAttribute(r, QStringLiteral("ID")));
            if (id < 0)
                return false;
            // The row of the requirement type is written first, then the attribute rights inside
            // the same element are walked.
            insert(data, "vlRequirementTypeUsers",
                   "PROJECTID,REQUIREMENTTYPEID,USERGROUPID,ACCESSRIGHTS,REQTEXTACCESSRIGHTS,TRACEABILITYACCESSRIGHTS,REQNAMEACCESSRIGHTS",
                   QStringList({number(m_projectId), number(id), number(groupId)}) + values);
            if (!CopyGroupRTAttrRights(r, groupId, data))
                return false;
        }
        return true;
    } catch (const com::Error& error) {
        m_context.showError(source, error);
        return false;
    }
}

bool InsGroupSecInfo::CopyGroupRTAttrRights(xml::Node& typeRight, int32_t groupId, repository::DataServices& data) {
    const QString source = QStringLiteral("CopyGroupRTAttrRights");
    try {
        // Searched from the one requirement-type entry, not from the whole group, so the
        // attributes found are those listed under that type. The container is required here too: a
        // type entry without AttributeRights fails the step, one with an empty AttributeRights
        // passes.
        const com::Ptr<xml::NodeList> rights =
            entriesOf(typeRight, QStringLiteral("AttributeRights"), QStringLiteral("AttributeRight"), source);
        for (int32_t i = 0; i < rights->length(); ++i) {
            xml::Node& r = *rights->item(i);
            const QString access = rightsOf(r, "AccessRights");
            const int32_t id = modWizard::GetNewAttrID(m_context, data, xmlvalues::requiredAttribute(r, QStringLiteral("ID")));
            if (id == -1)
                return false;
            // Here the group comes before the field, unlike the type tables, where the group is
            // third; the values follow this table's own column list.
            insert(data, "vlUserDefinedFieldUsers", "PROJECTID,USERGROUPID,FIELDID,ACCESSRIGHTS",
                   {number(m_projectId), number(groupId), number(id), access});
            if (!CopyGroupAttrLVRights(r, groupId, data))
                return false;
        }
        return true;
    } catch (const com::Error& error) {
        m_context.showError(source, error);
        return false;
    }
}

// The innermost level, called once for each attribute entry whose row has been written. A list
// item that the lookup answers with -1 returns False, which passes up through the attribute and
// requirement-type loops and ends the whole import of rights.
bool InsGroupSecInfo::CopyGroupAttrLVRights(xml::Node& attributeRight, int32_t groupId, repository::DataServices& data) {
    const QString source = QStringLiteral("CopyGroupAttrLVRights");
    try {
        const com::Ptr<xml::NodeList> rights =
            entriesOf(attributeRight, QStringLiteral("ListItemRights"), QStringLiteral("ListItemRight"), source);
        for (int32_t i = 0; i < rights->length(); ++i) {
            xml::Node& r = *rights->item(i);
            const QString access = rightsOf(r, "AccessRights");
            const int32_t id = modWizard::GetNewLVID(m_context, data, xmlvalues::requiredAttribute(r, QStringLiteral("ID")));
            if (id == -1)
                return false;
            insert(data, "vlUserDefinedListItemUsers", "PROJECTID,USERGROUPID,LISTITEMID,ACCESSRIGHTS",
                   {number(m_projectId), number(groupId), number(id), access});
        }
        return true;
    } catch (const com::Error& error) {
        m_context.showError(source, error);
        return false;
    }
}

}  // namespace createprojfrombl
