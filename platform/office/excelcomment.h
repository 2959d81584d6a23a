#pragma once

// A cell's comment: Visible, and Shape, its box (Height and Width in points).

#include "office/excelobject.h"

namespace office {

// The largest box side, in points (the file keeps sides in pixels up to 65535).
inline constexpr double kMaxCommentSide = 49151;

class ExcelComment final : public ExcelObject<ExcelComment> {
public:
    ExcelComment(std::shared_ptr<ExcelSession> session, SheetRef sheet, CellAddress cell)
        : ExcelObject(std::move(session)), m_sheet(std::move(sheet)), m_cell(cell) {}

    bool visible() const { return live().visible; }
    void setVisible(bool on) { live().visible = on; }
    com::Ptr<com::Dispatchable> shape();

    // The comment, or 0x800401A8 when its sheet is gone.
    CellComment& live() const;
    static const com::DispatchTable& dispatchTable();

private:
    SheetRef m_sheet;
    CellAddress m_cell;
};

// A comment's box: sides in points, greater than 0 and at most kMaxCommentSide (else 1004).
class ExcelShape final : public ExcelObject<ExcelShape> {
public:
    ExcelShape(std::shared_ptr<ExcelSession> session, com::Ptr<ExcelComment> comment)
        : ExcelObject(std::move(session)), m_comment(std::move(comment)) {}

    double height() const { return m_comment->live().height; }
    void setHeight(double points);
    double width() const { return m_comment->live().width; }
    void setWidth(double points);
    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<ExcelComment> m_comment;
};

}  // namespace office
