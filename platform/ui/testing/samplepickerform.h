#pragma once

#include "ui/form.h"

namespace ui {
class CommandButton;
class ComboBox;
class Frame;
class Label;
class ListBox;
}  // namespace ui

namespace ui::testing {

// A small picker dialog for tests and screenshots: a type filter in a frame,
// a list of entries, OK (default, enabled once an entry is chosen), Cancel
// (the cancel button), Info and Help (F1).
class SamplePickerForm final : public Form {
    Q_OBJECT
public:
    explicit SamplePickerForm(Services& services);

    ComboBox* types;
    ListBox* entries;
    CommandButton* ok;
    CommandButton* cancel;
    CommandButton* info;
    CommandButton* help;

    // The entry chosen with OK; -1 after Cancel.
    int chosen = -1;
    int helpPresses = 0;

protected:
    void onLoad() override;
};

}  // namespace ui::testing
