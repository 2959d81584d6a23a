#pragma once

#include "ui/form.h"

namespace ui {
class BrowserView;
class RichTextBox;
class StatusBar;
}  // namespace ui

namespace ui::testing {

// A small report viewer for tests and screenshots: a page in a browser view,
// a text in a rich text box below it, and a status bar with three panels.
class SampleViewerForm final : public Form {
    Q_OBJECT
public:
    explicit SampleViewerForm(Services& services);

    BrowserView* page;
    RichTextBox* notes;
    StatusBar* status;
};

}  // namespace ui::testing
