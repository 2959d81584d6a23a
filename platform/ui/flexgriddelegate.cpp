/*
 * Draws and edits grid cells according to the model's column settings. A column's comboList
 * selects the editor: a drop-down for a list of entries, a line edit for an empty list or for the
 * button list, which also puts a button on the current cell. An edit runs from createEditor
 * through setEditorData to setModelData, which passes the text to m_commit instead of writing to
 * the model, so the callback's owner decides what becomes of it.
 */
#include "ui/flexgriddelegate_p.h"

#include "ui/flexgridmodel_p.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>

namespace ui {

namespace {
constexpr int kHorizontalMargin = 3;
const QString kButtonList = QStringLiteral("...");
}  // namespace

// The mask "##.#" becomes "[0-9]?[0-9]?\.[0-9]?", which matches "12.5" and "1." but not "1",
// because the escaped literal is required while each digit is optional.
QString editMaskPattern(const QString& mask) {
    QString pattern;
    for (const QChar c : mask)
        pattern += c == u'#' ? QStringLiteral("[0-9]?") : QRegularExpression::escape(QString(c));
    return pattern;
}

// The model and the view are held by reference, so both must outlive the delegate.
FlexGridDelegate::FlexGridDelegate(const FlexGridModel& model, const QAbstractItemView& view, Commit commit, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model), m_view(view), m_commit(std::move(commit)) {}

QRect FlexGridDelegate::buttonRect(const QRect& cell) {
    // The button is as wide as the cell is high, but never wider than the cell. For a cell 100
    // wide and 20 high at x = 0, right() is 99, so the button starts at 80 and ends flush with the
    // cell.
    const int side = std::min(cell.height(), cell.width());
    return QRect(cell.right() - side + 1, cell.top(), side, cell.height());
}

bool FlexGridDelegate::hasButton(const QModelIndex& index) const {
    return index == m_view.currentIndex() && (index.flags() & Qt::ItemIsEditable) &&
           m_model.column(index.column()).comboList == kButtonList;
}

void FlexGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    if (index.data(FlexGridModel::FixedRole).toBool()) {
        QStyleOptionHeader header;
        header.initFrom(widget);
        header.rect = option.rect;
        header.text = index.data(Qt::DisplayRole).toString();
        header.textAlignment = Qt::AlignCenter;
        header.state = QStyle::State_Enabled | QStyle::State_Raised;
        header.position = QStyleOptionHeader::Middle;
        painter->save();
        // The model's font sets only the weight; resolve() takes family and size from the painter.
        // The surrounding save and restore keep the bold out of the cells painted next.
        if (const QVariant font = index.data(Qt::FontRole); font.isValid())
            painter->setFont(font.value<QFont>().resolve(painter->font()));
        style->drawControl(QStyle::CE_Header, &header, painter, widget);
        painter->restore();
        return;
    }
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    // The current cell is shown by the selection colours alone: the focus frame is dropped, and
    // the selected state is forced even if the view's selection does not include the cell.
    item.state &= ~QStyle::State_HasFocus;
    if (index == m_view.currentIndex())
        item.state |= QStyle::State_Selected;
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    if (hasButton(index)) {
        QStyleOptionButton button;
        button.initFrom(widget);
        button.rect = buttonRect(option.rect);
        button.text = kButtonList;
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
    }
}

QSize FlexGridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.rwidth() += 2 * kHorizontalMargin;
    // Every unfixed cell of a button column reserves the button's width, not just the current one,
    // so the hint stays the same as the current cell moves. A hint of 50 by 20 grows to 56 and
    // then to 76.
    if (m_model.column(index.column()).comboList == kButtonList && !index.data(FlexGridModel::FixedRole).toBool())
        size.rwidth() += size.height();
    return size;
}

QWidget* FlexGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    const FlexGridModel::Column& column = m_model.column(index.column());
    if (!column.comboList.isEmpty() && column.comboList != kButtonList) {
        auto* combo = new QComboBox(parent);
        combo->addItems(column.comboList.split(u'|'));
        // createEditor is const but the signals are not, hence the cast. The activated signal
        // comes only from a user's choice, so the setCurrentIndex call in setEditorData does not
        // end the edit.
        auto* self = const_cast<FlexGridDelegate*>(this);
        // Choosing an entry ends the edit, as in a drop-down list.
        connect(combo, &QComboBox::activated, self, [self, combo] {
            Q_EMIT self->commitData(combo);
            Q_EMIT self->closeEditor(combo, QAbstractItemDelegate::SubmitModelCache);
        });
        return combo;
    }
    auto* line = new QLineEdit(parent);
    line->setFrame(false);
    if (!column.editMask.isEmpty())
        line->setValidator(new QRegularExpressionValidator(QRegularExpression(editMaskPattern(column.editMask)), line));
    return line;
}

void FlexGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // The match ignores letter case. A text missing from the list gives -1, which leaves the
        // box without a choice; setModelData then commits nothing and the cell keeps its text.
        combo->setCurrentIndex(combo->findText(text, Qt::MatchFixedString));
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // A text that does not fit the mask is not forced into it.
        line->setText(text);
        line->selectAll();
    }
}

void FlexGridDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (combo->currentIndex() >= 0)
            m_commit(index, combo->currentText());
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        m_commit(index, line->text());
}

void FlexGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const {
    // The editor covers the whole cell, not just the text area that the base class would give it.
    editor->setGeometry(option.rect);
}

}  // namespace ui
