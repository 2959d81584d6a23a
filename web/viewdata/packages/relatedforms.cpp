// The requirement and view forms of "ALL_TOLMEX_INFO".
#include "packages/packagebuilder.h"

#include "packages/packagebuilderdata.h"
#include "packages/relatedsections.h"
#include "packages/relatedstatements.h"
#include "service/ipos.h"
#include "sql/attrmatrixelements.h"
#include "xml/viewoptions.h"

#include "vlipos/vlipos.h"

#include "com/error.h"
#include "com/safearray.h"

namespace vlipos {

namespace {

// Second argument of both the GetRequirement and the View lookup, next to the key text.
constexpr int32_t kLookupByKey = 1;
// getReqRelatedData picks between this weight and kWeightPlain by the lowest bit of the element
// type.
constexpr int32_t kWeightWithAttributes = 4;
constexpr int32_t kWeightPlain = 2;
constexpr int32_t kAttrValueByPosition = 2;
constexpr int32_t kListItemByPosition = 3;
constexpr int32_t kQueryStringForm = 2;

QString trueFalse(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// Data types 0 and 10 are the ones with list items. writeAttributeMatrix makes the same split on
// the texts "0" and "10", so a change here has to be made there too.
bool isListDataType(int32_t dataType) {
    return dataType == 0 || dataType == 10;
}

// Writes one attribute value as an "AVal" child of the element open in `out`. Part of the data
// comes from the value itself and part from its "Attr" object, which tells whether the type is
// custom and which list items exist.
void writeAttrValue(ElementText& out, const Outside& value) {
    const Outside attr = value.object("Attr");
    out.openElement(QStringLiteral("AVal"));
    out.setAttribute(u"Key", QString::number(value.get("Key").toLong()));
    out.setAttribute(u"Label", value.get("Label").toString());
    out.setAttribute(u"Text", value.get("Text").toString());
    out.setAttribute(u"Hidden", trueFalse(value.get("IsHidden").toBool()));
    out.setAttribute(u"PGUID", value.object("Project").get("GUID").toString());
    const bool custom = attr.get("IsCustom").toBool();
    out.setAttribute(u"Custom", trueFalse(custom));
    // An "AVal" carries either CT_Name or D_Type: a custom type is given by its name, another by
    // its data type number.
    if (custom)
        out.setAttribute(u"CT_Name", attr.object("GetCustomType").get("Name").toString());
    else
        out.setAttribute(u"D_Type", QString::number(value.get("DataType").toLong()));
    if (isListDataType(attr.get("DataType").toLong())) {
        const Outside items = attr.object("ListItems");
        const int32_t count = items.get("Count").toLong();
        // Item counts from 1 but the attribute names count from 0, so three list items become LI0,
        // LI1 and LI2.
        for (int32_t i = 1; i <= count; ++i)
            out.setAttribute(QStringLiteral("LI%1").arg(i - 1), items.object("Item", i, kListItemByPosition).get("Text").toString());
    }
    out.closeElement();
}

// The keys as "12,15,40," (each followed by a comma).
QString keyListText(const com::Variant& keys) {
    QString text;
    // Keys that are not an array give an empty text, so the key element is still written with an
    // empty attribute.
    if (!keys.isArray())
        return text;
    for (const com::Variant& key : keys.toArray().values())
        text += key.toString() + QLatin1Char(',');
    return text;
}

// The keys of a view's query, as IPOS::getViewKeys gives them for rows.
com::Variant queryKeys(IPOS& ipos, const QString& baseProjGUID, int32_t viewType, const QString& propertyString, const Outside& query) {
    // The query goes to getViewKeys as text. Row and column queries of a view both pass through
    // here with the same view type and property string; just the query object differs.
    const QString queryString = query.call("GetQueryString", kQueryStringForm).toString();
    QString extProjGUID;
    return ipos.getViewKeys(baseProjGUID, viewType, propertyString, queryString, extProjGUID, int32_t(eFlag_SweepYLXBucket),
                            int32_t(eQueryLoc_Row));
}

void writeKeys(ElementText& out, const QString& element, const QString& attribute, const QString& keys) {
    out.openElement(element);
    out.setAttribute(attribute, keys);
    out.closeElement();
}

// A view's row keys as 32-bit numbers.
std::vector<int32_t> rowKeysOf(const com::Variant& keys) {
    // Keys that are not an array give an empty vector, which writeAttributeMatrix takes as "no
    // rows" and so skips each statement that filters by requirement.
    std::vector<int32_t> numbers;
    if (keys.isArray())
        for (const com::Variant& key : keys.toArray().values())
            numbers.push_back(key.toLong());
    return numbers;
}

// A value of an "i" entry of a saved view as a 32-bit number; anything else is refused (13).
int32_t attributeKeyOf(const com::Variant& value) {
    bool ok = false;
    // Surrounding blanks are allowed, so " 12 " gives 12. An empty text, "12a" or a number beyond
    // 32 bits leaves ok false and raises the type mismatch, which ends the request instead of
    // dropping the entry.
    const int32_t number = value.toString().trimmed().toInt(&ok);
    if (!ok)
        throw com::Error(com::kErrTypeMismatch, QStringLiteral("VlIPOS.PackageBuilder.getViewRelatedData"),
                         QStringLiteral("The attribute key \"%1\" of the view is not a number.").arg(value.toString()));
    return number;
}

com::SafeArray attributeArray(const std::vector<int32_t>& keys) {
    // The iterator pair converts each int32_t to a Variant, the element type that fromVector is
    // given.
    return com::SafeArray::fromVector(std::vector<com::Variant>(keys.begin(), keys.end()));
}

// "VProp_keys" with every entry of "attributeKeys"; returns the "i" entries' keys.
std::vector<int32_t> writeAttributeKeys(ElementText& out, const Outside& settings) {
    std::vector<int32_t> keys;
    out.openElement(QStringLiteral("VProp_keys"));
    const Outside setting = settingOf(settings, QStringLiteral("attributeKeys"));
    // A missing setting or a setting without a value object leaves the collection unset.
    // "VProp_keys" is then written empty and no keys are returned.
    const Outside collection = setting ? setting.object("Value") : Outside();
    if (collection) {
        const int32_t count = collection.get("Count").toLong();
        for (int32_t i = 1; i <= count; ++i) {
            const Outside entry = collection.object("Item", i);
            const QString letter = entry.get("TypeLetter").toString();
            const com::Variant value = entry.get("Value");
            // Every entry is written, whatever its letter; the test below decides just which of
            // them also become attribute keys. An "s" entry, for example, shows up in the output
            // but not in the returned vector.
            out.openElement(QStringLiteral("VProp"));
            out.setAttribute(u"DataType", letter);
            out.setAttribute(u"Value", value.toString());
            out.closeElement();
            if (letter == QStringLiteral("i"))
                keys.push_back(attributeKeyOf(value));
        }
    }
    out.closeElement();
    return keys;
}

// The attribute sections of an attribute-matrix view. Lists and filters come from the parts
// present: a section whose keys or fields are missing is written empty, without statement.
void writeAttributeMatrix(ElementText& out, IPOS& ipos, const Outside& dataServices, const QString& propertyString,
                          const std::vector<int32_t>& rows) {
    // The property string is parsed first because the attribute keys in it drive all field
    // sections below. Writing "VProp_keys" and collecting the keys happen in one pass.
    const Outside settings = ipos.getVeltraTools__().object("ParsePropertyString", propertyString);
    const std::vector<int32_t> attributes = writeAttributeKeys(out, settings);
    // BuildInList is called just for a non-empty array; the empty text is not used, since the
    // branch below skips both statements that take it.
    const QString attributeList = attributes.empty() ? QString()
                                                     : dataServices.call("BuildInList", attributeArray(attributes), int32_t(0),
                                                                         int32_t(0)).toString();
    const QString rowList = numberList(rows);
    std::vector<int32_t> listFields;
    std::vector<int32_t> valueFields;
    // Without attributes the IN list would have nothing in it, which is not valid SQL. listFields
    // and valueFields then stay empty too, so the two value sections further down are also written
    // without a statement.
    if (attributes.empty()) {
        writeEmptySection(out, kListItemsSection);
        writeEmptySection(out, kFieldsSection);
    } else {
        writeRelatedSection(out, dataServices, viewListItemsStatement(attributeList), kListItemsSection);
        // The returned rows are used again to sort the fields, which saves a second query for
        // their data types.
        const SqlRows fields = writeRelatedSection(out, dataServices, viewFieldsStatement(attributeList), kFieldsSection);
        for (int r = 0; r < fields.rowCount(); ++r) {
            // Read as text, a Null data type becomes an empty string and counts as a value field;
            // as a number it would become 0 and count as a list field. A row with ID 7 and
            // DATATYPE 10 goes to listFields, one with ID 8 and DATATYPE 1 to valueFields.
            const QString dataType = relatedValueText(fields.at(r, fields.column(u"DATATYPE")), ColumnKind::Text);
            (dataType == QStringLiteral("0") || dataType == QStringLiteral("10") ? listFields : valueFields)
                .push_back(relatedNumber(fields, r, u"ID"));
        }
    }
    // The statement needs both parts: no rows would leave "in ( )" and no fields would leave an
    // empty condition after AND.
    if (rows.empty() || valueFields.empty())
        writeEmptySection(out, kFieldValuesSection);
    else
        writeRelatedSection(out, dataServices, viewFieldValuesStatement(rowList, fieldFilter(valueFields)), kFieldValuesSection);
    if (rows.empty() || listFields.empty())
        writeEmptySection(out, kListValuesSection);
    else
        writeRelatedSection(out, dataServices, viewListValuesStatement(rowList, fieldFilter(listFields)), kListValuesSection);
    // The properties depend on the rows alone, so they are read even when the view has no
    // attributes.
    if (rows.empty())
        writeEmptySection(out, kPropertiesSection);
    else
        writeRelatedSection(out, dataServices, viewPropertiesStatement(rowList), kPropertiesSection);
}

}  // namespace

// Just the lowest bit of elementType counts here: 1 and 3 ask for attributes, 2 does not. Without
// that bit, or when no requirement is found, the result is an "ALL_TOLMEX_INFO" element with no
// attributes or children.
QString PackageBuilder::getReqRelatedData(PackageBuilderData& data, const QString&, const QString& key, int32_t elementType) {
    const bool withAttributes = (elementType & 1) != 0;
    const Outside requirement = data.getBaseProject().object("GetRequirement", key, kLookupByKey,
                                                             withAttributes ? kWeightWithAttributes : kWeightPlain, int32_t(0));
    ElementText out;
    out.openElement(QStringLiteral("ALL_TOLMEX_INFO"));
    if (requirement && withAttributes) {
        // Refresh comes before the first read, so name, text and attribute values are all taken
        // after it.
        requirement.call("Refresh", int32_t(0));
        out.setAttribute(u"ReqName", requirement.get("Name").toString());
        out.setAttribute(u"ReqText", requirement.get("Text").toString());
        out.openElement(QStringLiteral("Req_AttrValues"));
        const Outside values = requirement.object("AttrValues");
        const int32_t count = values.get("Count").toLong();
        for (int32_t i = 1; i <= count; ++i)
            writeAttrValue(out, values.object("Item", i, kAttrValueByPosition));
        out.closeElement();
    }
    out.closeElement();
    return out.take();
}

// Builds the view form: the row keys for every view type, then the column keys for a trace matrix
// or the attribute sections for an attribute matrix. The element type plays no part, so its
// parameter has no name.
QString PackageBuilder::getViewRelatedData(const com::Ptr<IPOS>& ipos, PackageBuilderData& data, const QString& baseProjGUID,
                                           const QString& key, int32_t) {
    ElementText out;
    out.openElement(QStringLiteral("ALL_TOLMEX_INFO"));
    Outside view;
    // A com::Error from the lookup is treated like a view that does not exist: `view` stays unset
    // and the caller gets an empty "ALL_TOLMEX_INFO" instead of an error. Errors after this block
    // do reach the caller.
    try {
        view = data.getBaseProject().object("View", key, kLookupByKey);
    } catch (const com::Error&) {
    }
    if (view) {
        view.call("Refresh");
        const int32_t viewType = view.get("ViewType").toLong();
        const QString propertyString = view.get("PropertyString").toString();
        // The pointer is dereferenced from here on. A request whose view was not found returns
        // without needing it.
        if (!ipos)
            throw com::Error(com::kErrObjectRequired);
        const com::Variant rows = queryKeys(*ipos, baseProjGUID, viewType, propertyString, view.object("PrimaryQuery"));
        writeKeys(out, QStringLiteral("Req_keys"), QStringLiteral("Keys"), keyListText(rows));
        // A trace matrix has a second query for its columns; its keys go in an element of their
        // own, apart from the row keys.
        if (viewType == eViewType_ReqTraceMatrix) {
            const com::Variant columns = queryKeys(*ipos, baseProjGUID, viewType, propertyString, view.object("SecondaryQuery"));
            writeKeys(out, QStringLiteral("Req_keysSQ"), QStringLiteral("KeysSQ"), keyListText(columns));
        } else if (viewType == eViewType_ReqAttrMatrix) {
            // The row keys fetched above are reused as numbers, so the primary query is not run
            // again for the attribute sections.
            writeAttributeMatrix(out, *ipos, data.getBaseProjectDataServices(), propertyString, rowKeysOf(rows));
        }
    }
    out.closeElement();
    return out.take();
}

}  // namespace vlipos
