/*
 * Recreates the baseline's project structure in the database: attributes with their list items,
 * requirement types, the links between the two, and document types. Rows get new keys and new
 * GUIDs, and the old-to-new GUID mapping kept in the shared context lets later steps find what
 * earlier ones inserted. The order therefore matters: attributes come first, then requirement
 * types, then the links and the document types. The attribute step also starts a GUID document
 * that the requirement type step completes and saves beside the project. The import steps return
 * false on failure, and a com::Error is caught and shown within the step.
 */
#include "insprojstruinfo.h"

#include "baselinefiles.h"
#include "importdata.h"
#include "modwizard.h"
#include "projectcalls.h"
#include "xmlvalues.h"

#include "tools/shared/modattrviews.h"
#include "xml/nodelist.h"

#include "vb/conversions.h"

#include <QFileInfo>
#include <QSaveFile>

namespace createprojfrombl {
namespace {

constexpr int32_t kNoElement = 11011;
constexpr int32_t kImportingDocType = 20073;
constexpr int32_t kImportingAttribute = 20074;
constexpr int32_t kImportingListItem = 20075;
constexpr int32_t kImportingReqType = 20076;
constexpr int32_t kLinkingReqTypes = 20077;
constexpr int32_t kObjectNotSet = 91;
const QString kFileName = QStringLiteral("ProjectStructure.XML");
const QString kGuidFile = QStringLiteral("ResRTGUIDs.xml");
// Searched for inside an attribute's FieldProperties text, ignoring case, to recognise connector
// attributes.
const QString kConnectorType = QStringLiteral("PlexorConnector.Connector");

using modWizard::FormatSQLValue;

// The typed readers below all fetch their text here, so they share its demand that the attribute
// be present.
QString text(xml::Node& e, const char* name) {
    return xmlvalues::requiredAttribute(e, QString::fromLatin1(name));
}
int32_t wholeNumber(xml::Node& e, const char* name) {
    return xmlvalues::wholeNumber(com::Variant(text(e, name)), kFileName, e, QString::fromLatin1(name));
}
bool boolean(xml::Node& e, const char* name) {
    return xmlvalues::boolean(com::Variant(text(e, name)), kFileName, e, QString::fromLatin1(name));
}
// From here on the helpers return SQL text ready for a VALUES list, unlike the readers above,
// which return plain values. Passing their result through FormatSQLValue again would format it
// twice.
QString whole(xml::Node& e, const char* name) {
    return FormatSQLValue(com::Variant(wholeNumber(e, name)));
}
QString flag(xml::Node& e, const char* name) {
    return FormatSQLValue(com::Variant(boolean(e, name)));
}
QString quoted(xml::Node& e, const char* name) {
    return FormatSQLValue(com::Variant(text(e, name)));
}

// "INSERT INTO <table>(<columns>) VALUES (<values>)".
void insert(repository::DataServices& data, const QString& table, const QStringList& columns, const QStringList& values) {
    // Columns and values are paired by position only, and values are inserted as they come, so
    // callers must pass lists of equal length and order with each value already formatted. Columns
    // A,B with values 1,2 give "(A,B) VALUES (1,2)".
    importdata::execute(data, QStringLiteral("INSERT INTO ") + modWizard::Table(table) + u'(' + columns.join(u',') +
                                  QStringLiteral(") VALUES (") + values.join(u',') + u')');
}

// The direct child element of that name.
com::Ptr<xml::Node> child(xml::Node& parent, const QString& name) {
    // Looks one level down only and takes the first match, with the name compared
    // case-sensitively. This matters for "Attributes", which occurs both directly under PROJECT
    // and inside a RequirementType.
    for (const com::Ptr<xml::Node>& c : parent.children())
        if (c->nodeType() == xml::NodeType::Element && c->name() == name)
            return c;
    return {};
}

// Turns a missing element into a com::Error, so callers can use the result without a null check
// and their catch block reports the problem.
com::Ptr<xml::Node> requiredChild(xml::Node& parent, const QString& name) {
    com::Ptr<xml::Node> found = child(parent, name);
    if (!found)
        throw com::Error(kObjectNotSet, QStringLiteral("VlCreateProjFromBL"),
                         QStringLiteral("The element %1 has no element %2.").arg(parent.name(), name));
    return found;
}

// The id of the row whose VLGUID is `newGuid`, or -1.
int32_t idByGuid(repository::DataServices& data, const QString& table, const QString& newGuid) {
    const com::Ptr<repository::DataRecordset> rows = importdata::openRecordset(
        data, QStringLiteral("SELECT ID FROM ") + modWizard::Table(table) + QStringLiteral(" WHERE VLGUID = ") +
                  FormatSQLValue(com::Variant(newGuid)),
        importdata::kLookup);
    // No row is an ordinary result here, not an error; callers test for a negative id and choose
    // their own message.
    if (rows->eof())
        return -1;
    rows->moveFirst();
    return vb::cLng(importdata::field(*rows, QStringLiteral("ID")));
}

}  // namespace

// Loads the file anew on every call, so the steps share no parsed tree. A null result means the
// message has already been shown, which is why callers just return false.
com::Ptr<xml::Node> InsProjStruInfo::opening() {
    const com::Ptr<xml::Document> file = baselinefiles::load(m_context.settings.baselineFolder, kFileName);
    const com::Ptr<xml::Node> root = file->selectSingleNode(QStringLiteral("//PROJECT"));
    if (!root)
        m_context.showMessage(kFileName + m_context.resourceText(kNoElement) + QStringLiteral("PROJECT"));
    return root;
}

void InsProjStruInfo::appendGuid(const QString& oldGuid, const QString& newGuid) {
    // The root exists only once CopyXMLAttrInfo has begun, so this guards against steps being run
    // out of order.
    if (!m_guidRoot)
        throw com::Error(kObjectNotSet, QStringLiteral("VlCreateProjFromBL"),
                         QStringLiteral("The attributes were not imported before."));
    const com::Ptr<xml::Node> entry = m_guidDocument->createElement(QStringLiteral("GUID"));
    entry->setAttribute(QStringLiteral("OLDGUID"), com::Variant(oldGuid));
    entry->setAttribute(QStringLiteral("NEWGUID"), com::Variant(newGuid));
    m_guidRoot->appendChild(entry);
}

// Must run before the other steps: it creates the GUID document they add to and maps the attribute
// GUIDs that the linking step looks up. Calling it again starts a new document and drops the
// entries gathered so far.
bool InsProjStruInfo::CopyXMLAttrInfo(repository::DataServices& data, com::Dispatchable& project) {
    try {
        m_guidDocument = com::makeObject<xml::Document>();
        m_guidDocument->appendChild(
            m_guidDocument->createProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\" standalone=\"yes\"")));
        m_guidRoot = m_guidDocument->createElement(QStringLiteral("PROJECT"));
        // The root pairs the baseline's GUID with the new project's, just as the entries below it
        // pair old and new GUIDs of single items.
        m_guidRoot->setAttribute(QStringLiteral("GUID"), com::Variant(m_context.settings.baselineGuid));
        m_guidRoot->setAttribute(QStringLiteral("NEWGUID"), com::Variant(projectcalls::getText(project, "GUID")));
        m_guidDocument->appendChild(m_guidRoot);

        const com::Ptr<xml::Node> root = opening();
        if (!root)
            return false;
        // The search starts at the project's own Attributes element. Started from the root, it
        // would also collect the Attribute elements inside the requirement types, which are
        // references and not definitions.
        const com::Ptr<xml::NodeList> attributes =
            requiredChild(*root, QStringLiteral("Attributes"))->getElementsByTagName(QStringLiteral("Attribute"));
        for (int32_t i = 0; i < attributes->length(); ++i) {
            xml::Node& a = *attributes->item(i);
            // One key serves three purposes: the id of the field row, the parent id of its list
            // items, and the argument for the attribute views.
            const int32_t key = importdata::nextKey(data, QStringLiteral("UserDefinedField"));
            const QString oldGuid = text(a, "ID");
            const QString label = text(a, "Label");
            const QString fieldProperties = text(a, "FieldProperties");
            const int32_t dataType = wholeNumber(a, "DataType");
            // The order must match the column list from RANK to FIELDPROPERTIES; id, GUID and
            // label are put in front at the insert. Reading everything here means that a bad value
            // stops the import before this attribute's row is written.
            const QStringList values = {whole(a, "Rank"), flag(a, "AutoSuspect"), flag(a, "Required"),
                                        FormatSQLValue(com::Variant(dataType)), quoted(a, "DefaultValue"), whole(a, "Flags"),
                                        quoted(a, "Description"), FormatSQLValue(com::Variant(fieldProperties))};
            if (!fieldProperties.isEmpty() && fieldProperties.contains(kConnectorType, Qt::CaseInsensitive)) {
                // The set holds the baseline's GUIDs, not the new ones. A second connector
                // attribute with the same GUID is treated as an error instead of being merged
                // silently.
                if (m_context.connectorAttrIds.contains(oldGuid))
                    throw com::Error(457, QStringLiteral("VlCreateProjFromBL"),
                                     QStringLiteral("This key is already associated with an element of this collection"));
                m_context.connectorAttrIds.insert(oldGuid);
            }
            m_context.addTextResultsLine(m_context.resourceText(kImportingAttribute, {label}));
            // Besides giving the GUID for the new row, this records the pair in the context, where
            // ConnectXMLReqTypeAttrs later looks it up.
            const QString newGuid = modWizard::MapNewGUID(m_context, oldGuid);
            insert(data, QStringLiteral("vlUserDefinedFields"),
                   {QStringLiteral("ID"), QStringLiteral("VLGUID"), QStringLiteral("LABEL"), QStringLiteral("RANK"),
                    QStringLiteral("AUTOSUSPECT"), QStringLiteral("REQUIRED"), QStringLiteral("DATATYPE"),
                    QStringLiteral("DEFAULTVALUE"), QStringLiteral("FLAGS"), QStringLiteral("DESCRIPTION"),
                    QStringLiteral("FIELDPROPERTIES")},
                   QStringList({FormatSQLValue(com::Variant(key)), FormatSQLValue(com::Variant(newGuid)),
                                FormatSQLValue(com::Variant(label))}) + values);
            // Stays 0 when the attribute has no list or no item marked as default; the
            // DefaultValue copied from the baseline is then left as it is.
            int32_t defaultItem = 0;
            if (!CopyXMLListItemInfo(a, key, data, defaultItem))
                return false;
            // The default item's key is known only after the items are inserted, hence a second
            // statement. If the default item received key 57, DEFAULTVALUE becomes '57', replacing
            // the baseline's value.
            if (defaultItem > 0)
                importdata::execute(data, QStringLiteral("UPDATE ") + modWizard::Table(QStringLiteral("vlUserDefinedFields")) +
                                              QStringLiteral(" SET DEFAULTVALUE = '") + QString::number(defaultItem) +
                                              QStringLiteral("' WHERE VLGUID  = ") + FormatSQLValue(com::Variant(newGuid)));
            tools::modAttrViews::CreateAttrViews(key, dataType, data);
            appendGuid(oldGuid, newGuid);
        }
        return true;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("CopyXMLAttrInfo"), error);
        return false;
    }
}

// Inserts the list items of one attribute and hands back the key of the default one, or 0. An
// attribute without a ListItems element is normal and counts as success.
bool InsProjStruInfo::CopyXMLListItemInfo(xml::Node& attribute, int32_t attributeKey, repository::DataServices& data,
                                          int32_t& defaultItemKey) {
    defaultItemKey = 0;
    try {
        const com::Ptr<xml::Node> list = child(attribute, QStringLiteral("ListItems"));
        if (!list)
            return true;
        const com::Ptr<xml::NodeList> items = list->getElementsByTagName(QStringLiteral("ListItem"));
        for (int32_t i = 0; i < items->length(); ++i) {
            xml::Node& item = *items->item(i);
            // List items draw their keys from a sequence name of their own, separate from the one
            // used for attributes.
            const int32_t key = importdata::nextKey(data, QStringLiteral("UserDefinedListItem"));
            const QString itemText = text(item, "ItemText");
            const QString rank = whole(item, "ItemRank");
            const bool isDefault = boolean(item, "Default");
            const QString oldGuid = text(item, "ID");
            m_context.addTextResultsLine(m_context.resourceText(kImportingListItem, {itemText}));
            // There is no check for a single default: if several items are marked, the last one in
            // file order wins.
            if (isDefault)
                defaultItemKey = key;
            const QString newGuid = modWizard::MapNewGUID(m_context, oldGuid);
            // FIELDID ties the item to its attribute, whose row the caller has already inserted.
            insert(data, QStringLiteral("vlUserDefinedListItems"),
                   {QStringLiteral("ITEMID"), QStringLiteral("FIELDID"), QStringLiteral("ITEMRANK"), QStringLiteral("ITEMTEXT"),
                    QStringLiteral("VLGUID")},
                   {FormatSQLValue(com::Variant(key)), FormatSQLValue(com::Variant(attributeKey)), rank,
                    FormatSQLValue(com::Variant(itemText)), FormatSQLValue(com::Variant(newGuid))});
            // List item entries go into the same flat list as attributes and requirement types; an
            // entry carries only the two GUIDs and no kind.
            appendGuid(oldGuid, newGuid);
        }
        return true;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("CopyXMLAttrInfo"), error);
        return false;
    }
}

// Called once all requirement types are in the document, so the saved file covers attributes, list
// items and requirement types.
void InsProjStruInfo::saveGuidDocument(com::Dispatchable& project) {
    if (!m_guidDocument)
        throw com::Error(kObjectNotSet, QStringLiteral("VlCreateProjFromBL"),
                         QStringLiteral("The attributes were not imported before."));
    // The target is the folder that holds the project's own file, not the baseline folder.
    const QString folder = QFileInfo(projectcalls::getText(project, "VLSFilepath")).absolutePath();
    // Written whole or not at all: an older file stays until the new one is complete.
    QSaveFile file(folder + u'/' + kGuidFile);
    // The conditions run in order and stop at the first failure, so commit() is reached only after
    // a successful write. Without a commit, QSaveFile discards its temporary file and leaves the
    // existing one in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(m_guidDocument->savedBytes()) < 0 || !file.commit())
        throw com::Error(75, QStringLiteral("VlCreateProjFromBL"),
                         QStringLiteral("%1 cannot be written: %2").arg(file.fileName(), file.errorString()));
}

// Inserts the requirement types, ties them to the project and then saves the GUID document. It
// needs the document begun by CopyXMLAttrInfo.
bool InsProjStruInfo::CopyXMLReqTypeInfo(repository::DataServices& data, com::Dispatchable& project) {
    try {
        const com::Ptr<xml::Node> root = opening();
        if (!root)
            return false;
        // Checked before the loop because appendGuid would notice the missing document only after
        // the first type had already been inserted.
        if (!m_guidRoot)
            throw com::Error(kObjectNotSet, QStringLiteral("VlCreateProjFromBL"),
                             QStringLiteral("The attributes were not imported before."));
        const int32_t projectKey = projectcalls::getLong(project, "Key");
        const com::Ptr<xml::Node> types = requiredChild(*root, QStringLiteral("RequirementTypes"));
        // Walks direct children and skips everything else, such as text between the elements and
        // elements of other names.
        for (const com::Ptr<xml::Node>& t : types->children()) {
            if (t->nodeType() != xml::NodeType::Element || t->name() != QLatin1String("RequirementType"))
                continue;
            const int32_t key = importdata::nextKey(data, QStringLiteral("RequirementType"));
            const QString name = text(*t, "Name");
            // As with the attributes, the order must match the columns, here from DESCRIPTION to
            // ALLOWEXTERNALREFERENCES, with id, GUID and name put in front at the insert.
            const QStringList values = {quoted(*t, "Description"), quoted(*t, "RequirementPrefix"),
                                        whole(*t, "RequirementStyle"), whole(*t, "RequirementColor"),
                                        quoted(*t, "RequirementMustContain"), whole(*t, "InitialReqNumber"),
                                        whole(*t, "LastReqNumber"), flag(*t, "AllowExternalReferences")};
            const QString oldGuid = text(*t, "ID");
            m_context.addTextResultsLine(m_context.resourceText(kImportingReqType, {name}));
            const QString newGuid = modWizard::MapNewGUID(m_context, oldGuid);
            insert(data, QStringLiteral("vlRequirementTypes"),
                   {QStringLiteral("ID"), QStringLiteral("VLGUID"), QStringLiteral("NAME"), QStringLiteral("DESCRIPTION"),
                    QStringLiteral("REQUIREMENTPREFIX"), QStringLiteral("REQUIREMENTSTYLE"), QStringLiteral("REQUIREMENTCOLOR"),
                    QStringLiteral("REQUIREMENTMUSTCONTAIN"), QStringLiteral("INITIALREQNUMBER"), QStringLiteral("LASTREQNUMBER"),
                    QStringLiteral("ALLOWEXTERNALREFERENCES")},
                   QStringList({FormatSQLValue(com::Variant(key)), FormatSQLValue(com::Variant(newGuid)),
                                FormatSQLValue(com::Variant(name))}) + values);
            // The type row itself carries no project id; this second row is what assigns the type
            // to the new project.
            insert(data, QStringLiteral("vlProjectRequirementTypes"), {QStringLiteral("PROJECTID"), QStringLiteral("REQUIREMENTTYPEID")},
                   {FormatSQLValue(com::Variant(projectKey)), FormatSQLValue(com::Variant(key))});
            appendGuid(oldGuid, newGuid);
        }
        // Placed after the loop so that a failure in any type leaves no partly filled GUID file
        // behind.
        saveGuidDocument(project);
        return true;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("CopyXMLReqTypeInfo"), error);
        return false;
    }
}

// Links requirement types to their attributes. Both sides are found through the GUID mapping, so
// the attributes and the requirement types must have been imported before.
bool InsProjStruInfo::ConnectXMLReqTypeAttrs(repository::DataServices& data, com::Dispatchable&) {
    try {
        const com::Ptr<xml::Node> root = opening();
        if (!root)
            return false;
        m_context.addTextResultsLine(m_context.resourceText(kLinkingReqTypes));
        const com::Ptr<xml::Node> types = requiredChild(*root, QStringLiteral("RequirementTypes"));
        for (const com::Ptr<xml::Node>& t : types->children()) {
            if (t->nodeType() != xml::NodeType::Element || t->name() != QLatin1String("RequirementType"))
                continue;
            // The XML gives the baseline's GUID, which is translated to the id of the new row; a
            // negative result ends the step.
            const int32_t typeKey = modWizard::GetNewReqTypeID(m_context, data, text(*t, "ID"));
            if (typeKey < 0)
                return false;
            // The Attributes element is required even for a type that uses none; an empty one
            // simply adds no links.
            const com::Ptr<xml::NodeList> attributes =
                requiredChild(*t, QStringLiteral("Attributes"))->getElementsByTagName(QStringLiteral("Attribute"));
            for (int32_t i = 0; i < attributes->length(); ++i) {
                // Inside a requirement type an Attribute element is only a reference, so nothing
                // but its ID is read.
                const QString oldGuid = text(*attributes->item(i), "ID");
                if (!modWizard::IsGUIDMapped(m_context, oldGuid)) {
                    m_context.showMessage(QStringLiteral("ReqType Attribute not translated."));
                    return false;
                }
                // Two steps lead from the file to the key: the old GUID gives the new one through
                // the context, and the new one gives the row id from the table. Searching the
                // table for the old GUID would miss, since rows are stored under the new one.
                const int32_t attributeKey = idByGuid(data, QStringLiteral("vlUserDefinedFields"), modWizard::GetMappedGUID(m_context, oldGuid));
                if (attributeKey < 0) {
                    m_context.showMessage(QStringLiteral("Cannot read inserted attr from database."));
                    return false;
                }
                insert(data, QStringLiteral("vlRequirementTypeFields"),
                       {QStringLiteral("REQUIREMENTTYPEID"), QStringLiteral("USERDEFINEDFIELDID")},
                       {FormatSQLValue(com::Variant(typeKey)), FormatSQLValue(com::Variant(attributeKey))});
            }
        }
        return true;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("ConnectXMLReqTypeAttrs"), error);
        return false;
    }
}

// Inserts the document types and ties them to the project. It should follow CopyXMLReqTypeInfo,
// because a default requirement type that is not yet mapped is taken as none.
bool InsProjStruInfo::CopyXMLDocTypeInfo(repository::DataServices& data, com::Dispatchable& project) {
    try {
        const com::Ptr<xml::Node> root = opening();
        if (!root)
            return false;
        const int32_t projectKey = projectcalls::getLong(project, "Key");
        // Collects DocumentType elements at any depth below the root, whereas requirement types
        // are taken only from their direct parent.
        const com::Ptr<xml::NodeList> docTypes = root->getElementsByTagName(QStringLiteral("DocumentType"));
        for (int32_t i = 0; i < docTypes->length(); ++i) {
            xml::Node& d = *docTypes->item(i);
            const int32_t key = importdata::nextKey(data, QStringLiteral("DocumentType"));
            const QString name = text(d, "Name");
            const QStringList texts = {quoted(d, "Description"), quoted(d, "FileExtension")};
            text(d, "DefaultRequirementName");  // required, not used
            const QString defaultTypeGuid = text(d, "DefaultRequirementTypeGUID");
            const QStringList templates = {quoted(d, "TemplateName"), quoted(d, "TemplateDescription"),
                                           quoted(d, "TemplateFileName"), quoted(d, "TemplateHelpFile")};
            const QString oldGuid = text(d, "ID");
            m_context.addTextResultsLine(m_context.resourceText(kImportingDocType, {name}));
            // The pair is kept in the context only. Since appendGuid is not called here, document
            // types have no entry in the GUID document.
            const QString newGuid = modWizard::MapNewGUID(m_context, oldGuid);
            // Each document type starts without a default requirement type.
            int32_t defaultType = 0;
            // An unmapped GUID is accepted and leaves 0 in the column. A mapped GUID without a row
            // is different: the type should be there, so the import stops instead of storing -1 as
            // the default.
            if (modWizard::IsGUIDMapped(m_context, defaultTypeGuid)) {
                defaultType = idByGuid(data, QStringLiteral("vlRequirementTypes"), modWizard::GetMappedGUID(m_context, defaultTypeGuid));
                if (defaultType < 0) {
                    m_context.showMessage(QStringLiteral("Cannot read inserted Requirement Type from database."));
                    return false;
                }
            }
            // The values are joined in column order: id, GUID and name, then description and
            // extension, then the default type, then the four template fields. A new column must
            // be added at the matching place in both lists.
            insert(data, QStringLiteral("vlDocumentTypes"),
                   {QStringLiteral("ID"), QStringLiteral("VLGUID"), QStringLiteral("NAME"), QStringLiteral("DESCRIPTION"),
                    QStringLiteral("FILEEXTENSION"), QStringLiteral("DEFAULTREQUIREMENTTYPE"), QStringLiteral("TEMPLATENAME"),
                    QStringLiteral("TEMPLATEDESCRIPTION"), QStringLiteral("TEMPLATEFILENAME"), QStringLiteral("TEMPLATEHELPFILE")},
                   QStringList({FormatSQLValue(com::Variant(key)), FormatSQLValue(com::Variant(newGuid)),
                                FormatSQLValue(com::Variant(name))}) +
                       texts + QStringList({FormatSQLValue(com::Variant(defaultType))}) + templates);
            // Assigns the document type to the project, in the same way as
            // vlProjectRequirementTypes does for requirement types.
            insert(data, QStringLiteral("vlProjectDocumentTypes"), {QStringLiteral("PROJECTID"), QStringLiteral("DOCUMENTTYPEID")},
                   {FormatSQLValue(com::Variant(projectKey)), FormatSQLValue(com::Variant(key))});
        }
        return true;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("CopyXMLDocTypeInfo"), error);
        return false;
    }
}

}  // namespace createprojfrombl
