#pragma once

#include "ui/form.h"

namespace ui {
class CheckBox;
class ComboBox;
class CommandButton;
class DateTimePicker;
class ImageList;
class ListView;
class Menu;
class OptionButton;
class Pane;
class ProgressBar;
class TabControl;
class TextBox;
class Timer;
class TreeView;
class VScrollBar;
}  // namespace ui

namespace ui::testing {

// A tabbed properties dialog for tests and screenshots, with a control of
// every kind: text boxes (one line with a maximum length, several lines,
// read-only), a drop-down list, check box, option buttons in a frame, a
// date-time picker, progress bar, scroll bar, a threaded list view with
// state images and indents, a tree view that reads its children when a node
// first expands, image lists, a timer and a pop-up menu.
class SamplePropertiesForm final : public Form {
    Q_OBJECT
public:
    explicit SamplePropertiesForm(Services& services);

    TabControl* tabs;
    Pane* general;
    Pane* options;
    Pane* discussions;
    Pane* packages;
    ComboBox* type;
    TextBox* name;
    TextBox* text;
    TextBox* package;
    CommandButton* browse;
    CheckBox* restrict;
    OptionButton* up;
    OptionButton* down;
    DateTimePicker* due;
    ProgressBar* progress;
    VScrollBar* scroll;
    ListView* threads;
    TreeView* tree;
    ImageList* smallIcons;
    ImageList* stateIcons;
    ImageList* folderIcons;
    Timer* timer;
    Menu* rowMenu;
    CommandButton* ok;
    CommandButton* cancel;
    CommandButton* help;

    // Reads of child packages, one per first expansion of a node.
    int childReads = 0;

protected:
    void onLoad() override;

private:
    void fillThreads();
    void readChildren(const QString& key);
};

}  // namespace ui::testing
