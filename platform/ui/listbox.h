#pragma once

#include <QListView>

#include <vector>

namespace ui {

class ListBoxModel;

// A list box over a light model: entries with 32-bit item data, single or
// multiple selection (simple: a click toggles an entry; extended: Shift and
// Ctrl extend the selection). Click follows every change of the selection
// or the current entry, once per user action or call, and every mouse click
// on an entry; clearing the list and adding entries run no Click.
class ListBox : public QListView {
    Q_OBJECT
    Q_CLASSINFO("VbType", "ListBox")
    Q_PROPERTY(QString text READ text)
public:
    enum class MultiSelect { None = 0, Simple = 1, Extended = 2 };

    explicit ListBox(QWidget* parent = nullptr);
    ListBox(QWidget* parent, MultiSelect multiSelect);

    ListBox* clone(QWidget* parent) const;

    MultiSelect multiSelect() const { return m_multiSelect; }
    bool isSorted() const { return m_sorted; }
    void setSorted(bool sorted) { m_sorted = sorted; }

    // Returns the new entry's index (NewIndex); sorted lists place it by text.
    int addItem(const QString& text, int index = -1);
    // Appends many entries at once (item data 0).
    void addItems(const QStringList& texts);
    void removeItem(int index);
    void clear();
    int listCount() const;
    int newIndex() const { return m_newIndex; }
    QString list(int index) const;
    void setList(int index, const QString& text);
    qint32 itemData(int index) const;
    void setItemData(int index, qint32 data);

    // Single selection: the selected entry, -1 for none. Multiple selection:
    // the entry with the focus.
    int listIndex() const;
    void setListIndex(int index);
    bool isSelected(int index) const;
    void setSelected(int index, bool selected);
    int selCount() const;
    // Ascending.
    std::vector<int> selectedRows() const;
    int topIndex() const;
    void setTopIndex(int index);

    // The text of ListIndex's entry.
    QString text() const;

    ListBoxModel* listModel() const { return m_model; }

Q_SIGNALS:
    void click();
    void dblClick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class ChangeScope;
    void noteChange();
    void checkIndex(int index) const;
    QModelIndex modelIndex(int index) const;

    ListBoxModel* m_model;
    MultiSelect m_multiSelect = MultiSelect::None;
    bool m_sorted = false;
    int m_newIndex = -1;
    int m_changeDepth = 0;
    bool m_changed = false;
    bool m_quiet = false;
};

}  // namespace ui
