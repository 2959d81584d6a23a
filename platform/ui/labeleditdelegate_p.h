#pragma once

#include <QStyledItemDelegate>

#include <functional>

namespace ui {

// An item delegate that hands the text of a finished label edit to its view,
// which asks its AfterLabelEdit handlers before it stores it.
class LabelEditDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using Commit = std::function<void(const QModelIndex& index, const QString& text)>;

    LabelEditDelegate(Commit commit, QObject* parent);

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    Commit m_commit;
};

}  // namespace ui
