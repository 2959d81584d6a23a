/*
 * Writes the requirements related to one requirement as child objects of a group, for either trace
 * direction. Both public functions use writeRels and differ only in the row set they take from the
 * current AttrMatrixState and in three column names. The state must therefore be filled before
 * they are called.
 */
#include "sql/tracerelations.h"

#include "builder/modmain.h"
#include "builder/viewbuilderdata.h"
#include "sql/attrmatrixelements.h"
#include "sql/attrmatrixstate.h"
#include "sql/sqlliterals.h"
#include "xml/attrmatrixvocabulary.h"

#include "com/error.h"

namespace vlipos {

namespace {

// The columns whose names depend on the trace direction; state, prefix and GUID have the same
// names in both row sets.
struct RelationColumns {
    const char16_t* key;
    const char16_t* tag;
    const char16_t* name;
};

void writeRels(const std::optional<SqlRows>& rows, const RelationColumns& names, ElementText& group, int32_t requirementId,
               const ViewBuilderData& data) {
    if (!rows)
        return;
    const std::vector<int>& of = rows->rowsOf(requirementId);
    // Leaves before the column lookups, so a requirement without relations cannot raise an error
    // for a missing column.
    if (of.empty())
        return;
    // The indexes are the same for each row, so they are resolved once ahead of the loop.
    const int key = rows->column(names.key);
    const int tag = rows->column(names.tag);
    const int name = rows->column(names.name);
    const int state = rows->column(u"State");
    const int prefix = rows->column(u"ExtProjPrefix");
    const int guid = rows->column(u"ExtProjectGuid");
    const bool withName = data.getShowIncludeName();
    for (const int row : of) {
        // A Null tag or name becomes empty text. With names shown, tag SR1 and name Login give
        // "SR1: Login".
        QString disp = fieldValueAs(rows->at(row, tag), 8).toString();
        if (withName)
            disp += QStringLiteral(": ") + fieldValueAs(rows->at(row, name), 8).toString();
        const com::Variant& relatedKey = rows->at(row, key);
        // Tested before the object is opened, so a Null key raises its error without leaving a
        // half-written object for this row; objects of earlier rows stay in the group.
        if (relatedKey.isNull())
            throw com::Error(com::kErrInvalidUseOfNull, QStringLiteral("VlIPOS"), QStringLiteral("Invalid use of Null"));
        group.openObj(attrmatrix::kTypeRelatedRequirement, QString(), QString(), disp);
        group.nvp(QStringLiteral("avail"), QStringLiteral("1"));
        group.nvp(QStringLiteral("relreqkey"), plainText(relatedKey));
        // Read as a whole number, so a Null state is written as "0".
        group.nvp(QStringLiteral("suspect"), QString::number(fieldValueAs(rows->at(row, state), 2).toLong()));
        group.nvp(QStringLiteral("projprefix"), fieldValueAs(rows->at(row, prefix), 8).toString());
        group.nvp(QStringLiteral("projGUID"), fieldValueAs(rows->at(row, guid), 8).toString());
        group.closeElement();
    }
}

}  // namespace

void writeTraceToRels(ElementText& group, int32_t requirementId, const ViewBuilderData& data) {
    try {
        // The related requirement is the one traced to, so its key comes from ToID.
        writeRels(AttrMatrixState::current().traceToRels, {u"ToID", u"ReqToPrefix", u"ReqToName"}, group, requirementId, data);
    } catch (...) {
        raiseCapturedError(captureError(QStringLiteral("VlIPOS.modIPOSXML.writeTraceToRels")));
    }
}

void writeTraceFromRels(ElementText& group, int32_t requirementId, const ViewBuilderData& data) {
    try {
        // The related requirement is the one the trace starts from, so its key comes from
        // ReqFromID.
        writeRels(AttrMatrixState::current().traceFromRels, {u"ReqFromID", u"ReqFromPrefix", u"ReqFromName"}, group, requirementId, data);
    } catch (...) {
        raiseCapturedError(captureError(QStringLiteral("VlIPOS.modIPOSXML.writeTraceFromRels")));
    }
}

}  // namespace vlipos
