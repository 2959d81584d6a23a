#pragma once

#include "repository/productdialogs/databasepages.h"

#include "ui/form.h"

#include <functional>
#include <optional>

namespace repository {

// The window of both database dialogs: the engine pages with OK and Cancel. OK reads the pages
// and hands the settings to the dialog's check; a problem is shown and the window stays.
class DatabaseDialogForm final : public ui::Form {
    Q_OBJECT
public:
    // The check answers "" to accept the settings, else what is wrong.
    using Check = std::function<QString(const ConnectionSettings&)>;

    DatabaseDialogForm(const QString& name, const QString& caption, const QString& sqliteNote, bool fileOptional, Check check,
                       QWidget* parent);

    DatabasePages& pages() { return m_pages; }
    // The settings OK accepted; nothing after Cancel, Esc or the close box.
    const std::optional<ConnectionSettings>& accepted() const { return m_accepted; }

private:
    void cmdOK_Click();

    DatabasePages m_pages;
    bool m_fileOptional;
    Check m_check;
    std::optional<ConnectionSettings> m_accepted;
};

}  // namespace repository
