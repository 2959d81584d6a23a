/*
 * Writes one requirement as an object element: its identity, its name-value pairs and then the
 * nodes of its attribute columns. Most values come from the requirement rows of the current
 * AttrMatrixState, by column name; rich text is read through the base project, and user-defined
 * values are fetched by requirement id. The element is opened before the first pair and closed
 * after the last column node.
 */
#include "sql/requirementobject.h"

#include "builder/modmain.h"
#include "builder/viewbuilderdata.h"
#include "sql/attrmatrixelements.h"
#include "sql/attrmatrixstate.h"
#include "sql/attrvalues.h"
#include "sql/columnnodes.h"
#include "xml/attrmatrixvocabulary.h"

namespace vlipos {

namespace {
// Either bit is enough: Flags of 2, 32 or 34 all pass the test.
constexpr int32_t kRichTextFlags = 2 | 32;
}  // namespace

QString tagLevelText(const QString& longTagNumber) {
    // Dividing as double keeps the fraction: 10 characters give "0", 15 give "0.5" and an empty
    // number gives "-1".
    return QString::number(double(longTagNumber.size()) / 10.0 - 1.0);
}

void createReqObject(ElementText& object, int row, const std::vector<int32_t>& viewPropertyList, bool isExternal,
                     const QString& extPrefix, const QString& extGUID, ViewBuilderData& data) {
    try {
        AttrMatrixState& state = AttrMatrixState::current();
        // The requirement rows must be in the current state before this call, as they are
        // dereferenced here.
        const SqlRows& reqs = *state.reqs;
        const auto value = [&](const char16_t* column) -> const com::Variant& { return reqs.at(row, reqs.column(column)); };
        const com::Variant& idValue = value(u"id");
        const QString id = plainText(idValue);
        const QString prefix = plainText(value(u"RequirementPrefix"));
        const QString longTag = plainText(value(u"LongTagNumber"));
        object.openObj(attrmatrix::kTypeRequirement, id, plainText(value(u"ReqGUID")), prefix);
        object.nvp(QStringLiteral("requirements"), prefix);
        // The prefix and GUID pairs are written for the project's own requirements too, with empty
        // values.
        object.nvp(QStringLiteral("projprefix"), isExternal ? extPrefix : QString());
        object.nvp(QStringLiteral("projGUID"), isExternal ? extGUID : QString());
        object.nvp(QStringLiteral("tglvl"), tagLevelText(longTag));
        if (data.getShowName())
            object.nvp(QStringLiteral("name"), readText(value(u"RequirementName")));
        if (data.getShowText()) {
            // The first non-empty source wins: rich text, then OverflowText, then RequirementText.
            // If all are empty, the pair is still written with an empty value.
            QString text;
            // The lookup goes through the base project, so external requirements skip it and use
            // the plain text of the row.
            if (!isExternal && (value(u"Flags").toLong() & kRichTextFlags) && data.getShowRichText()) {
                text = data.getBaseProject()
                           .object("GetRequirement", idValue, int32_t(1), int32_t(1), int32_t(0))
                           .get("RichText")
                           .toString();
                if (!text.isEmpty())
                    object.nvp(QStringLiteral("hasRichText"), QStringLiteral("true"));
            }
            if (text.isEmpty())
                text = readText(value(u"OverflowText"));
            if (text.isEmpty())
                text = readText(value(u"RequirementText"));
            object.nvp(QStringLiteral("text"), text);
        }
        // Without a discussion index the pair is left out altogether, so "0" means that the index
        // exists but lacks this id.
        if (state.discInd)
            object.nvp(QStringLiteral("hasdiscs"),
                             state.discInd->exists(id) ? QStringLiteral("1") : QStringLiteral("0"));
        object.nvp(QStringLiteral("avail"), QStringLiteral("1"));
        AttrValues values;
        const int32_t requirementId = idValue.toLong();
        // Both fetches fill the same values object, which must be complete before the column nodes
        // are written from it.
        fetchUserDefFieldValues(requirementId, values);
        fetchUserDefListValues(requirementId, values);
        addAttrNodesToReq(object, values, viewPropertyList, reqs, row, requirementId, data);
        object.closeElement();
    } catch (...) {
        raiseCapturedError(captureError(QStringLiteral("VlIPOS.modIPOSXML.createReqObject")));
    }
}

}  // namespace vlipos
