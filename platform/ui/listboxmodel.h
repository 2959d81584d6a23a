#pragma once

#include <QAbstractListModel>
#include <QStringList>

#include <vector>

namespace ui {

// The rows of a list box: a text and a 32-bit item data each. Light enough for
// lists of many thousand rows.
class ListBoxModel final : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ListBoxModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void insert(int row, const QString& text, qint32 data = 0);
    void append(const QStringList& texts);
    void remove(int row);
    void clear();

    QString text(int row) const { return m_rows[size_t(row)].text; }
    void setText(int row, const QString& text);
    qint32 itemData(int row) const { return m_rows[size_t(row)].data; }
    void setItemData(int row, qint32 data) { m_rows[size_t(row)].data = data; }
    int count() const { return int(m_rows.size()); }

private:
    struct Row {
        QString text;
        qint32 data = 0;
    };
    std::vector<Row> m_rows;
};

}  // namespace ui
