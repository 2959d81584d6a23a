/*
 * Adds checked indexes, joined captions and per-tab tags to Qt's tab widget. The accessors defined
 * here that take an index go through checkIndex first, so a bad index raises the control error
 * before a tab is touched. Changes of the current tab arrive through Qt's own signal, which the
 * constructor turns into switched.
 */
#include "ui/tabcontrol.h"

#include "ui/controlerror.h"
#include "ui/pane.h"

#include <QTabBar>
#include <QVariant>

namespace ui {

TabControl::TabControl(QWidget* parent) : QTabWidget(parent) {
    // Qt reports only the new index, so m_current remembers the previous one. It is updated before
    // the emit, so a slot that changes the tab again gets the right old index. The first tab added
    // gives switched(0, -1).
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        const int old = m_current;
        m_current = index;
        if (index != old)
            Q_EMIT switched(index, old);
    });
}

void TabControl::checkIndex(int index) const {
    if (index < 0 || index >= count())
        ControlError::raise(ControlError::InvalidPropertyIndex);
}

Pane* TabControl::addPane(const QString& name, const QString& caption) {
    auto* pane = new Pane(this);
    pane->setObjectName(name);
    addTab(pane, caption);
    return pane;
}

Pane* TabControl::pane(int index) const {
    checkIndex(index);
    // A page that was not added as a Pane yields nullptr, not an error.
    return qobject_cast<Pane*>(widget(index));
}

QString TabControl::caption() const {
    QStringList captions;
    for (int i = 0; i < count(); ++i)
        captions << tabText(i);
    return captions.join(QLatin1Char('|'));
}

void TabControl::setCaption(const QString& captions) {
    QStringList pieces = captions.split(QLatin1Char('|'));
    // "A|B|" splits into "A", "B" and an empty piece, which is dropped here. An empty text is a
    // single piece and stays, so it clears the first caption.
    if (pieces.size() > 1 && pieces.last().isEmpty())
        pieces.removeLast();
    for (int i = 0; i < pieces.size(); ++i) {
        if (i >= count())
            addPane(QString(), pieces[i]);
        else
            setTabText(i, pieces[i]);
    }
}

QString TabControl::tabCaption(int index) const {
    checkIndex(index);
    return tabText(index);
}

void TabControl::setTabCaption(int index, const QString& caption) {
    checkIndex(index);
    setTabText(index, caption);
}

QString TabControl::tabTag(int index) const {
    checkIndex(index);
    return tabBar()->tabData(index).toString();
}

void TabControl::setTabTag(int index, const QString& tag) {
    checkIndex(index);
    tabBar()->setTabData(index, tag);
}

void TabControl::setCurrentTab(int index) {
    checkIndex(index);
    setCurrentIndex(index);
}

}  // namespace ui
