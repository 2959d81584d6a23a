/*
 * Writes the requirements of one exported package into the new project's database. Control runs
 * from the package's list to one requirement at a time: its values are read from XML, its old
 * GUIDs are turned into new ids, and its row, link rows, overflow text, resources, attribute
 * values, history and parent link are written in that order. With m_batches set, the requirement
 * row and its two link rows are held and keys come from the batch; without it, everything goes to
 * the database directly. Methods answer false to stop the import, and a com::Error is shown where
 * it is caught. m_lookups is shared by the id lookups, with a prefix for each kind of GUID.
 */
#include "insreqinfo.h"

#include "baselinefiles.h"
#include "importdata.h"
#include "modwizard.h"
#include "projectcalls.h"
#include "xmlvalues.h"

#include "xml/nodelist.h"

#include "vb/conversions.h"

#include <QDir>

namespace createprojfrombl {
namespace {

constexpr int32_t kImportingRequirement = 20078;
constexpr int32_t kParentNotFound = 20103;
// The number carried by the errors that copyResource throws when a GUID, element or child it needs
// is not there.
constexpr int32_t kObjectNotSet = 91;
constexpr int kDisplayLength = 50;
// The DATATYPE for which CopyReqFVInfo fills NUMERICVALUE from the text; other types store 0
// there.
constexpr int32_t kRealNumberType = 3;
constexpr int32_t kAccessKind = 1;
constexpr int32_t kSqlServerKind = 5;
// The largest signed 16-bit value. CopyXMLReq sets a higher document position to 0 for two of the
// database kinds.
constexpr int32_t kSmallPositionLimit = 32767;
constexpr int32_t kHierarchyType = 1;
constexpr int32_t kLookupByTag = 2;
const QString kLineBreak = QStringLiteral("\r\n");
// Stored as the value of an attribute listed in connectorAttrIds, in place of the text in the XML.
const QString kConnectorValue = QStringLiteral("....");
const QString kResourcesFolder = QStringLiteral("Resources");
// The owner comes first and the requirement second here and in the package columns; the value
// vectors in CopyXMLReq follow the same order.
const QStringList kProjectLinkColumns = {QStringLiteral("PROJECTID"), QStringLiteral("REQUIREMENTID")};
const QStringList kPackageLinkColumns = {QStringLiteral("PACKAGEID"), QStringLiteral("REQUIREMENTID")};

using modWizard::FormatSQLValue;

// "INSERT INTO <table> (" CR LF, the columns and the values each but the last followed by ", " CR LF.
QString insertSql(const QString& table, const QStringList& columns, const QStringList& values) {
    // Values are pasted in as they stand, so a caller passes either "?" markers or text already
    // formatted by FormatSQLValue. Columns A, B with values 1, 2 end in "VALUES (1, 2)", with a
    // line break after the comma.
    const QString separator = QStringLiteral(", ") + kLineBreak;
    return QStringLiteral("INSERT INTO ") + modWizard::Table(table) + QStringLiteral(" (") + kLineBreak +
           columns.join(separator) + kLineBreak + QStringLiteral(") VALUES (") + values.join(separator) + u')';
}

// The requirement row's columns, the history's five among them.
const QStringList& requirementColumns() {
    // The order here fixes the order of the values built in CopyXMLReq. The history entry is a
    // single string that holds several comma-separated names, so this list has 17 entries for 21
    // database columns.
    static const QStringList columns = {
        QStringLiteral("ID"), QStringLiteral("REQUIREMENTTYPEID"), QStringLiteral("TAG"), QStringLiteral("LASTCHILDTAG"),
        QStringLiteral("LONGTAGNUMBER"), QStringLiteral("REQUIREMENTPREFIX"), QStringLiteral("REQUIREMENTNAME"),
        QStringLiteral("REQUIREMENTTEXT"), QStringLiteral("OVERFLOWIND"), QStringLiteral("DELETED"),
        QStringLiteral("BOOKMARKNAME"), QStringLiteral("BOOKMARKDOCUMENTID"), QStringLiteral("DOCUMENTPOSITION"),
        QStringLiteral("LASTDOCTEXT"), InsGenHistoryInfo::CreateDefaultHistFieldsSQL().trimmed(), QStringLiteral("FLAGS"),
        QStringLiteral("VLGUID")};
    return columns;
}
// Must equal both the number of names in the history entry and the number of values that
// CreateDefaultHistValues returns; otherwise columns, markers and values no longer pair up.
constexpr qsizetype kHistoryValues = 5;

// The requirement row's insert with a marker a value: one text for every requirement.
const QString& requirementInsert() {
    static const QString sql = [] {
        const QString history = InsGenHistoryInfo::CreateDefaultHistFieldsSQL().trimmed();
        QStringList markers;
        // Sixteen entries give one marker each and the history entry gives five, which makes the
        // 21 markers that the bound values need.
        for (const QString& column : requirementColumns())
            markers << (column == history ? QStringList(kHistoryValues, QStringLiteral("?")).join(QStringLiteral(", ")) : QStringLiteral("?"));
        return insertSql(QStringLiteral("vlRequirements"), requirementColumns(), markers);
    }();
    return sql;
}

// The requirement row's columns one a value, as a multi-row insert takes them.
const QStringList& requirementColumnNames() {
    static const QStringList names = [] {
        QStringList out;
        // Splitting at commas leaves the plain names whole and breaks the history entry into its
        // own names, so that each name stands beside one value.
        for (const QString& column : requirementColumns())
            for (const QString& name : column.split(u','))
                out << name.trimmed();
        return out;
    }();
    return names;
}

// A link row's insert (owner, requirement) with markers.
QString linkInsert(const QString& table, const QStringList& columns) {
    // There are exactly two markers, so the column list passed in must have two names.
    return QStringLiteral("INSERT INTO ") + modWizard::Table(table) + u'(' + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (?, ?)");
}

int32_t wholeOf(xml::Node& e, const char* name) {
    // Text that does not give a whole number counts as 0, so a caller cannot tell a missing child
    // from a real 0.
    return xmlvalues::wholeNumberOf(xmlvalues::childTextOr(e, QString::fromLatin1(name))).value_or(0);
}

QString textOf(xml::Node& e, const char* name) {
    return xmlvalues::childTextOr(e, QString::fromLatin1(name));
}

// The results line's text: the name and the start of the text, at most 50 characters, with
// "..." when it reaches 50.
QString displayText(const QString& name, const QString& text) {
    // A name of 9 characters with a text of 60 gives 9 + 1 + 50 = 60 characters, cut to 50 and
    // shown as 53 with the dots. A blank name drops the colon as well.
    QString shown = name.trimmed().isEmpty() ? text : name + u':' + text.left(kDisplayLength);
    shown.truncate(kDisplayLength);
    if (shown.size() == kDisplayLength)
        shown += QStringLiteral("...");
    return shown;
}

}  // namespace

// A package without a "Requirements" element is a success with nothing to do. The first
// requirement that fails ends the loop, and rows written before it are not undone here.
bool InsReqInfo::CopyXMLPkgReqInfo(xml::Node& package, int32_t packageId, repository::DataServices& data,
                                   com::Dispatchable& project) {
    try {
        const com::Ptr<xml::Node> requirements = package.selectSingleNode(QStringLiteral("Requirements"));
        if (!requirements)
            return true;
        // The list is walked in document order, which matters for the hierarchy: a parent is
        // looked up while its child is being copied, so its "Req" has to come before the child's.
        const com::Ptr<xml::NodeList> list = requirements->getElementsByTagName(QStringLiteral("Req"));
        for (int32_t i = 0; i < list->length(); ++i)
            if (!CopyXMLReq(*list->item(i), packageId, data, project))
                return false;
        return true;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("CopyXMLPkgReqInfo"), error);
        return false;
    }
}

// Copies one requirement with all that hangs on it. The new id is drawn early because the link
// rows, overflow text, resources, attribute values, history and hierarchy row all refer to it.
bool InsReqInfo::CopyXMLReq(xml::Node& req, int32_t packageId, repository::DataServices& data, com::Dispatchable& project) {
    try {
        const int32_t projectKey = projectcalls::getLong(project, "Key");
        const int32_t textLimit = projectcalls::getLong(project, "OverflowRequirementTextSize");
        const int32_t id = nextKey(data, QStringLiteral("Requirement"));
        // Every value starts from its default for each requirement.
        const QString oldGuid = textOf(req, "GUID");
        const int32_t tag = wholeOf(req, "Tag");
        const int32_t lastChildTag = wholeOf(req, "LCTag");
        const QString longTag = textOf(req, "LTNum");
        const QString prefix = textOf(req, "RPre");
        QString text = textOf(req, "RText");
        // XML parsers hand over line ends as a bare LF, so CR LF is put back. It happens before
        // the split, so the added characters count towards the size limit: "a", LF, "b" counts as
        // 4 characters, not 3.
        text.replace(u'\n', kLineBreak);
        const QString name = textOf(req, "RName");
        const int16_t flags = int16_t(wholeOf(req, "Flags"));
        const QString typeGuid = textOf(req, "RTID");
        m_context.addTextResultsLine(m_context.resourceText(kImportingRequirement, {displayText(name, text), QString()}));
        const QString newGuid = modWizard::MapNewReqGUID(m_context, oldGuid);
        // The "type:" prefix keeps these entries apart from the other kinds in m_lookups. An id of
        // -1 means that the type has no counterpart in the new project, and the import stops.
        const int32_t typeId =
            m_lookups.id(QStringLiteral("type:") + typeGuid, [&] { return modWizard::GetNewReqTypeID(m_context, data, typeGuid); });
        if (typeId == -1)
            return false;
        DocumentPosition where;
        if (!GetReqDocInfo(req, data, where))
            return false;
        QString wholeText;
        bool cut = false;
        // The row takes the text as this call leaves it. The whole text is kept aside in wholeText
        // and is saved further down only when cut is set.
        if (!m_overflow.SplitOverflowText(textLimit, text, wholeText, cut))
            return false;
        const int32_t kind = data.databaseKind();
        // A position past the limit is dropped rather than clamped: 40000 becomes 0 while 32767
        // stays. Other database kinds keep the value as read.
        if ((kind == kAccessKind || kind == kSqlServerKind) && where.position > kSmallPositionLimit)
            where.position = 0;
        const std::optional<std::vector<com::Variant>> history = m_history.CreateDefaultHistValues(req, project, data);
        if (!history)
            return false;
        using modWizard::SQLParameter;
        // Values are bound by place, so they must follow requirementColumns() one for one: 14
        // here, then 5 of history, then the flags and the new GUID, 21 in all. The cut flag lands
        // in OVERFLOWIND and the plain false in DELETED.
        std::vector<QVariant> values = {
            SQLParameter(com::Variant(id)), SQLParameter(com::Variant(typeId)), SQLParameter(com::Variant(tag)),
            SQLParameter(com::Variant(lastChildTag)), SQLParameter(com::Variant(longTag)), SQLParameter(com::Variant(prefix)),
            SQLParameter(com::Variant(name)), SQLParameter(com::Variant(text)), SQLParameter(com::Variant(cut), false, modWizard::kBoolean),
            SQLParameter(com::Variant(false), false, modWizard::kBoolean), SQLParameter(com::Variant(where.bookmark)),
            SQLParameter(com::Variant(where.documentId), true), SQLParameter(com::Variant(where.position)),
            SQLParameter(com::Variant(where.lastDocText))};
        for (const com::Variant& value : *history)
            values.push_back(SQLParameter(value));
        values.push_back(SQLParameter(com::Variant(flags)));
        values.push_back(SQLParameter(com::Variant(newGuid)));
        const std::vector<QVariant> projectLinkValues{QVariant(projectKey), QVariant(id)};
        const std::vector<QVariant> packageLinkValues{QVariant(packageId), QVariant(id)};
        if (m_batches) {
            // Held by the batch: the walk reads none of these rows before writeHeld().
            m_batches->insertLater(modWizard::Table(QStringLiteral("vlRequirements")), requirementColumnNames(), values);
            m_batches->insertLater(modWizard::Table(QStringLiteral("vlProjectRequirements")), kProjectLinkColumns, projectLinkValues);
            m_batches->insertLater(modWizard::Table(QStringLiteral("VlPackageElements")), kPackageLinkColumns, packageLinkValues);
        } else {
            // Built on first use and kept, since only the bound values differ from one requirement
            // to the next.
            static const QString projectLink = linkInsert(QStringLiteral("vlProjectRequirements"), kProjectLinkColumns);
            static const QString packageLink = linkInsert(QStringLiteral("VlPackageElements"), kPackageLinkColumns);
            // The requirement row goes in before the two link rows that refer to its id.
            importdata::execute(data, requirementInsert(), values);
            importdata::execute(data, projectLink, projectLinkValues);
            importdata::execute(data, packageLink, packageLinkValues);
        }
        if (cut && !m_overflow.SaveReqOverflowText(id, wholeText, data))
            return false;
        // A requirement without this element skips the search. Problems inside copyResource arrive
        // as thrown errors and are shown by the handler below.
        if (req.selectSingleNode(QStringLiteral("Resources"))) {
            const com::Ptr<xml::NodeList> resources = req.getElementsByTagName(QStringLiteral("Resource"));
            for (int32_t r = 0; r < resources->length(); ++r)
                if (!copyResource(*resources->item(r), id, data))
                    return false;
        }
        // The calls run from left to right and the first failure skips the rest. The list and
        // field values are written at once, even while the requirement row itself is still held by
        // the batch.
        if (!CopyReqLVInfo(req, id, data) || !CopyReqFVInfo(req, id, data, project, m_overflow) ||
            !m_history.CopyXMLDetailHistoryInfo(req, modWizard::Table(QStringLiteral("vlRequirementHistory")), id, data, project))
            return false;
        // The parent's tag is all that stands before the last dot: "PR1.2.3" gives "PR1.2". A
        // prefix without a dot belongs to a top-level requirement, which gets no hierarchy row.
        const qsizetype point = prefix.lastIndexOf(u'.');
        if (point >= 0) {
            const QString parentTag = prefix.left(point);
            // The parent may be among the rows held.
            if (m_batches)
                m_batches->writeHeld();
            // Zero covers both a parent that does not exist and a lookup that failed. Either way
            // the requirement stays, a line is added to the results and the import goes on.
            const int32_t parentId = getReqID(parentTag, data, project);
            // A parent the project lacks writes no hierarchy row.
            if (parentId <= 0)
                m_context.addTextResultsLine(m_context.resourceText(kParentNotFound, {parentTag}));
            else if (!CopyHierarchyInfo(parentId, id, data))
                return false;
        }
        return true;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("CopyXMLPkgReqInfo"), error);
        return false;
    }
}

// The "Resource" element in the requirement only supplies a GUID; the content comes from the file
// of that name in the "Resources" folder. The method reports trouble by throwing, so it relies on
// the handler in CopyXMLReq.
bool InsReqInfo::copyResource(xml::Node& resource, int32_t reqId, repository::DataServices& data) {
    const QString guid = textOf(resource, "GUID");
    // Checked before the text becomes part of a file name, so that only a GUID can pick the file
    // to load.
    if (!modWizard::IsGUIDText(guid))
        throw com::Error(kObjectNotSet, QStringLiteral("CopyXMLPkgReqInfo"),
                         QStringLiteral("A resource's GUID does not name a file: %1").arg(guid));
    const QString folder = baselinefiles::path(m_context.settings.baselineFolder, kResourcesFolder);
    const com::Ptr<xml::Document> file = baselinefiles::load(folder, guid + QStringLiteral(".XML"));
    const com::Ptr<xml::Node> element = file->selectSingleNode(QStringLiteral("//PROJECT/Resource"));
    if (!element)
        throw com::Error(kObjectNotSet, QStringLiteral("CopyXMLPkgReqInfo"),
                         QStringLiteral("The resource file of %1 has no resource.").arg(guid));
    const auto required = [&](const char* name) -> xml::Node& {
        const com::Ptr<xml::Node> c = element->selectSingleNode(QString::fromLatin1(name));
        if (!c)
            throw com::Error(kObjectNotSet, QStringLiteral("CopyXMLPkgReqInfo"),
                             QStringLiteral("The resource file of %1 has no %2.").arg(guid, QString::fromLatin1(name)));
        return *c;
    };
    const QString name = required("Name").text();
    const QString type = required("Type").text();
    const QString fileGuid = required("GUID").text();
    // Text that is not a date leaves this empty, and the row's VERSIONDATETIME is then set to NULL
    // instead of the import failing.
    const std::optional<com::Date> when = xmlvalues::dateOf(required("VersionDateTime").text());
    // Only the presence of this child is checked. Its value is not used, because the row is tied
    // to reqId, the id in the new project.
    required("RequirementID");
    const int16_t flags = int16_t(xmlvalues::wholeNumberOf(required("Flags").text()).value_or(0));
    const com::Variant bytes = required("ResourceObject").nodeTypedValue();
    // Content that does not arrive as an array counts as 0 bytes in the parameter description
    // below.
    const qsizetype byteCount = bytes.isArray() ? bytes.toArray().elementCount() : 0;

    // The GUID inside the resource file is the one mapped, not the one that named the file.
    const QString newGuid = modWizard::MapNewReqGUID(m_context, fileGuid);
    const int32_t key = nextKey(data, QStringLiteral("Resource"));
    // The counter in the context gives each statement its own name: at 4 the name is
    // "4ResourceObjInsert", and the next resource uses 5.
    const QString statement = QString::number(m_context.resourceStatements) + QStringLiteral("ResourceObjInsert");
    // The bytes are bound with their whole count.
    data.prepareStatement(statement,
                          QStringLiteral(" INSERT INTO ") + modWizard::Table(QStringLiteral("VlResources")) +
                              QStringLiteral(" (ID , NAME, TYPE,REQUIREMENTID, RESOURCEOBJ, VLGUID,Flags ) ") +
                              QStringLiteral(" VALUES ( ?, ?, ?, ? , ?, ?,? )"),
                          com::Variant(0),
                          importdata::variantArray({com::Variant(int32_t(3)), com::Variant(QStringLiteral("8;255")),
                                    com::Variant(QStringLiteral("8;255")), com::Variant(int32_t(3)),
                                    com::Variant(QStringLiteral("17;%1").arg(byteCount)), com::Variant(QStringLiteral("8;255")),
                                    com::Variant(int32_t(3))}));
    com::Variant result;
    // The values follow the seven columns of the insert, as do the seven parameter descriptions
    // above; the fifth is the content in both.
    data.executeStatement(statement,
                          importdata::variantArray({com::Variant(key), com::Variant(name), com::Variant(type), com::Variant(reqId), bytes,
                                    com::Variant(newGuid), com::Variant(int32_t(flags))}),
                          result);
    data.releaseStatement(statement);
    ++m_context.resourceStatements;
    // The insert leaves out the date, so it is set by a second statement, which needs the row to
    // exist and finds it by the key just used.
    importdata::execute(data, QStringLiteral("Update ") + modWizard::Table(QStringLiteral("VlResources")) +
                                  QStringLiteral(" Set VERSIONDATETIME = ") +
                                  FormatSQLValue(when ? com::Variant(*when) : com::Variant::null()) + QStringLiteral(" Where ID= ") +
                                  FormatSQLValue(com::Variant(key)));
    return true;
}

// Fills in where the requirement stands in its document. Having no "RDInfo" is normal and leaves
// the defaults; false means an error or a named document that has no new id.
bool InsReqInfo::GetReqDocInfo(xml::Node& req, repository::DataServices& data, DocumentPosition& out) {
    try {
        out = DocumentPosition{};
        const com::Ptr<xml::Node> info = req.selectSingleNode(QStringLiteral("RDInfo"));
        if (!info)
            return true;
        out.bookmark = textOf(*info, "BM");
        const QString document = textOf(*info, "BMDoc");
        out.position = wholeOf(*info, "DPos");
        out.lastDocText = wholeOf(*info, "LDText");
        // With no document named, the bookmark and position already read are kept and documentId
        // stays at its default.
        if (document.trimmed().isEmpty())
            return true;
        out.documentId =
            m_lookups.id(QStringLiteral("document:") + document, [&] { return modWizard::GetNewDocID(m_context, data, document); });
        return out.documentId != -1;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("GetReqDocInfo"), error);
        return false;
    }
}

// Writes one row for each list item chosen in the requirement. Both GUIDs must resolve to ids in
// the new project; a -1 for either stops the import.
bool InsReqInfo::CopyReqLVInfo(xml::Node& req, int32_t reqId, repository::DataServices& data) {
    try {
        const com::Ptr<xml::NodeList> values = req.getElementsByTagName(QStringLiteral("LV"));
        for (int32_t i = 0; i < values->length(); ++i) {
            xml::Node& lv = *values->item(i);
            const QString attributeGuid = textOf(lv, "UDF");
            const int32_t attribute = attributeId(attributeGuid, data);
            if (attribute == -1)
                return false;
            const QString itemGuid = textOf(lv, "LGUID");
            const int32_t item =
                m_lookups.id(QStringLiteral("item:") + itemGuid, [&] { return modWizard::GetNewLVID(m_context, data, itemGuid); });
            if (item == -1)
                return false;
            importdata::execute(data, insertSql(QStringLiteral("vlUserDefinedListValues"),
                                                {QStringLiteral("REQUIREMENTID"), QStringLiteral("FIELDID"), QStringLiteral("LISTITEMID")},
                                                {FormatSQLValue(com::Variant(reqId)), FormatSQLValue(com::Variant(attribute)),
                                                 FormatSQLValue(com::Variant(item))}));
        }
        return true;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("CopyReqLVInfo"), error);
        return false;
    }
}

// Writes one row for each free-text attribute value, plus its overflow text when the value is
// longer than the project's field limit allows.
bool InsReqInfo::CopyReqFVInfo(xml::Node& req, int32_t reqId, repository::DataServices& data, com::Dispatchable& project,
                               InsOverflowInfo& overflow) {
    try {
        const int32_t valueLimit = projectcalls::getLong(project, "OverflowFieldValueSize");
        const com::Ptr<xml::NodeList> values = req.getElementsByTagName(QStringLiteral("FV"));
        for (int32_t i = 0; i < values->length(); ++i) {
            xml::Node& fv = *values->item(i);
            const QString attributeGuid = textOf(fv, "FGUID");
            QString value = m_context.connectorAttrIds.contains(attributeGuid) ? kConnectorValue : textOf(fv, "FTxt");
            double numeric = 0;
            // The type is read through the attribute's new GUID, taken from guidMap. A failed
            // query or a missing row gives no type instead of an error, so the value is still
            // stored, with 0 as its number.
            const auto readType = [&]() -> std::optional<int32_t> {
                try {
                    const com::Ptr<repository::DataRecordset> type = importdata::getRecordset(
                        data, QStringLiteral("SELECT DATATYPE FROM ") + modWizard::Table(QStringLiteral("vlUserDefinedFields")) +
                                  QStringLiteral(" WHERE VLGUID = ") +
                                  FormatSQLValue(com::Variant(m_context.guidMap.find(attributeGuid))));
                    if (!type->eof())
                        return vb::cLng(importdata::field(*type, 0));
                } catch (const com::Error&) {
                }
                return std::nullopt;
            };
            if (m_lookups.value(QStringLiteral("datatype:") + attributeGuid, readType) == kRealNumberType)
                numeric = QString(value).trimmed().toDouble();
            const int32_t attribute = attributeId(attributeGuid, data);
            if (attribute == -1)
                return false;
            QString whole;
            bool cut = false;
            if (!overflow.SplitOverflowText(valueLimit, value, whole, cut))
                return false;
            importdata::execute(data, insertSql(QStringLiteral("vlUserDefinedFieldValues"),
                                                {QStringLiteral("REQUIREMENTID"), QStringLiteral("FIELDID"), QStringLiteral("FIELDVALUE"),
                                                 QStringLiteral("OVERFLOWIND"), QStringLiteral("NUMERICVALUE")},
                                                {FormatSQLValue(com::Variant(reqId)), FormatSQLValue(com::Variant(attribute)),
                                                 FormatSQLValue(com::Variant(value)),
                                                 FormatSQLValue(com::Variant(cut), false, modWizard::kBoolean),
                                                 FormatSQLValue(com::Variant(numeric))}));
            // The overflow text is filed under the requirement and attribute ids together, because
            // one requirement can have several long values.
            if (cut && !overflow.SaveReqOverflowAttrValue(reqId, attribute, whole, data))
                return false;
        }
        return true;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("CopyReqFVInfo"), error);
        return false;
    }
}

// Requirement and resource keys both come through here, so the choice between batch and direct
// keys is made in one place.
int32_t InsReqInfo::nextKey(repository::DataServices& data, const QString& keyClass) {
    return m_batches ? m_batches->nextKey(keyClass) : importdata::nextKey(data, keyClass);
}

// List values and field values share the "attribute:" entries. The data type of the same GUID sits
// under "datatype:", so the id and the type cannot be mixed up.
int32_t InsReqInfo::attributeId(const QString& oldGuid, repository::DataServices& data) {
    return m_lookups.id(QStringLiteral("attribute:") + oldGuid, [&] { return modWizard::GetNewAttrID(m_context, data, oldGuid); });
}

// The row points from parent to child. Parent 12 and child 15 give REQUIREMENTID 12, TOID 15 and
// TYPE 1, with both external project columns and STATE at 0.
bool InsReqInfo::CopyHierarchyInfo(int32_t parentId, int32_t childId, repository::DataServices& data) {
    try {
        importdata::execute(data, insertSql(QStringLiteral("VlToRelationships"),
                                            {QStringLiteral("REQUIREMENTID"), QStringLiteral("EXTERNALPROJECTID"), QStringLiteral("TOID"),
                                             QStringLiteral("EXTERNALPROJECTTOID"), QStringLiteral("TYPE"), QStringLiteral("STATE"),
                                             QStringLiteral("VERSIONNUMBER")},
                                            {FormatSQLValue(com::Variant(parentId)), QStringLiteral("0"),
                                             FormatSQLValue(com::Variant(childId)), QStringLiteral("0"),
                                             FormatSQLValue(com::Variant(kHierarchyType)), QStringLiteral("0"),
                                             FormatSQLValue(com::Variant(QStringLiteral("1.0000")))}));
        return true;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("CopyHierarchyInfo"), error);
        return false;
    }
}

// Finds the parent's id in two steps: the project object turns the tag into a requirement, and
// that requirement's GUID then leads to the ID in the table. Every way of not finding it gives 0,
// which the caller reads as no parent.
int32_t InsReqInfo::getReqID(const QString& parentTag, repository::DataServices& data, com::Dispatchable& project) {
    try {
        com::Variant found;
        try {
            found = com::callMethod(project, com::MemberName("GetRequirement"), com::Variant(parentTag),
                                    com::Variant(kLookupByTag), com::Variant(int32_t(2)), com::Variant(int32_t(0)));
        } catch (const com::Error&) {
            // An error from the project is taken as "no such tag" and is not shown, unlike errors
            // in the later steps, which reach the outer handler.
            return 0;
        }
        // The answer can be something other than an object, or an object variant that holds
        // nothing; both are checked before the GUID is read from it.
        if (!found.isObject() || !found.toObject())
            return 0;
        const com::Ptr<repository::DataRecordset> rows = importdata::getRecordset(
            data, QStringLiteral("SELECT VlGUID, ID FROM ") + modWizard::Table(QStringLiteral("vlRequirements")) +
                      QStringLiteral(" WHERE VlGUID = ") + FormatSQLValue(com::Variant(projectcalls::getText(*found.toObject(), "GUID"))));
        if (rows->eof())
            return 0;
        // Field 1 is ID, because the query names VlGUID first.
        return vb::cLng(importdata::field(*rows, 1));
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("getReqID"), error);
        return 0;
    }
}

}  // namespace createprojfrombl
