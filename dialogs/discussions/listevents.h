#pragma once

#include <QObject>
#include <QPoint>

namespace vldiscussiongui {

class FrmDiscussMain;

// The events of the Discussions window's list: a row clicked makes it the current row, a click
// shows it and sets the commands, the right button opens the row menu, the thread mark and a
// double click expand or collapse a thread, a column header sorts the collapsed list by its
// column, Enter opens the properties. Keys that move the focus row move the current row too.
class ListEvents : public QObject {
    Q_OBJECT
public:
    explicit ListEvents(FrmDiscussMain& form);

    void itemClick(int row);
    void mouseUp();
    void mouseDown(int button, double x, double y);
    void dblClick();
    void columnClick(int column);
    // A key pressed in the list (the window passes it on); true for Enter, which goes no further.
    bool keyDown(int keyCode);
    void keyUp(int keyCode);
    void lostFocus();

protected:
    // Notes the button and place of the list's double clicks.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Expands a collapsed row, collapses any other.
    void toggle(int row, bool expand);

    FrmDiscussMain& m_form;
    // The double click being handled: its button and where it was (list coordinates).
    Qt::MouseButton m_dblClickButton = Qt::NoButton;
    QPoint m_dblClickAt;
};

}  // namespace vldiscussiongui
