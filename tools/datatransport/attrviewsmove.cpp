/*
 * Creates the attribute views in the destination database for the fields of the move. One pass
 * over FieldKeyMap looks up the data type of each new field key and hands both to the view code;
 * errors go to ReportError.
 */
#include "modprojectmove.h"

#include "tools/shared/modattrviews.h"

#include "repository/database/database.h"

namespace datatransport::modProjectMove {

int32_t GetAttrDataType(MoveContext& move, int32_t attributeKey) {
    try {
        const QVariant type = move.destData->database()->scalar(
            QStringLiteral("Select DATATYPE from ") + markedTable(QStringLiteral("VLUSERDEFINEDFIELDS")) + QStringLiteral(" where ID = ?"),
            {attributeKey});
        // No row and a Null DATATYPE both give 0, as does the error path.
        return type.isValid() && !type.isNull() ? type.toInt() : 0;
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("GetAttrDataType"), e);
        return 0;
    }
}

void CreateAttrViews(MoveContext& move) {
    try {
        if (!tools::modAttrViews::HasViewDialect(move.destKind))
            return;
        move.keyMaps.FieldKeyMap.forEach([&](const clsKeyMap& field) {
            // The callback cannot end the loop, so after a failure the remaining fields are passed
            // over one by one.
            if (move.moveFailed)
                return;
            const int32_t type = GetAttrDataType(move, field.newKey());
            // Checked again because the lookup may just have failed, and its 0 alone does not show
            // that.
            if (move.moveFailed)
                return;
            try {
                tools::modAttrViews::CreateAttrViews(field.newKey(), type, *move.destData);
            } catch (const com::Error& e) {
                ReportError(move, QStringLiteral("CreateAttrViews"), e);
            }
        });
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("CreateAttrViews"), e);
    }
}

}  // namespace datatransport::modProjectMove
