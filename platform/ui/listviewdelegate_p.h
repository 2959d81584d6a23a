#pragma once

#include "ui/labeleditdelegate_p.h"

#include <QRect>

namespace ui {

class ListViewModel;

// Where the parts of a row's first cell lie: indent, state image, small icon
// and label, left to right. Painting and hit testing both use it.
struct ListRowParts {
    QRect indent;
    QRect state;
    QRect icon;
    QRect label;

    static ListRowParts of(const QRect& cell, int indent, bool hasStateImages, bool hasSmallIcons, const QSize& imageSize);
};

// Paints the first cell with its indent and state image before the usual icon
// and text, and hands label edits to the list view.
class ListViewDelegate final : public LabelEditDelegate {
    Q_OBJECT
public:
    ListViewDelegate(const ListViewModel& model, Commit commit, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    ListRowParts partsOf(const QRect& cell, const QModelIndex& index) const;

private:
    const ListViewModel& m_model;
};

}  // namespace ui
