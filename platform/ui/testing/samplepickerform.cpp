/*
 * Builds a document picker with public controls, so that a test can drive it and read the outcome
 * from chosen and helpPresses. The constructor places the controls and connects them, and onLoad()
 * fills the two lists. Selecting an entry enables OK; OK and Cancel both hide the form and differ
 * in what they leave in chosen.
 */
#include "ui/testing/samplepickerform.h"

#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/listbox.h"

namespace ui::testing {

SamplePickerForm::SamplePickerForm(Services& services) : Form(QStringLiteral("frmSamplePicker"), services) {
    setDesignSize(5685, 5745);
    setCaption(QStringLiteral("Select Document"));
    clearIcon();
    auto* frame = add<Frame>(QStringLiteral("Frame1"), {120, 120, 5415, 855});
    frame->setCaption(QStringLiteral("Display"));
    auto* label = add<Label>(QStringLiteral("Label1"), {240, 300, 855, 495}, frame);
    label->setCaption(QStringLiteral("&Documents of Type:"));
    types = add<ComboBox>(QStringLiteral("cmbDocsOfType"), {1200, 360, 3975, 315}, frame);
    entries = add<ListBox>(QStringLiteral("lDocs"), {120, 1080, 5415, 3960});
    ok = add<CommandButton>(QStringLiteral("cmdOK"), {600, 5280, 855, 315});
    ok->setCaption(QStringLiteral("OK"));
    // Off until an entry is selected, so that OK cannot be clicked without a choice.
    ok->setEnabled(false);
    cancel = add<CommandButton>(QStringLiteral("cmdCancel"), {1680, 5280, 855, 315});
    cancel->setCaption(QStringLiteral("Cancel"));
    info = add<CommandButton>(QStringLiteral("cmdOfflineInfo"), {2760, 5280, 1215, 315});
    info->setCaption(QStringLiteral("&Offline Info..."));
    help = add<CommandButton>(QStringLiteral("cmdHelp"), {4200, 5280, 855, 315});
    help->setCaption(QStringLiteral("&Help"));
    setDefaultButton(ok);
    setCancelButton(cancel);
    setHelpButton(help);

    // A negative index means that no entry is selected, so OK follows the list in both directions.
    connect(entries, &ListBox::click, this, [this] { ok->setEnabled(entries->listIndex() >= 0); });
    // A double click is handed to the OK button, so the choice is stored in one place only.
    connect(entries, &ListBox::dblClick, ok, &CommandButton::press);
    connect(ok, &CommandButton::clicked, this, [this] {
        // Set before hide(), so the result is there once the form has gone. It is the entry's
        // position in the list, counted from 0.
        chosen = entries->listIndex();
        hide();
    });
    connect(cancel, &CommandButton::clicked, this, [this] {
        chosen = -1;
        hide();
    });
    connect(help, &CommandButton::clicked, this, [this] { ++helpPresses; });
}

void SamplePickerForm::onLoad() {
    types->addItem(QStringLiteral("<All document types>"), -99);
    types->addItem(QStringLiteral("SRS: Software Requirements"), 3);
    types->addItem(QStringLiteral("UC: Use-Case Description"), 7);
    // Comes after the items, since index 0 must exist to be selected; it is the entry for all
    // types.
    types->setListIndex(0);
    // No entry is selected here, so OK stays off until the user picks one.
    for (const char* name : {"Vision", "Software Requirements Document", "Use-Case: Log In",
                             "Use-Case: Place Order (offline) (.uc)", "Supplementary Requirements", "Glossary"})
        entries->addItem(QString::fromUtf8(name));
}

}  // namespace ui::testing
