/*
 * Builds the modal window around the engine pages and decides when OK may close it. On OK the
 * pages are read first, and only complete settings go on to the check supplied by the caller. A
 * problem from either step is shown and the window stays open with its entries; otherwise the
 * settings are stored and the window unloads. Callers look at accepted() after showModal has
 * returned.
 */
#include "repository/productdialogs/databasedialogform_p.h"

#include "ui/commandbutton.h"
#include "ui/services.h"
#include "ui/waitcursor.h"

namespace repository {
namespace {

constexpr double kDesignWidth = 6360;
constexpr double kPagesTop = 120;
// The heights add up from the top: 120 + 3300 + 60 puts the buttons at 3480, and 3480 + 360 + 180
// makes the window 4020 high.
constexpr double kButtonTop = kPagesTop + DatabasePages::kHeight + 60;
constexpr double kButtonWidth = 1200;
constexpr double kButtonHeight = 360;
constexpr double kDesignHeight = kButtonTop + kButtonHeight + 180;
constexpr int kExclamation = 48;

}  // namespace

DatabaseDialogForm::DatabaseDialogForm(const QString& name, const QString& caption, const QString& sqliteNote, bool fileOptional,
                                       Check check, QWidget* parent)
    : Form(name, parent),
      m_pages(*this, kPagesTop, readDatabaseDrivers(), sqliteNote),
      m_fileOptional(fileOptional),
      m_check(std::move(check)) {
    setDesignSize(kDesignWidth, kDesignHeight);
    setBorderStyle(BorderStyle::FixedDialog);
    setCaption(caption);
    auto* ok = add<ui::CommandButton>(QStringLiteral("cmdOK"), {kDesignWidth - 2 * kButtonWidth - 240, kButtonTop, kButtonWidth, kButtonHeight});
    ok->setText(QStringLiteral("OK"));
    auto* cancel = add<ui::CommandButton>(QStringLiteral("cmdCancel"), {kDesignWidth - kButtonWidth - 120, kButtonTop, kButtonWidth, kButtonHeight});
    cancel->setText(QStringLiteral("Cancel"));
    setDefaultButton(ok);
    setCancelButton(cancel);
    connect(ok, &ui::CommandButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cancel, &ui::CommandButton::clicked, this, [this] { unload(); });
}

void DatabaseDialogForm::cmdOK_Click() {
    QString problem;
    const std::optional<ConnectionSettings> settings = m_pages.read(m_fileOptional, problem);
    // When read() fails it has already filled the problem text, so the check is skipped. The wait
    // cursor lives only in this block and is gone before the message box opens.
    if (settings) {
        const ui::WaitCursor wait(services().cursor());
        problem = m_check(*settings);
    }
    if (!problem.isEmpty()) {
        messageBox(problem, kExclamation, caption());
        return;
    }
    // Stored only here, after both steps passed; the other ways out leave m_accepted empty, which
    // callers take as Cancel.
    m_accepted = settings;
    unload();
}

}  // namespace repository
