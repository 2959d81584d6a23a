#pragma once

#include "ui/form.h"

namespace dialogs {
class DialogUtilities;
}
namespace ui {
class Label;
class TextBox;
class TreeView;
}  // namespace ui

namespace modelling {

// The add-ins' single-choice dialog: a flat tree of entries (shown text, key in the node's
// tag), OK and Cancel. Its user fills the tree, may change the captions, shows it modally and
// then reads OKBtnPressed and the selected node. OK and Cancel hide it, so both stay readable.
class SelectUCDiagForm : public ui::Form {
    Q_OBJECT
public:
    static constexpr qint32 kNothingChosenText = 240;

    explicit SelectUCDiagForm(dialogs::DialogUtilities& utilities);

    ui::TextBox& ReqNameText() const { return *m_name; }
    ui::Label& lblType() const { return *m_type; }
    ui::Label& lblList() const { return *m_list; }
    ui::TreeView& UCDiagTV() const { return *m_tree; }
    // The tag of the selected node; "" when none is selected.
    QString selectedKey() const;

    bool OKBtnPressed = false;

protected:
    void onLoad() override;
    // The labels at their design widths, each wider when its caption would not fit on one line.
    void showEvent(QShowEvent* event) override;

private:
    void confirm();
    void cancel();

    dialogs::DialogUtilities& m_utilities;
    ui::TextBox* m_name;
    ui::Label* m_type;
    ui::Label* m_list;
    ui::TreeView* m_tree;
};

}  // namespace modelling
