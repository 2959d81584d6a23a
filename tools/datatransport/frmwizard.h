#pragma once

#include "modprojectmove.h"
#include "movecontext.h"
#include "stepdriver.h"
#include "wizardwindow.h"

#include "ui/form.h"

#include <memory>

namespace ui {
class CommandButton;
class CommonDialog;
class Frame;
class Label;
class ProgressBar;
class TextBox;
template <class T>
class ControlArray;
}  // namespace ui

namespace datatransport {

// The data transport wizard's window: four step frames over a strip of navigation buttons
// (Help, Back, Next, Finish, Cancel). It owns the move's state and shows what the step driver
// decides; Cancel is the only way out. Choose shows the product's database set-up dialog over
// the window unless another chooser is passed in.
class frmWizard final : public ui::Form, public WizardWindow {
    Q_OBJECT
public:
    enum NavButton { kHelp = 0, kCancel = 1, kBack = 2, kNext = 3, kFinish = 4 };

    explicit frmWizard(QWidget* parent = nullptr);
    explicit frmWizard(modProjectMove::DatabaseChooser chooseDatabase, QWidget* parent = nullptr);
    ~frmWizard() override;

    MoveContext& move() { return *m_move; }
    const StepDriver& driver() const { return m_driver; }
    int16_t currentStep() const { return m_driver.currentStep(); }

    // The step driver's step change, then its state shown.
    void ShowStep(int16_t step, int16_t direction);
    void cmdNav_Click(int index);
    void Command1_Click();
    void cmdChooseDest_Click();
    void CallHelp();
    void SetTitle();
    void ShowIntroduction();

    QString Schema;

    // WizardWindow.
    void EnableWizardButtons(bool enabled) override;
    void setProgressMax(int32_t maximum) override;
    int32_t progressMax() const override;
    void setProgressValue(int32_t value) override;
    int32_t progressValue() const override;
    void setStatus(const QString& text) override;
    void processEvents() override;
    void showLogonDialog() override;
    bool askYesNo(const QString& text) override;
    QString sourceLocation() const override;
    QString preReport() const override;
    void setPreReport(const QString& text) override;
    QString caption() const override { return ui::Form::caption(); }

protected:
    void onLoad() override;
    bool onKeyDown(int keyCode, int shift) override;

private:
    void build();
    void showState();
    void showSelection();
    void showVersion();

    std::unique_ptr<MoveContext> m_move;
    StepDriver m_driver;
    modProjectMove::DatabaseChooser m_chooseDatabase;
    modProjectMove::ProjectSelection m_selection;
    QString m_title;
    bool m_helpStarted = false;

    ui::ControlArray<ui::Frame>* m_frames = nullptr;
    ui::ControlArray<ui::Label>* m_steps = nullptr;
    ui::ControlArray<ui::CommandButton>* m_nav = nullptr;
    ui::TextBox* m_sourceLocation = nullptr;
    ui::TextBox* m_destType = nullptr;
    ui::CommandButton* m_chooseDest = nullptr;
    ui::TextBox* m_preReport = nullptr;
    ui::TextBox* m_postReport = nullptr;
    ui::Label* m_status = nullptr;
    ui::ProgressBar* m_progress = nullptr;
    ui::CommonDialog* m_fileDialog = nullptr;
};

}  // namespace datatransport
