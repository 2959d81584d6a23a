/*
 * Passes the text of a finished line edit to the commit callback and leaves the model untouched,
 * so storing the text is up to the callback. Other editor types are ignored.
 */
#include "ui/labeleditdelegate_p.h"

#include <QLineEdit>

namespace ui {

LabelEditDelegate::LabelEditDelegate(Commit commit, QObject* parent)
    : QStyledItemDelegate(parent), m_commit(std::move(commit)) {}

void LabelEditDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        m_commit(index, line->text());
}

}  // namespace ui
