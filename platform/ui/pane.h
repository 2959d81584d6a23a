#pragma once

#include <QWidget>

namespace ui {

// An elastic pane: the page of one tab of a tab control, filling the tab's
// area; its controls are placed relative to its corner.
class Pane : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("VbType", "vsElastic")
public:
    explicit Pane(QWidget* parent = nullptr);
};

}  // namespace ui
