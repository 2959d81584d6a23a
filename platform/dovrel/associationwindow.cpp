/*
 * Builds a modal list dialog in the constructor and returns the picked rows from run. The OK and
 * Cancel handlers store their result in m_chosen and hide the form; run reads m_chosen once
 * showModal has returned.
 */
#include "dovrel/associationwindow.h"

#include "ui/commandbutton.h"
#include "ui/helpservice.h"
#include "ui/label.h"
#include "ui/listbox.h"
#include "ui/services.h"

namespace dovrel {

AssociationWindow::AssociationWindow(const QString& title, const QStringList& entries, const std::vector<int>& selected,
                                     const QString& helpFile, int32_t helpId)
    : Form(QStringLiteral("frmDovrelAssociate")) {
    setDesignSize(6240, 4920);
    setBorderStyle(BorderStyle::FixedDialog);
    setCaption(title.isEmpty() ? QStringLiteral("Associate Records") : title);
    clearIcon();
    add<ui::Label>(QStringLiteral("lblRecords"), {120, 120, 6000, 255})
        ->setCaption(QStringLiteral("&Records to associate (Ctrl+click selects several):"));
    m_records = add<ui::ListBox>(QStringLiteral("lstRecords"), {120, 420, 6000, 3780}, nullptr, ui::ListBox::MultiSelect::Extended);
    m_records->addItems(entries);
    // The values are indexes into entries, so the items must already be in the list.
    for (const int row : selected)
        m_records->setSelected(row, true);
    auto* ok = add<ui::CommandButton>(QStringLiteral("cmdOK"), {2280, 4380, 1215, 375});
    ok->setCaption(QStringLiteral("OK"));
    auto* cancel = add<ui::CommandButton>(QStringLiteral("cmdCancel"), {3600, 4380, 1215, 375});
    cancel->setCaption(QStringLiteral("Cancel"));
    auto* help = add<ui::CommandButton>(QStringLiteral("cmdHelp"), {4920, 4380, 1215, 375});
    help->setCaption(QStringLiteral("&Help"));
    // Without a help file the handler below would have no topic to show.
    help->setEnabled(!helpFile.isEmpty());
    setDefaultButton(ok);
    setCancelButton(cancel);
    setHelpButton(help);

    connect(ok, &ui::CommandButton::clicked, this, [this] {
        // OK with nothing selected stores an empty vector, which callers can tell from the nullopt
        // of Cancel.
        m_chosen = m_records->selectedRows();
        hide();
    });
    connect(cancel, &ui::CommandButton::clicked, this, [this] {
        m_chosen.reset();
        hide();
    });
    // helpFile and helpId are captured by value because the handler runs long after the
    // constructor's parameters are gone.
    connect(help, &ui::CommandButton::clicked, this, [this, helpFile, helpId] {
        services().help().winHelp(hwnd(), helpFile, 1, helpId);
    });
}

std::optional<std::vector<int>> AssociationWindow::run() {
    // Clears the choice of an earlier run, so closing the window without OK cannot return it
    // again.
    m_chosen.reset();
    showModal();
    return m_chosen;
}

}  // namespace dovrel
