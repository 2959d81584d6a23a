#pragma once

#include "ui/imagelist.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QStringList>

#include <vector>


namespace ui {

// The rows and columns of a report-view list: per row a key, text, tag,
// sub-items with tags, small icon, icon, state image and indent. Rows are
// kept in display order; sorting reorders them.
class ListViewModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int StateImageRole = Qt::UserRole + 1;
    static constexpr int IndentRole = Qt::UserRole + 2;

    struct Column {
        QString text;
        QString tag;
        double widthTwips = 1440;
        int alignment = 0;  // 0 left, 1 right, 2 centre
    };

    struct Row {
        QString key;
        QString text;
        QString tag;
        QStringList subItems;
        QStringList subItemTags;
        QVariant smallIcon;
        QVariant icon;
        int stateImage = 0;
        int indent = 0;
    };

    explicit ListViewModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Columns.
    int addColumn(const Column& column);
    const Column& column(int index) const { return m_columns[size_t(index)]; }
    void setColumn(int index, const Column& column);
    int columns() const { return int(m_columns.size()); }
    void clearColumns();

    // Rows. insertRow checks the key (unique unless empty, not numeric).
    void insertRow(int index, Row row);
    void removeRow(int index);
    void clearRows();
    const Row& row(int index) const { return m_rows[size_t(index)]; }
    Row& mutableRow(int index) { return m_rows[size_t(index)]; }
    void rowChanged(int index);
    int rows() const { return int(m_rows.size()); }
    int findKey(const QString& key) const;

    // Stable sort by the text of a column (0: the row text), without regard
    // to case; selection and current row follow their rows.
    void sortBy(int column, bool descending);
    // Where a row would go in the current sort.
    int sortedPosition(const QString& text, int column, bool descending) const;
    QString sortText(int row, int column) const;

    void setSmallIcons(ImageList* list);
    void setIcons(ImageList* list) { m_icons = list; }
    void setStateImages(ImageList* list);
    ImageList* smallIcons() const { return m_smallIcons; }
    ImageList* icons() const { return m_icons; }
    ImageList* stateImages() const { return m_stateImages; }

private:
    void checkKey(const QString& key) const;

    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    mutable QHash<QString, int> m_keys;
    mutable bool m_keysValid = true;
    QPointer<ImageList> m_smallIcons;
    QPointer<ImageList> m_icons;
    QPointer<ImageList> m_stateImages;
};

}  // namespace ui
