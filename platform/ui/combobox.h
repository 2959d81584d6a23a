#pragma once

#include <QComboBox>

namespace ui {

// A combo box: a drop-down list (no typing) or a drop-down combo (typing).
// Entries carry a 32-bit item data; ListIndex is -1 until an entry is chosen
// (adding entries chooses none). Choosing another entry, by the user or by
// code, runs the Click handling; choosing the chosen entry again does not.
class ComboBox : public QComboBox {
    Q_OBJECT
    Q_CLASSINFO("VbType", "ComboBox")
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    enum class Style { DropDownCombo = 0, DropDownList = 2 };

    explicit ComboBox(QWidget* parent = nullptr);
    ComboBox(QWidget* parent, Style style);

    ComboBox* clone(QWidget* parent) const;

    Style style() const { return m_style; }

    // Adds at the end (or at index; sorted boxes place it by text) and
    // returns the new entry's index (the run time's NewIndex).
    int addItem(const QString& text, qint32 itemData = 0, int index = -1);
    void removeItem(int index);
    void clear();
    int listCount() const { return count(); }
    int newIndex() const { return m_newIndex; }
    QString list(int index) const;

    qint32 itemData(int index) const;
    void setItemData(int index, qint32 data);

    int listIndex() const { return currentIndex(); }
    void setListIndex(int index);

    // The chosen entry's text, or the typed text of a drop-down combo.
    QString text() const;
    void setText(const QString& text);

    bool isLocked() const { return m_locked; }
    void setLocked(bool locked);
    bool isSorted() const { return m_sorted; }
    void setSorted(bool sorted) { m_sorted = sorted; }

    // The first entry from after `start` (wrapping round) whose text begins
    // with `prefix`, without regard to case; -1 when none (CB_FINDSTRING).
    int findString(const QString& prefix, int start = -1) const;

    void showPopup() override;

Q_SIGNALS:
    void click();
    // The list is about to drop down (DropDown): its entries may be rebuilt here.
    void dropDown();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    Style m_style = Style::DropDownList;
    int m_newIndex = -1;
    bool m_locked = false;
    bool m_sorted = false;
};

}  // namespace ui
