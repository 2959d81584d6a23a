#pragma once

#include "steps.h"

#include "ui/form.h"

#include <memory>

namespace ui {
class CommandButton;
class Image;
class Line;
class PictureBox;
}  // namespace ui

namespace vldocumentgui {

class DocumentComponent;
class IWizardController;
class IWizardStep;

// The step wizard's shell: a picture at the left, the current page at the
// right and a navigation bar (Help, Cancel, Back, Next, Finish, Exit) at the
// bottom. It moves through its pages and sets the buttons; what a move means
// is its controller's business, asked before and after every move.
class FrmNonTextWizardShell final : public ui::Form {
    Q_OBJECT
public:
    // The navigation buttons: elements of the control array cmdNavigationButton.
    enum Button { Help = 0, Cancel = 1, Back = 2, Next = 3, Finish = 4, Exit = 5 };

    explicit FrmNonTextWizardShell(DocumentComponent& component);
    ~FrmNonTextWizardShell() override;

    // Centred over the parent window, or over the screen without one.
    void center(const ui::Form* parentWindow);
    // Moves to page `number` (1..count) and shows it; another number raises.
    void showStep(int number);
    // Shows the shell modeless with its first page.
    void start();

    double titleBarHeight() const { return m_titleBarHeight; }
    void setTitleBarHeight(double twips) { m_titleBarHeight = twips; }
    int32_t helpContextId() const { return m_helpContextId; }
    void setHelpContextId(int32_t id) { m_helpContextId = id; }

    // The controller to ask (a non-owning link); nullptr detaches it.
    void setController(IWizardController* controller) { m_controller = controller; }
    IWizardController* controller() const { return m_controller; }
    // The pages, created empty on first use.
    Steps& wizardSteps();

    ui::CommandButton* navigationButton(Button button) const;
    bool helpUsed() const { return m_helpUsed; }

protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload() override;

private:
    void showPage(IWizardStep& page);
    void setNavigationButtons();
    void layoutNavigationBar();
    void onNavigationClick(int index);

    DocumentComponent& m_component;
    ui::Image* imgDefault;
    ui::Image* imgStep;
    ui::PictureBox* picNav;
    ui::Line* lineShadow;     // Line1(1)
    ui::Line* lineHighlight;  // Line1(0)
    std::unique_ptr<Steps> m_steps;
    IWizardController* m_controller = nullptr;
    double m_titleBarHeight = 0;
    int32_t m_helpContextId = 0;
    bool m_cancel = false;
    bool m_helpUsed = false;
};

}  // namespace vldocumentgui
