#pragma once

#include <QTreeView>
#include <QVariant>

#include <vector>

namespace ui {

class ImageList;
class ListViewDelegate;
class ListViewModel;

// A list view in report view over a light model: column headers with tags,
// rows with key, text, tag, sub-items with tags, small icon, state image and
// indent; single or extended multiple selection; sorting by a column; label
// editing of the first column with BeforeLabelEdit and AfterLabelEdit, either
// of which can cancel; hit testing on state icon, icon and label.
//
// Rows are numbered from 0 (the run time's ListItems index is row + 1).
// Keys are unique unless empty and may not be numeric ("invalid key").
// ItemClick and Click follow the mouse press, after the selection moved.
class ListView : public QTreeView {
    Q_OBJECT
    Q_CLASSINFO("VbType", "ListView")
public:
    enum class LabelEdit { Automatic = 0, Manual = 1 };
    enum HitFlags { HitNowhere = 1, HitOnItemIcon = 2, HitOnItemLabel = 4, HitOnItemStateIcon = 8 };
    struct HitTestInfo {
        int row = -1;
        int flags = HitNowhere;
        int column = 0;
    };

    explicit ListView(QWidget* parent = nullptr);
    ~ListView() override;

    // Columns (0-based); widths in twips.
    int addColumn(const QString& text, double widthTwips = 1440, int alignment = 0, const QString& tag = QString());
    int columnCount() const;
    QString columnText(int column) const;
    void setColumnText(int column, const QString& text);
    QString columnTag(int column) const;
    void setColumnTag(int column, const QString& tag);
    double columnWidth(int column) const;
    void setColumnWidth(int column, double widthTwips);
    void clearColumns();

    void setSmallIcons(ImageList* images);
    void setIcons(ImageList* images);
    void setStateImages(ImageList* images);

    // Rows. index -1 appends; a sorted list places the row by its text.
    int addItem(const QString& key, const QString& text, const QVariant& smallIcon = QVariant(), int index = -1,
                const QVariant& icon = QVariant());
    void removeItem(int row);
    void clear();
    int itemCount() const;
    int findKey(const QString& key) const;
    QString itemKey(int row) const;
    QString itemText(int row) const;
    void setItemText(int row, const QString& text);
    QString itemTag(int row) const;
    void setItemTag(int row, const QString& tag);
    // Sub-items are numbered from 1 (the second column).
    QString subItem(int row, int subItem) const;
    void setSubItem(int row, int subItem, const QString& text);
    QString subItemTag(int row, int subItem) const;
    void setSubItemTag(int row, int subItem, const QString& tag);
    QVariant smallIcon(int row) const;
    void setSmallIcon(int row, const QVariant& indexOrKey);
    QVariant itemIcon(int row) const;
    void setItemIcon(int row, const QVariant& indexOrKey);
    int stateImage(int row) const;
    void setStateImage(int row, int image);
    int indent(int row) const;
    void setIndent(int row, int indent);

    // Selection. SelectedItem is the row with the focus (-1 for none).
    bool isMultiSelect() const;
    void setMultiSelect(bool multiSelect);
    int selectedItem() const;
    void setSelectedItem(int row);
    bool isSelected(int row) const;
    void setSelected(int row, bool selected);
    std::vector<int> selectedRows() const;
    void selectAllRows();

    // Sorting: while Sorted is on, every change of the key or order sorts
    // again and new rows go to their place; turning it off keeps the order.
    bool isSorted() const { return m_sorted; }
    void setSorted(bool sorted);
    int sortKey() const { return m_sortKey; }
    void setSortKey(int column);
    int sortOrder() const { return m_sortOrder; }
    void setSortOrder(int order);

    LabelEdit labelEdit() const { return m_labelEdit; }
    void setLabelEdit(LabelEdit mode);
    void startLabelEdit(int row);

    // Position in pixels relative to the control (header included).
    HitTestInfo hitTest(const QPoint& position) const;
    HitTestInfo hitTestTwips(double x, double y) const;
    void ensureVisible(int row);
    // WM_SETREDRAW.
    void setRedraw(bool redraw) { setUpdatesEnabled(redraw); }

    ListViewModel* listModel() const { return m_model; }

Q_SIGNALS:
    void itemClick(int row);
    void click();
    void dblClick();
    void columnClick(int column);
    void beforeLabelEdit(int row, bool& cancel);
    void afterLabelEdit(int row, QString& newText, bool& cancel);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    void checkRow(int row) const;
    void commitLabel(int row, const QString& text);
    void resort();

    ListViewModel* m_model;
    ListViewDelegate* m_delegate;
    bool m_sorted = false;
    int m_sortKey = 0;
    int m_sortOrder = 0;
    LabelEdit m_labelEdit = LabelEdit::Automatic;
};

}  // namespace ui
