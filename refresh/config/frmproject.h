#pragma once

#include "refresh/config/modproject.h"

#include "ui/form.h"

namespace ui {
class CommandButton;
class ListView;
class TextBox;
}  // namespace ui

namespace refresh::config {

// The refresh configuration window of one tracker database: its names, the
// linked repository projects with their batch-refresh state (Enable logs on
// to the project and keeps that logon, Disable clears it), the log file and
// Save. start() logs on first (the tracker's dialog, then DVLogon) and shows
// the window only when that succeeded. Exit, Esc and the close box ask about
// unsaved changes; a refused save keeps the window open.
class FrmProject final : public ui::Form {
public:
    explicit FrmProject(QString configFolder);
    ~FrmProject() override;

    // The logon, the list and the window; false (nothing shown) when the logon failed or was cancelled.
    bool start();

    bool isDirty() const { return m_dirty; }
    void setIsDirty(bool dirty) { m_dirty = dirty; }
    int previousSelection() const { return m_previous; }
    void setPreviousSelection(int row) { m_previous = row; }
    ModProject& module() { return m_module; }

    ui::ListView& projectList() const { return *m_list; }
    ui::TextBox& logFileBox() const { return *m_logFile; }
    ui::TextBox& connectionNameBox() const { return *m_connName; }
    ui::TextBox& databaseNameBox() const { return *m_dbName; }
    ui::CommandButton& enableButton() const { return *m_login; }
    ui::CommandButton& disableButton() const { return *m_disable; }

    // Runs a window operation; its failure is shown with the window's title.
    bool run(const std::function<void()>& step);
    void showMessage(const QString& text);
    int ask(const QString& text, int style, const QString& title);

protected:
    bool onQueryUnload(UnloadMode mode) override;
    bool onKeyDown(int keyCode, int shift) override;

private:
    void addControls();
    void connectEvents();
    void showHelp();

    ModProject m_module;
    bool m_dirty = false;
    int m_previous = 0;
    bool m_leaving = false;
    ui::ListView* m_list;
    ui::TextBox* m_logFile;
    ui::TextBox* m_connName;
    ui::TextBox* m_dbName;
    ui::CommandButton* m_login;
    ui::CommandButton* m_disable;
    ui::CommandButton* m_save;
    ui::CommandButton* m_exit;
    ui::CommandButton* m_help;
};

}  // namespace refresh::config
