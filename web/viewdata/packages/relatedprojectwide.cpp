/*
 * Builds the project-wide answer by running one statement per chosen section and writing its rows
 * straight into a shared ElementText. The project key and the data services are fetched once and
 * handed to each step. Requirements are the exception to one statement per section: their rows
 * decide whether overflow text is read, and a further lookup of type and field pairs decides
 * whether URI values are read.
 */
#include "packages/relatedprojectwide.h"

#include "packages/packagebuilderdata.h"
#include "packages/relatedsections.h"
#include "packages/relatedstatements.h"
#include "sql/attrmatrixelements.h"

namespace vlipos {

namespace {

// The requirements with overflow text, in row order.
std::vector<int32_t> overflowKeys(const SqlRows& requirements) {
    // A Null OverflowInd reads as 0 and so counts as no overflow.
    std::vector<int32_t> keys;
    for (int r = 0; r < requirements.rowCount(); ++r)
        if (relatedNumber(requirements, r, u"OverflowInd") != 0)
            keys.push_back(relatedNumber(requirements, r, u"ID"));
    return keys;
}

void writeRequirements(ElementText& out, const Outside& dataServices, int32_t projectKey) {
    const SqlRows requirements = writeRelatedSection(out, dataServices, relatedRequirementsStatement(projectKey), kRequirementsSection);
    // An empty IN list is not valid SQL, so with no overflowing requirement the statement is
    // skipped and "ReqOFText" is left out altogether, not written empty.
    if (const std::vector<int32_t> overflow = overflowKeys(requirements); !overflow.empty())
        writeRelatedSection(out, dataServices, relatedOverflowTextStatement(overflow), kOverflowTextSection);

    // These rows are not written; they just supply the pairs for the next statement. Without a
    // pair there is no condition to build, and "ALLURIS" is left out.
    const SqlRows fields = openRelatedRows(dataServices, relatedUriFieldsStatement(projectKey));
    if (fields.rowCount() == 0)
        return;
    std::vector<TypeField> typeFields;
    for (int r = 0; r < fields.rowCount(); ++r)
        typeFields.push_back({relatedNumber(fields, r, u"RequirementTypeId"), relatedNumber(fields, r, u"UserDefinedFieldId")});
    writeRelatedSection(out, dataServices, relatedUriValuesStatement(projectKey, typeFields), kUrisSection);
}

}  // namespace

QString projectWideRelatedData(PackageBuilderData& data, int32_t bits) {
    ElementText out;
    out.openElement(QStringLiteral("ALL_TOLMEX_INFO"));
    const Outside& project = data.getBaseProject();
    const int32_t projectKey = project.get("Key").toLong();
    const Outside& dataServices = data.getBaseProjectDataServices();
    // The sections come in the order of these tests, whatever the bits. A value of 9 (1 + 8)
    // writes the packages, then the requirements; a bit without a test, such as 4, has no effect.
    if (bits & eRelated_Packages)
        writeRelatedSection(out, dataServices, relatedPackagesStatement(projectKey), kPackagesSection);
    if (bits & eRelated_Documents)
        writeRelatedSection(out, dataServices, relatedDocumentsStatement(projectKey), kDocumentsSection);
    if (bits & eRelated_Requirements)
        writeRequirements(out, dataServices, projectKey);
    if (bits & eRelated_ReqTypes)
        writeRelatedSection(out, dataServices, relatedReqTypesStatement(projectKey), kReqTypesSection);
    if (bits & eRelated_PackElements)
        writeRelatedSection(out, dataServices,
                            relatedPackElementsStatement(projectKey, dataServices.get("DatabaseKind").toLong()), kPackElementsSection);
    // The user key limits the views to those this user may see, and the database kind chooses how
    // the join is spelled.
    if (bits & eRelated_Views)
        writeRelatedSection(out, dataServices,
                            relatedViewsStatement(projectKey, project.get("UserKey").toLong(), dataServices.get("DatabaseKind").toLong()),
                            kViewsSection);
    if (bits & eRelated_Relations)
        writeRelatedSection(out, dataServices, relatedRelationsStatement(projectKey), kRelationsSection);
    out.closeElement();
    return out.take();
}

}  // namespace vlipos
