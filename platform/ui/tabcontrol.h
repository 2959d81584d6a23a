#pragma once

#include <QTabWidget>

namespace ui {

class Pane;

// A tab control whose panes fill its page area. All tab captions are one
// caption text "General|Revision|..." (so that one resource text localises
// every tab); tabs can be hidden one by one; Switch follows every change of
// the current tab, by the user or by code, with the new and the old index.
class TabControl : public QTabWidget {
    Q_OBJECT
    Q_CLASSINFO("VbType", "vsIndexTab")
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    explicit TabControl(QWidget* parent = nullptr);

    // A new tab at the end with its pane (the pane's object name is `name`).
    Pane* addPane(const QString& name, const QString& caption = QString());
    Pane* pane(int index) const;
    int tabCount() const { return count(); }

    // The captions joined with "|". Setting it gives the pieces to the tabs
    // in order (a "|" at the very end adds nothing); more pieces than tabs
    // add tabs with empty panes, fewer leave the remaining captions.
    QString caption() const;
    void setCaption(const QString& captions);
    QString tabCaption(int index) const;
    void setTabCaption(int index, const QString& caption);

    // Per tab: its own tag and tool tip (localised one by one in tab strips).
    QString tabTag(int index) const;
    void setTabTag(int index, const QString& tag);
    QString tabToolTipText(int index) const { return tabToolTip(index); }
    void setTabToolTipText(int index, const QString& text) { setTabToolTip(index, text); }

    // The run time's CurrIndex.
    int currentTab() const { return currentIndex(); }
    void setCurrentTab(int index);

Q_SIGNALS:
    void switched(int newIndex, int oldIndex);

private:
    void checkIndex(int index) const;

    int m_current = -1;
};

// A tab strip: the same control, localised tab by tab from the tabs' tags.
class TabStrip : public TabControl {
    Q_OBJECT
    Q_CLASSINFO("VbType", "TabStrip")
public:
    using TabControl::TabControl;
};

}  // namespace ui
