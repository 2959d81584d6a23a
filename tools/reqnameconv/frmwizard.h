/*
 * Declares the wizard's single window, which holds the state of one run in its own fields: the
 * current step, the project and login texts, the attribute rows and the result counts. The public
 * accessors return those fields as they stand and compute nothing. The controls are reached
 * through raw pointers, so the class needs just forward declarations of their types. Form events
 * arrive through the three protected overrides, and the window is run modally by main.
 */
#pragma once

#include "conversionrun.h"
#include "projectsession.h"

#include "ui/form.h"

#include <vector>

namespace ui {
// Forward declarations are enough while the class holds only pointers to these types. Code that
// calls into a control has to include its full header.
class ComboBox;
class CommandButton;
class CommonDialog;
class FlexGrid;
class Frame;
class Label;
class ProgressBar;
class TextBox;
class VScrollBar;
template <class T>
class ControlArray;
}  // namespace ui

namespace reqnameconv {

// The name conversion wizard: six steps (introduction, project, login, attributes, confirmation,
// status) over a strip of navigation buttons. Rows of the attribute step come eight to a page.
class frmWizard final : public ui::Form {
    Q_OBJECT
public:
    enum NavButton { kHelp = 0, kCancel = 1, kBack = 2, kNext = 3, kExit = 4 };
    // The underlying type matches m_nStep and the step parameters, so values pass between them
    // without narrowing.
    enum Step : int16_t { kIntroduction = 0, kProject = 1, kLogin = 2, kAttributes = 3, kConfirm = 4, kStatus = 5 };
    // Page arithmetic has to round up: 17 rows at eight to a page need three pages, the last
    // holding one row.
    static constexpr int kRowsPerPage = 8;

    explicit frmWizard(QWidget* parent = nullptr);
    ~frmWizard() override;

    // A fixed text, so renaming the C++ class does not change it.
    QString ClassName() const { return QStringLiteral("VlReqNameConvWiz.frmWizard"); }

    void SetStep(int16_t step, int16_t direction);
    void cmdNav_Click(int index);
    void cmdChooseProject_Click();
    void vsPage_Change();
    int32_t NumAttributesSelected();

    int16_t currentStep() const { return m_nStep; }
    int32_t reqTypeRows() const { return m_lReqTypeRows; }
    int32_t pages() const { return m_lPages; }
    int32_t updated() const { return m_lUpdated; }
    int32_t truncated() const { return m_lTruncated; }
    // Returns a reference to the field, valid only while the form lives; copy it to keep it
    // longer.
    const QString& userId() const { return m_sUserID; }
    bool securityEnabled() const { return m_bSecurityEnabled; }

protected:
    void onLoad() override;
    void onUnload() override;
    bool onKeyDown(int keyCode, int shift) override;

private:
    void build();
    void buildAttributeStep(ui::Frame* frame);
    void buildStatusStep(ui::Frame* frame);
    void SetNavButtons(int16_t step);
    void SetCaption(int16_t step);
    void showHelp();
    void next();
    bool ValidAdminUser();
    bool ExamineProject(const QString& path);
    bool GetAttributes(const QString& path);
    void clearAttributeRows();
    void addAttributeRow(int32_t row, const AttributeRow& type);
    void DisplayConfirmAttributes();
    void CopyAttributesToReqNames();
    std::vector<ChosenAttribute> chosenAttributes() const;
    // Takes the three texts in the order copyAttributeToNames passes them to its NameQuestion,
    // plus a label that the callback given there has to supply itself.
    NameAnswer askAboutName(const QString& currentName, const QString& requirementText, const QString& value,
                            const QString& label);
    void refuse(int32_t textId, int icon);

    QString m_sTitle;
    QString m_sProjectPath;
    QString m_sUserID;
    QString m_sPassword;
    QString m_sConnect;
    int32_t m_lProjectKey = 0;
    bool m_bProjectOK = false;
    bool m_bCheckCode4 = false;
    bool m_bSecurityEnabled = true;
    QString m_sHelpFile;
    bool m_bHelpShown = false;
    int16_t m_nStep = kIntroduction;
    int32_t m_lDBKind = 0;
    int32_t m_lReqTypeRows = 0;
    int32_t m_lPages = 1;
    int32_t m_lSelected = 0;
    // In the counts returned by copyAttributeToNames a truncated name is also an updated one, so
    // the two kinds overlap and must not be added together.
    int32_t m_lUpdated = 0;
    int32_t m_lTruncated = 0;
    QString m_sInitDir;
    QString m_sFileName;
    bool m_busy = false;
    // True while convertNames runs: an interruption then stops the run, not the window.
    bool m_converting = false;
    std::vector<AttributeRow> m_rows;

    // The control pointers start null, so none may be used before it has been assigned.
    ui::ControlArray<ui::Frame>* m_frames = nullptr;
    ui::ControlArray<ui::Label>* m_steps = nullptr;
    ui::ControlArray<ui::CommandButton>* m_nav = nullptr;
    ui::ControlArray<ui::TextBox>* m_reqTypes = nullptr;
    ui::ControlArray<ui::ComboBox>* m_attributes = nullptr;
    ui::TextBox* m_sourceLocation = nullptr;
    ui::TextBox* m_dbmsType = nullptr;
    ui::TextBox* m_userId = nullptr;
    ui::TextBox* m_password = nullptr;
    ui::Label* m_reqTypeHead = nullptr;
    ui::Label* m_attributesHead = nullptr;
    ui::VScrollBar* m_page = nullptr;
    ui::FlexGrid* m_confirm = nullptr;
    ui::ProgressBar* m_progress = nullptr;
    ui::Label* m_numDone = nullptr;
    ui::Label* m_summary = nullptr;
    ui::Label* m_truncatedLabel = nullptr;
    ui::CommonDialog* m_fileDialog = nullptr;
};

}  // namespace reqnameconv
