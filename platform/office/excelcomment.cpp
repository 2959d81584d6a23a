/*
 * Reaches a cell's comment by looking it up again at every access, from the sheet reference and
 * the cell address. The shape object holds the comment object and goes through the same lookup, so
 * both raise 0x800401A8 once the sheet is gone or the cell has no comment.
 */
#include "office/excelcomment.h"

#include "office/excelerrors.h"

namespace office {

namespace {
double checkedSide(double points, const char* property) {
    // Written as a negated range so that NaN, which fails every comparison, is refused too. 0 is
    // refused and 49151 accepted.
    if (!(points > 0 && points <= kMaxCommentSide))
        raiseRefused(QStringLiteral("Unable to set the %1 property of the Shape class: %2 points is out of range.")
                         .arg(QLatin1String(property))
                         .arg(points));
    return points;
}
}  // namespace

CellComment& ExcelComment::live() const {
    SheetModel& sheet = m_sheet.live();
    const auto found = sheet.comments.find(m_cell);
    if (found == sheet.comments.end())
        raiseExcelError(kErrExcelDisconnected, QStringLiteral("The object invoked has disconnected from its clients."));
    return found->second;
}

com::Ptr<com::Dispatchable> ExcelComment::shape() {
    // Called for its check alone: no shape is handed out for a comment that is gone.
    live();
    return com::makeObject<ExcelShape>(session(), com::Ptr<ExcelComment>(this));
}

const com::DispatchTable& ExcelComment::dispatchTable() {
    static const auto table = com::DispatchTable::of<ExcelComment>(QStringLiteral("Comment"))
        .get("Visible", &ExcelComment::visible)
        .let("Visible", &ExcelComment::setVisible)
        .get("Shape", &ExcelComment::shape);
    return table;
}

// The right side of an assignment is evaluated first, so a bad size raises 1004 even when the
// comment is gone, and the old height stays.
void ExcelShape::setHeight(double points) { m_comment->live().height = checkedSide(points, "Height"); }

void ExcelShape::setWidth(double points) { m_comment->live().width = checkedSide(points, "Width"); }

const com::DispatchTable& ExcelShape::dispatchTable() {
    static const auto table = com::DispatchTable::of<ExcelShape>(QStringLiteral("Shape"))
        .get("Height", &ExcelShape::height)
        .let("Height", &ExcelShape::setHeight)
        .get("Width", &ExcelShape::width)
        .let("Width", &ExcelShape::setWidth);
    return table;
}

}  // namespace office
