#pragma once

#include <QStatusBar>
#include <QString>

#include <vector>

class QLabel;

namespace ui {

// A status bar with panels (the Panels collection): each panel has a key, a
// text and a width in twips. Panels are numbered from 1; a number outside
// raises "index out of bounds" (35600), a key given twice "key is not
// unique" (35602). A new bar has one panel. The bar keeps to the bottom of
// its window, as wide as the window.
class StatusBar : public QStatusBar {
    Q_OBJECT
    Q_CLASSINFO("VbType", "StatusBar")
public:
    static constexpr double DefaultPanelWidth = 1440;  // twips

    explicit StatusBar(QWidget* parent = nullptr);

    int panelCount() const { return int(m_panels.size()); }
    // A panel at `index` (0: after the last); returns its number.
    int addPanel(int index = 0, const QString& key = QString(), const QString& text = QString());
    void removePanel(int index);
    void clearPanels();

    QString panelKey(int index) const;
    QString panelText(int index) const;
    void setPanelText(int index, const QString& text);
    double panelWidth(int index) const;
    void setPanelWidth(int index, double twips);
    // The number of the panel with that key, letter case aside; 0 when none.
    int panelIndex(const QString& key) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Panel {
        QString key;
        double width = DefaultPanelWidth;
        QLabel* label = nullptr;  // owned by the bar
    };
    const Panel& panel(int index) const;
    void relayout();
    void alignToWindow();

    std::vector<Panel> m_panels;
};

}  // namespace ui
