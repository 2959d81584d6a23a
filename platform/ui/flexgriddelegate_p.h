#pragma once

#include <QStyledItemDelegate>

#include <functional>

class QAbstractItemView;

namespace ui {

class FlexGridModel;

// Paints the fixed cells as headings, the current cell highlighted and the
// button of a current "..." cell; makes each column's editor (a drop-down
// list, a masked or a plain line edit) and hands a finished edit's text to
// the grid.
class FlexGridDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using Commit = std::function<void(const QModelIndex& index, const QString& text)>;

    FlexGridDelegate(const FlexGridModel& model, const QAbstractItemView& view, Commit commit, QObject* parent);

    // The button at the right of a cell.
    static QRect buttonRect(const QRect& cell);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    bool hasButton(const QModelIndex& index) const;

    const FlexGridModel& m_model;
    const QAbstractItemView& m_view;
    Commit m_commit;
};

// The validator pattern of an edit mask: each '#' one digit or none, other
// characters as they stand.
QString editMaskPattern(const QString& mask);

}  // namespace ui
