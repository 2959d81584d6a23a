/*
 * Writes the matrix's column headings as one object and appends it to the root. The property list
 * mixes two kinds of code: values below 1 are looked up as system columns, the others as
 * attributes of the requirement type. Codes whose attribute isn't found are zeroed in a local
 * copy, which is stored back once, on success and on failure alike.
 */
#include "sql/attrmatrixheader.h"

#include "builder/modmain.h"
#include "builder/viewbuilderdata.h"
#include "sql/attrmatrixelements.h"
#include "sql/attrmatrixstate.h"
#include "xml/attrmatrixvocabulary.h"

#include "com/error.h"

namespace vlipos {

namespace {

constexpr int32_t kLookupByKey = 1;

// The attribute of the requirement type, or Nothing when the lookup fails.
Outside attributeOf(const Outside& reqType, int32_t key) {
    // Without a requirement type each attribute lookup gives Nothing, so the caller zeroes every
    // code from 1 up.
    if (!reqType)
        return Outside();
    try {
        return reqType.object("Attrs").object("Item", QString::number(key), kLookupByKey);
    } catch (const com::Error&) {
        return Outside();
    }
}

Outside reqTypeOf(const Outside& project, int32_t reqTypeKey) {
    try {
        return project.object("ReqTypes").object("Item", reqTypeKey, kLookupByKey);
    } catch (const com::Error&) {
        return Outside();
    }
}

}  // namespace

void writeAttrMatrixHeaderObj_(ViewBuilderData& data, int32_t reqTypeKey, ElementText& root) {
    std::vector<int32_t> list = data.getViewPropertyList();
    bool changed = false;
    try {
        AttrMatrixState& state = AttrMatrixState::current();
        ElementText header;
        header.openObj(attrmatrix::kTypeHeader, QStringLiteral("0"), QString(), QStringLiteral("header"));
        header.nvp(QStringLiteral("requirements"), QStringLiteral("Requirements"));
        const Outside reqType = reqTypeOf(data.getReqsProject(), reqTypeKey);
        // Taken by reference, so that zeroing a code changes the list that is stored back. For
        // example, 12, 15 becomes 12, 0 when 15 isn't found.
        for (int32_t& code : list) {
            if (code < 1) {
                const attrmatrix::SystemColumn* column = attrmatrix::systemColumn(code);
                if (!column)
                    continue;
                header.nvp(column->pairName, commonResourceTexts().*(column->label));
                if (code == attrmatrix::kColTracedTo)
                    state.traceToWanted = true;
                if (code == attrmatrix::kColTracedFrom)
                    state.traceFromWanted = true;
                continue;
            }
            const Outside attribute = attributeOf(reqType, code);
            if (!attribute) {
                code = 0;
                changed = true;
                continue;
            }
            // A hidden attribute gets no heading but keeps its code in the list.
            if (attribute.get("Hidden").toBool())
                continue;
            header.nvp(QString::number(code), attribute.get("Label").toString());
        }
        header.closeElement();
        // The header is built apart and appended last, so an error on the way leaves the root
        // without a half-written object.
        root.append(header.take());
    } catch (...) {
        // The error is captured before the list is stored, so that it can still be raised
        // afterwards.
        const CapturedError error = captureError(QStringLiteral("VlIPOS.modIPOSXML.writeAttrMatrixHeaderObj_"));
        if (changed)
            data.SetViewPropertyList(list);
        raiseCapturedError(error);
    }
    if (changed)
        data.SetViewPropertyList(list);
}

}  // namespace vlipos
