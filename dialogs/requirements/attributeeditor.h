#pragma once

#include "requirements/attributewriter.h"

#include <QObject>

namespace ui {
class CommandButton;
class ListBox;
class TextBox;
}  // namespace ui

namespace vlrequirementgui {

class FrmVozOvaperty;

// How the rows of the Attributes tab are edited: a typed value is checked
// and written when its box loses the focus (a refused one keeps the focus in
// its box with a message); list values are chosen in the floating lists and
// written when the choice is committed; a custom type's own dialog writes
// its value. Nothing waits for OK.
class AttributeEditor final : public QObject {
    Q_OBJECT
public:
    explicit AttributeEditor(FrmVozOvaperty& window);

    AttributeWriter& writer() { return m_writer; }

    // Opens or closes the floating list of list row `index`.
    void toggleList(int index);
    // Runs the custom type's dialog of the "..." button `index`.
    void editCustomValue(int index);
    // A new value in the box that has the focus is checked and written as if
    // the focus left it; false when it was refused (the user was told).
    bool commitFocusedValue();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectValueBox(ui::TextBox* box);
    void connectListBox(ui::TextBox* box, int index);
    void connectFloatingLists();
    bool leaveValueBox(ui::TextBox& box);
    ui::TextBox* servedBox(const ui::ListBox& list) const;
    void commitSingleChoice();
    void closeSingleList(bool focusBox);
    void showMultiChoice();

    FrmVozOvaperty& m_window;
    AttributeWriter m_writer;
};

}  // namespace vlrequirementgui
