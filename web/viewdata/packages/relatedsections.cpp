/*
 * Holds the tables that map result columns to attributes, and the code that runs a statement and
 * writes its rows by such a table. A caller passes a statement and a section to
 * writeRelatedSection, which opens the rows, converts each value by its column kind and writes one
 * element per row. The column names in a table have to be found among the columns its statement
 * selects, so table and statement are changed together.
 */
#include "packages/relatedsections.h"

#include "sql/attrmatrixelements.h"
#include "sql/sqlliterals.h"

namespace vlipos {

namespace {

using K = ColumnKind;

// Each entry reads attribute, column, kind: "pID" is filled from ParentID as a number. A package
// with a Null parent therefore gets pID "0".
constexpr RelatedColumn kPackages[] = {{u"ID", u"ID", K::Number}, {u"Name", u"Name", K::Text}, {u"pID", u"ParentID", K::Number}};
constexpr RelatedColumn kDocuments[] = {{u"Did", u"DocumentID", K::Number},
                                        {u"Dfext", u"FileExtension", K::Text},
                                        {u"Name", u"Name", K::Text},
                                        {u"Dfdir", u"FileDirectory", K::Text},
                                        {u"PDid", u"PackageId", K::Number}};
// OInd lets a reader see which requirements have more text in the overflow section.
constexpr RelatedColumn kRequirements[] = {{u"Rid", u"ID", K::Number},
                                           {u"Name", u"RequirementName", K::Text},
                                           {u"Type", u"RequirementTypeID", K::Number},
                                           {u"Prefix", u"RequirementPrefix", K::Text},
                                           {u"Text", u"RequirementText", K::Text},
                                           {u"DocID", u"BookmarkDocumentID", K::Number},
                                           {u"OInd", u"OverflowInd", K::Number}};
// OFID matches the Rid of a requirement, because the statement looks up OverflowID by requirement
// keys.
constexpr RelatedColumn kOverflowText[] = {{u"OFID", u"OverflowID", K::Number}, {u"OFT", u"OverflowText", K::Text}};
constexpr RelatedColumn kUris[] = {{u"FV", u"FieldValue", K::Text},
                                   {u"OFI", u"OverFlowInd", K::Number},
                                   {u"RID", u"RequirementID", K::Number},
                                   {u"FID", u"FieldId", K::Number}};
constexpr RelatedColumn kReqTypes[] = {{u"RTid", u"ID", K::Number}, {u"Name", u"Name", K::Text}, {u"Prefix", u"RequirementPrefix", K::Text}};
constexpr RelatedColumn kPackElements[] = {
    {u"PEid", u"RequirementID", K::Number}, {u"BDocID", u"BookmarkDocumentID", K::Number}, {u"PackID", u"PackageID", K::Number}};
constexpr RelatedColumn kViews[] = {{u"RPEdid", u"ViewID", K::Number},
                                    {u"VName", u"ViewName", K::Text},
                                    {u"VType", u"ViewType", K::Number},
                                    {u"VProps", u"Properties", K::Text},
                                    {u"RPEPKGid", u"PackageId", K::Number}};
constexpr RelatedColumn kRelations[] = {{u"ReqID", u"RequirementID", K::Number},
                                        {u"RTOtoid", u"ToID", K::Number},
                                        {u"State", u"State", K::Number},
                                        {u"Type", u"Type", K::Number},
                                        {u"RTOid", u"ID", K::Number}};
constexpr RelatedColumn kListItems[] = {{u"IID", u"ITEMID", K::Number}, {u"ITXT", u"ITEMTEXT", K::Text}};
constexpr RelatedColumn kFields[] = {{u"ID", u"ID", K::Number}, {u"DT", u"DATATYPE", K::Text}, {u"LBL", u"LABEL", K::Text}};
constexpr RelatedColumn kFieldValues[] = {{u"RID", u"REQUIREMENTID", K::Number},
                                          {u"FV", u"FIELDVALUE", K::Text},
                                          {u"FID", u"FIELDID", K::Number},
                                          {u"DT", u"DATATYPE", K::Text}};
constexpr RelatedColumn kListValues[] = {
    {u"RID", u"REQUIREMENTID", K::Number}, {u"LIID", u"LISTITEMID", K::Number}, {u"FID", u"FIELDID", K::Number}};
// VERSIONNUMBER is the one column of kind Own: it goes through plainText without first being
// converted to a number or a trimmed text.
constexpr RelatedColumn kProperties[] = {{u"RID", u"ID", K::Number},
                                         {u"DID", u"BOOKMARKDOCUMENTID", K::Number},
                                         {u"VR", u"VERSIONREASON", K::Text},
                                         {u"VN", u"VERSIONNUMBER", K::Own},
                                         {u"VDT", u"VERSIONDATETIME", K::Text},
                                         {u"LN", u"LOGINNAME", K::Text},
                                         {u"TAG", u"TAG", K::Text}};

}  // namespace

// The sections hold spans over the arrays above and copy nothing; this works because those arrays
// live as long as the program. The extern declarations in the header give these constants external
// linkage, which a namespace-scope const would not have by itself.
const RelatedSection kPackagesSection{u"Packages", u"Pkg", kPackages};
const RelatedSection kDocumentsSection{u"Documents", u"Doc", kDocuments};
const RelatedSection kRequirementsSection{u"Requirements", u"Req", kRequirements};
const RelatedSection kOverflowTextSection{u"ReqOFText", u"OText", kOverflowText};
const RelatedSection kUrisSection{u"ALLURIS", u"URI", kUris};
const RelatedSection kReqTypesSection{u"ReqTypes", u"RType", kReqTypes};
const RelatedSection kPackElementsSection{u"PackElements", u"PackEle", kPackElements};
const RelatedSection kViewsSection{u"Views", u"View", kViews};
const RelatedSection kRelationsSection{u"RELS", u"Rel", kRelations};
const RelatedSection kListItemsSection{u"LIIDs", u"Props", kListItems};
const RelatedSection kFieldsSection{u"UDFIDs", u"UDFs", kFields};
const RelatedSection kFieldValuesSection{u"AllUDFV", u"UDFV", kFieldValues};
const RelatedSection kListValuesSection{u"AllUDLV", u"UDLV", kListValues};
const RelatedSection kPropertiesSection{u"AllProperties", u"UDProps", kProperties};

SqlRows openRelatedRows(const Outside& dataServices, const QString& statement) {
    // The status goes by reference, so it has to be a named variable that outlives the call. Its
    // value is not read afterwards.
    com::Variant status(int32_t(0));
    return SqlRows::read(dataServices.object("OpenRecordset", statement, int32_t(0), int32_t(0), int32_t(0), com::Variant::byRef(status),
                                             int32_t(0)));
}

// Number and Text hand fieldValueAs the same 2 and 8 that the enumerators have as values. A Null
// becomes "0" as Number and an empty text as Text.
QString relatedValueText(const com::Variant& value, ColumnKind kind) {
    switch (kind) {
        case ColumnKind::Number:
            return QString::number(fieldValueAs(value, 2).toLong());
        case ColumnKind::Text:
            return fieldValueAs(value, 8).toString();
        case ColumnKind::Own:
            // Leaves the switch for the return below, which also gives the function a result for a
            // value outside the enumeration.
            break;
    }
    return plainText(value);
}

// Finds the column by name on each call, which suits callers that need one or two columns of a
// row. The section writer resolves its columns once instead.
int32_t relatedNumber(const SqlRows& rows, int row, const char16_t* column) {
    return fieldValueAs(rows.at(row, rows.column(column)), 2).toLong();
}

void writeRelatedSection(ElementText& out, const SqlRows& rows, const RelatedSection& section) {
    // Column positions are looked up once, before the row loop, and kept in the order of
    // section.columns, so index c below means the same column in both.
    std::vector<int> columns;
    columns.reserve(section.columns.size());
    // A default SqlRows, as writeEmptySection passes, has no columns to find, so the lookup is
    // skipped without rows. The -1 is not used, since the row loop does not run then.
    for (const RelatedColumn& column : section.columns)
        columns.push_back(rows.rowCount() > 0 ? rows.column(column.column) : -1);
    const QString element = QString::fromUtf16(section.element);
    const QString row = QString::fromUtf16(section.row);
    out.openElement(element);
    // An estimate of 16 characters per attribute: 100 rows of 5 columns reserve 8000. The casts
    // come before the multiplication, so it is done in qsizetype and not in int.
    out.reserve(qsizetype(rows.rowCount()) * qsizetype(section.columns.size()) * 16);
    for (int r = 0; r < rows.rowCount(); ++r) {
        out.openElement(row);
        for (size_t c = 0; c < columns.size(); ++c)
            out.setAttribute(section.columns[c].attribute, relatedValueText(rows.at(r, columns[c]), section.columns[c].kind));
        out.closeElement();
    }
    out.closeElement();
}

// Returns the rows so that a caller can go on working with them; writeRequirements picks the
// overflow keys from them and writeAttributeMatrix sorts the fields.
SqlRows writeRelatedSection(ElementText& out, const Outside& dataServices, const QString& statement, const RelatedSection& section) {
    SqlRows rows = openRelatedRows(dataServices, statement);
    writeRelatedSection(out, rows, section);
    return rows;
}

void writeEmptySection(ElementText& out, const RelatedSection& section) {
    // Goes through the normal writer, so the section element appears with no row elements in it.
    writeRelatedSection(out, SqlRows(), section);
}

}  // namespace vlipos
