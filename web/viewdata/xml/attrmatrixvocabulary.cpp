/*
 * Finds the description of an attribute-matrix system column by its code in one constant table,
 * which pairs each code with a fixed name and a pointer to the member holding its label.
 */
#include "xml/attrmatrixvocabulary.h"

#include <array>

namespace vlipos::attrmatrix {

const SystemColumn* systemColumn(int32_t code) {
    // Labels are member pointers, not texts, so the table can be shared by all threads while each
    // caller applies them to its own thread's CommonResourceTexts. Returned pointers stay valid
    // because the table is static.
    static const std::array<SystemColumn, 10> columns = {{
        {kColUniqueId, QStringLiteral("unique id"), &CommonResourceTexts::sVPTagName_Key},
        {kColLocation, QStringLiteral("location"), &CommonResourceTexts::sVPTagName_Container},
        {kColRootTag, QStringLiteral("root tag"), &CommonResourceTexts::sVPTagName_RootNumber},
        {kColDate, QStringLiteral("date"), &CommonResourceTexts::sVPTagName_VersionDateTime},
        {kColRevision, QStringLiteral("revision"), &CommonResourceTexts::sVPTagName_VersionNumber},
        {kColReason, QStringLiteral("reason"), &CommonResourceTexts::sVPTagName_VersionReason},
        {kColAuthor, QStringLiteral("author"), &CommonResourceTexts::sVPTagName_VersionUser},
        {kColTracedFrom, QStringLiteral("traced from"), &CommonResourceTexts::sVPTagName_TraceFrom},
        {kColTracedTo, QStringLiteral("traced to"), &CommonResourceTexts::sVPTagName_TraceTo},
        {kColPackage, QStringLiteral("package"), &CommonResourceTexts::sVPTagName_Package},
    }};
    // Codes are compared whole, not as bits: -32 finds "date", while -36 finds nothing.
    for (const SystemColumn& column : columns)
        if (column.code == code)
            return &column;
    return nullptr;
}

}  // namespace vlipos::attrmatrix
