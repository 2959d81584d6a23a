/*
 * Writes the columns of one requirement into its already open element, in the order of the view's
 * property list. Attribute columns take their text from the collected values, most system columns
 * from the requirement's row, and the two trace columns hand over to the relation writers.
 * Elements opened here for a location or a relation group are closed here too, so the requirement
 * element is again the innermost open one when control returns.
 */
#include "sql/columnnodes.h"

#include "builder/modmain.h"
#include "sql/attrmatrixelements.h"
#include "sql/sqlliterals.h"
#include "sql/tracerelations.h"
#include "xml/attrmatrixvocabulary.h"
#include "xml/cleantext.h"
#include "xml/enumtexts.h"

#include "vlipos/vlipos.h"

namespace vlipos {

namespace {

using namespace attrmatrix;

void appendLocation(ElementText& requirement, const SqlRows& reqs, int row) {
    const int32_t documentKey = fieldValueAs(reqs.at(row, reqs.column(u"DocId")), 3).toLong();
    // A key below 1 means that the requirement stands in no document. Its location then carries
    // only the common container name, with no key, GUID or bookmark.
    if (documentKey < 1) {
        requirement.obj(kTypeLocation, QString(), QString(), commonResourceTexts().sNonDocBasedReqContainerName);
        return;
    }
    // Opened rather than written in one go, because the bookmark pair has to stand inside the
    // location object.
    requirement.openObj(kTypeLocation, QString::number(documentKey), plainText(reqs.at(row, reqs.column(u"DocGUID"))),
                        plainText(reqs.at(row, reqs.column(u"DocName"))));
    requirement.nvp(QStringLiteral("bookmark"), plainText(reqs.at(row, reqs.column(u"BookmarkName"))));
    requirement.closeElement();
}

// The last three parameters are column names, not values; the row supplies the object's key, GUID
// and display text from them.
void appendObject(ElementText& requirement, const SqlRows& reqs, int row, const QString& type, const char16_t* key,
                  const char16_t* guid, const char16_t* disp) {
    requirement.obj(type, plainText(reqs.at(row, reqs.column(key))), plainText(reqs.at(row, reqs.column(guid))),
                    plainText(reqs.at(row, reqs.column(disp))));
}

}  // namespace

// The row and requirementId must belong to the same requirement: system columns are read by row,
// relations by id, and nothing here compares the two.
void addAttrNodesToReq(ElementText& requirement, const AttrValues& values,
                       const std::vector<int32_t>& viewPropertyList, const SqlRows& reqs, int row, int32_t requirementId,
                       const ViewBuilderData& data) {
    try {
        for (const int32_t code : viewPropertyList) {
            if (code >= 1) {
                // QHash::value gives an empty text for an attribute without a value, so the node
                // is still written and every requirement has the same attribute columns.
                requirement.obj(kTypeAttributeValue, QString::number(code), QString(), cleanText(values.value(code)));
                continue;
            }
            const SystemColumn* column = systemColumn(code);
            if (!column)
                continue;
            // Writes one column of the row under the pair name of the current system column. With
            // read set the value goes through readText, as the stored attribute values do;
            // otherwise through plainText.
            const auto pair = [&](const char16_t* field, bool read) {
                const com::Variant& value = reqs.at(row, reqs.column(field));
                requirement.nvp(column->pairName, read ? readText(value) : plainText(value));
            };
            switch (code) {
                case kColUniqueId: pair(u"id", false); break;
                case kColLocation: appendLocation(requirement, reqs, row); break;
                case kColRootTag: pair(u"Tag", false); break;
                case kColDate: pair(u"VersionDateTime", false); break;
                case kColRevision: pair(u"VersionNumber", false); break;
                case kColReason: pair(u"VersionReason", true); break;
                case kColAuthor: appendObject(requirement, reqs, row, kTypeAuthor, u"UserID", u"UserGUID", u"UserName"); break;
                case kColPackage: appendObject(requirement, reqs, row, kTypePackage, u"PkgID", u"PkgGUID", u"PkgName"); break;
                case kColTracedFrom:
                case kColTracedTo: {
                    const bool from = code == kColTracedFrom;
                    // The group is opened before the relations are written and closed after them,
                    // so a requirement without relations in this direction still shows its named
                    // group.
                    requirement.openObj(kTypeRelationGroup, QString(), QString(),
                                        getNameOfReqRelDirection(from ? eReqRelDir_TraceFrom : eReqRelDir_TraceTo));
                    if (from)
                        writeTraceFromRels(requirement, requirementId, data);
                    else
                        writeTraceToRels(requirement, requirementId, data);
                    requirement.closeElement();
                    break;
                }
                // A code that systemColumn knows but that has no case above writes nothing.
                default: break;
            }
        }
    } catch (...) {
        raiseCapturedError(captureError(QStringLiteral("VlIPOS.modIPOSXML.addAttrNodesToReq")));
    }
}

}  // namespace vlipos
