/*
 * Adapts Qt's combo box so that adding, removing and clearing entries never counts as a choice,
 * while a changed index does. Qt's index signal is forwarded as click, and the methods that alter
 * the list block signals while they put the chosen index right. Bad indexes and values are raised
 * as control errors before anything changes. Locking is checked in the popup, key and wheel
 * handlers, since the box itself stays enabled.
 */
#include "ui/combobox.h"

#include "ui/controlerror.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace ui {

ComboBox::ComboBox(QWidget* parent) : ComboBox(parent, Style::DropDownList) {}

ComboBox::ComboBox(QWidget* parent, Style style) : QComboBox(parent), m_style(style) {
    // Only an editable box has a line edit; lineEdit() is null otherwise, so the other methods ask
    // isEditable() first.
    setEditable(style == Style::DropDownCombo);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(8);
    connect(this, &QComboBox::currentIndexChanged, this, [this] { Q_EMIT click(); });
}

// Copies the style, sorting and lock but no entries.
ComboBox* ComboBox::clone(QWidget* parent) const {
    auto* box = new ComboBox(parent, m_style);
    box->setSorted(m_sorted);
    box->setLocked(m_locked);
    return box;
}

int ComboBox::addItem(const QString& text, qint32 data, int index) {
    // The upper bound is checked for sorted boxes too, though they then work out their own index.
    // A negative index means the end.
    if (index > count())
        ControlError::raise(ControlError::InvalidPropertyValue);
    if (m_sorted) {
        index = 0;
        // Equal texts go after those already there: "b" added to A, B, C gets index 2.
        while (index < count() && QComboBox::itemText(index).compare(text, Qt::CaseInsensitive) <= 0)
            ++index;
    } else if (index < 0) {
        index = count();
    }
    const int chosen = currentIndex();
    {
        // Qt chooses the first entry added to an empty list; the run time does not.
        const QSignalBlocker blocker(this);
        insertItem(index, text, QVariant::fromValue(data));
        // An entry put at or before the chosen one moves it down: with 2 chosen, inserting at 1
        // keeps 3, inserting at 3 keeps 2.
        const int keep = chosen < 0 ? -1 : (index <= chosen ? chosen + 1 : chosen);
        QComboBox::setCurrentIndex(keep);
        if (keep < 0 && isEditable())
            lineEdit()->clear();
    }
    m_newIndex = index;
    return index;
}

void ComboBox::removeItem(int index) {
    if (index < 0 || index >= count())
        ControlError::raise(ControlError::InvalidPropertyIndex);
    // Removing the chosen entry leaves none chosen, without a Click.
    const bool chosen = index == currentIndex();
    // Removing an entry above the chosen one shifts its index, which must not count as a Click
    // either.
    const QSignalBlocker blocker(this);
    QComboBox::removeItem(index);
    if (chosen)
        QComboBox::setCurrentIndex(-1);
}

void ComboBox::clear() {
    const QSignalBlocker blocker(this);
    QComboBox::clear();
    m_newIndex = -1;
}

QString ComboBox::list(int index) const {
    if (index < 0 || index >= count())
        ControlError::raise(ControlError::InvalidPropertyIndex);
    return QComboBox::itemText(index);
}

qint32 ComboBox::itemData(int index) const {
    if (index < 0 || index >= count())
        ControlError::raise(ControlError::InvalidPropertyIndex);
    return QComboBox::itemData(index).value<qint32>();
}

void ComboBox::setItemData(int index, qint32 data) {
    if (index < 0 || index >= count())
        ControlError::raise(ControlError::InvalidPropertyIndex);
    QComboBox::setItemData(index, QVariant::fromValue(data));
}

void ComboBox::setListIndex(int index) {
    // -1 is allowed and chooses no entry.
    if (index < -1 || index >= count())
        ControlError::raise(ControlError::InvalidPropertyValue);
    setCurrentIndex(index);
}

QString ComboBox::text() const {
    if (isEditable())
        return lineEdit()->text();
    return currentIndex() >= 0 ? QComboBox::itemText(currentIndex()) : QString();
}

void ComboBox::setText(const QString& text) {
    // Typed text need not match an entry.
    if (isEditable()) {
        lineEdit()->setText(text);
        return;
    }
    // A drop-down list takes only the text of one of its entries, or none (no entry chosen).
    if (text.isEmpty()) {
        setCurrentIndex(-1);
        return;
    }
    // MatchFixedString compares whole texts without regard to case, so "weekly" finds "Weekly".
    const int index = findText(text, Qt::MatchFixedString);
    if (index < 0)
        ControlError::raise(ControlError::InvalidPropertyValue);
    setCurrentIndex(index);
}

void ComboBox::setLocked(bool locked) {
    m_locked = locked;
    if (isEditable())
        lineEdit()->setReadOnly(locked);
}

int ComboBox::findString(const QString& prefix, int start) const {
    const int n = count();
    for (int step = 1; step <= n; ++step) {
        // The search begins after start and tests start itself last: with 4 entries and start 2 it
        // tries 3, 0, 1, 2. An empty list never gets here, so n is not 0.
        const int i = ((start < 0 ? -1 : start) + step) % n;
        if (QComboBox::itemText(i).startsWith(prefix, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

void ComboBox::showPopup() {
    if (m_locked)
        return;
    Q_EMIT dropDown();
    QComboBox::showPopup();
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
    if (m_locked) {
        switch (event->key()) {
        // Ignored keys pass on to the parent, so focus can still move and Enter and Esc still
        // reach the window. Other keys are swallowed.
        case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Escape: case Qt::Key_Return: case Qt::Key_Enter:
            event->ignore();
            return;
        default:
            event->accept();
            return;
        }
    }
    QComboBox::keyPressEvent(event);
}

void ComboBox::wheelEvent(QWheelEvent* event) {
    if (m_locked)
        return;
    QComboBox::wheelEvent(event);
}

}  // namespace ui
