/*
 * Splits a row's first cell into indent, state image, icon and label, and paints and edits by that
 * split. The model supplies the image lists and the row's indent and state through its roles; the
 * geometry is worked out anew on each call, so nothing here needs refreshing when they change.
 */
#include "ui/listviewdelegate_p.h"

#include "ui/imagelist.h"
#include "ui/listviewmodel.h"

#include <QPainter>

namespace ui {

// With 16-pixel images, indent 1 and both lists set, a 200-pixel cell at x 0 gives indent 0-15,
// state 16-31, icon 32-51 and label 52-199. An absent list gives a part of zero width.
ListRowParts ListRowParts::of(const QRect& cell, int indent, bool hasStateImages, bool hasSmallIcons,
                              const QSize& imageSize) {
    ListRowParts p;
    int x = cell.left();
    const int w = imageSize.width();
    p.indent = QRect(x, cell.top(), std::max(0, indent) * w, cell.height());
    x += p.indent.width();
    p.state = QRect(x, cell.top(), hasStateImages ? w : 0, cell.height());
    x += p.state.width();
    p.icon = QRect(x, cell.top(), hasSmallIcons ? w + 4 : 0, cell.height());
    x += p.icon.width();
    // QRect::right() is the last pixel inside, hence the + 1. A column too narrow for the images
    // gets an empty label, not a negative width.
    p.label = QRect(x, cell.top(), std::max(0, cell.right() + 1 - x), cell.height());
    return p;
}

ListViewDelegate::ListViewDelegate(const ListViewModel& model, Commit commit, QObject* parent)
    : LabelEditDelegate(std::move(commit), parent), m_model(model) {}

ListRowParts ListViewDelegate::partsOf(const QRect& cell, const QModelIndex& index) const {
    // The state images' size, when there are any, also sets the icon's width.
    const QSize size = m_model.stateImages()   ? m_model.stateImages()->imageSize()
                       : m_model.smallIcons() ? m_model.smallIcons()->imageSize()
                                              : QSize(16, 16);
    return ListRowParts::of(cell, index.data(ListViewModel::IndentRole).toInt(), m_model.stateImages() != nullptr,
                            m_model.smallIcons() != nullptr, size);
}

void ListViewDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (index.column() != 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const ListRowParts parts = partsOf(option.rect, index);
    if (ImageList* states = m_model.stateImages()) {
        const int state = index.data(ListViewModel::StateImageRole).toInt();
        const QIcon icon = states->icon(state);
        // State 0 draws nothing, but its space stays reserved, so labels line up.
        if (state > 0 && !icon.isNull()) {
            const QSize size = states->imageSize();
            const QRect r(QPoint(parts.state.left(), parts.state.center().y() - size.height() / 2), size);
            icon.paint(painter, r);
        }
    }
    // The icon and the label, highlighted together when selected.
    QStyleOptionViewItem rest = option;
    // Moving the left edge keeps the selection highlight off the indent and state image.
    rest.rect.setLeft(parts.icon.left());
    if (!m_model.smallIcons())
        rest.rect.setLeft(parts.label.left());
    QStyledItemDelegate::paint(painter, rest, index);
}

void ListViewDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
    const ListRowParts parts = partsOf(option.rect, index);
    editor->setGeometry(parts.label);
}

}  // namespace ui
