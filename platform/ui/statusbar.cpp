/*
 * Keeps a vector of panels in step with the labels that show them. Callers number panels from 1
 * while the vector counts from 0, and panel() is the common range check. Adding a panel or
 * changing a width lays all labels out again. The bar watches its parent's events to stay at the
 * bottom of the window.
 */
#include "ui/statusbar.h"

#include "ui/controlerror.h"
#include "ui/twips.h"

#include <QEvent>
#include <QLabel>

namespace ui {

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(false);
    if (parent)
        parent->installEventFilter(this);
    addPanel();
}

// With two panels, 0 and 3 both append and 1 inserts before the first. Both checks come before the
// label is made, so a refused call changes nothing.
int StatusBar::addPanel(int index, const QString& key, const QString& text) {
    if (index < 0 || index > panelCount() + 1)
        ControlError::raise(ControlError::IndexOutOfBounds);
    // Any number of panels may have an empty key, so only a real key is checked for a double.
    if (!key.isEmpty() && panelIndex(key) != 0)
        ControlError::raise(ControlError::KeyNotUnique);
    const int at = index == 0 ? panelCount() : index - 1;
    Panel added{key, DefaultPanelWidth, new QLabel(text, this)};
    added.label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_panels.insert(m_panels.begin() + at, added);
    relayout();
    return at + 1;
}

void StatusBar::removePanel(int index) {
    // Called only for its range check, which must come before the iterator is formed.
    panel(index);
    const auto it = m_panels.begin() + (index - 1);
    removeWidget(it->label);
    delete it->label;
    m_panels.erase(it);
}

void StatusBar::clearPanels() {
    while (!m_panels.empty())
        removePanel(panelCount());
}

QString StatusBar::panelKey(int index) const {
    return panel(index).key;
}

QString StatusBar::panelText(int index) const {
    return panel(index).label->text();
}

void StatusBar::setPanelText(int index, const QString& text) {
    panel(index).label->setText(text);
}

double StatusBar::panelWidth(int index) const {
    return panel(index).width;
}

void StatusBar::setPanelWidth(int index, double twips) {
    if (twips < 0)
        ControlError::raise(ControlError::InvalidPropertyValue);
    panel(index);
    m_panels[size_t(index - 1)].width = twips;
    relayout();
}

// An empty key finds the first panel that has none.
int StatusBar::panelIndex(const QString& key) const {
    for (size_t i = 0; i < m_panels.size(); ++i) {
        if (m_panels[i].key.compare(key, Qt::CaseInsensitive) == 0)
            return int(i) + 1;
    }
    return 0;
}

const StatusBar::Panel& StatusBar::panel(int index) const {
    if (index < 1 || index > panelCount())
        ControlError::raise(ControlError::IndexOutOfBounds);
    return m_panels[size_t(index - 1)];
}

// The labels are taken out and added again in vector order, which puts an inserted panel in its
// place. removeWidget hides a label without deleting it, hence the show().
void StatusBar::relayout() {
    for (const Panel& p : m_panels)
        removeWidget(p.label);
    for (const Panel& p : m_panels) {
        p.label->setFixedWidth(Twips::toPixelsX(p.width));
        addWidget(p.label);
        p.label->show();
    }
}

bool StatusBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        alignToWindow();
    // The event is passed on, so the window still handles its own resize.
    return QStatusBar::eventFilter(watched, event);
}

void StatusBar::alignToWindow() {
    const QWidget* window = parentWidget();
    const int barHeight = height();
    // The bar keeps its height: 20 high in a window of 400, it goes to y 380.
    setGeometry(0, window->height() - barHeight, window->width(), barHeight);
}

}  // namespace ui
