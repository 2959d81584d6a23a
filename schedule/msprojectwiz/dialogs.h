#pragma once

#include "progresslog.h"

#include "ui/form.h"

#include <cstdint>
#include <memory>

namespace ui {
class CheckBox;
class Label;
class ProgressBar;
class TextBox;
}  // namespace ui

namespace msprojectwiz {

// The logon of a secured project: user name and password; OK needs a user name, the close box
// is Cancel.
class frmLogin final : public ui::Form {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);
    bool m_bLoginSucceeded = false;
    QString userName() const;
    QString password() const;
    void prefill(const QString& userName, const QString& password);

protected:
    void onLoad() override;
    void onActivate() override;
    bool onQueryUnload(ui::Form::UnloadMode mode) override;

private:
    void cmdOK_Click();
    void cmdCancel_Click();
    ui::TextBox* m_userName = nullptr;
    ui::TextBox* m_password = nullptr;
};

// The Yes / Skip / Skip All question with Apply to All; closing it answers Skip All.
class frmCustomMsgBox final : public ui::Form {
    Q_OBJECT
public:
    explicit frmCustomMsgBox(const QString& message, const QString& title, QWidget* parent = nullptr);
    int32_t m_IUsrAction = 0;
    bool m_bApplyAll = false;

protected:
    void onLoad() override;
    bool onQueryUnload(ui::Form::UnloadMode mode) override;

private:
    void answer(int32_t action);
    ui::CheckBox* m_applyAll = nullptr;
};

// The progress window: a status line and a bar; it takes no input.
class frmStatus final : public ui::Form {
    Q_OBJECT
public:
    explicit frmStatus(QWidget* parent = nullptr);
    ui::Label* lblStatus = nullptr;
    ui::ProgressBar* ProgressBar = nullptr;
};

// The engine's progress log over the progress window.
class clsLog final : public ProgressLog {
public:
    clsLog();
    ~clsLog() override;
    void status(const QString& text) override;
    void maxProgress(int32_t maximum) override;
    void minProgress(int32_t& minimum) override;
    void position(int32_t position) override;
    void showStatusWindow(bool show, WizardWindow& parent) override;
    void complete() override;
    frmStatus& window() { return *m_window; }

private:
    std::unique_ptr<frmStatus> m_window;
};

}  // namespace msprojectwiz
