#pragma once

#include "ui/form.h"

#include <QStringList>

#include <functional>

namespace dialogs {
class DialogUtilities;
}
namespace ui {
class ComboBox;
class CommandButton;
class Frame;
class Label;
class TextBox;
}  // namespace ui

namespace modelling {

// The project association form both add-ins show: the element's name, the project file with
// Browse, the default document and requirement types, the path-map variable, and for an element
// its document and requirement shown read-only. Each add-in's form gives its handlers: OK,
// Cancel, Help, Browse, the variable's choice and the check on leaving the path.
class AssociationForm : public ui::Form {
    Q_OBJECT
public:
    static constexpr qint32 kCaptionText = 100;
    static constexpr qint32 kModelCaption = 565;
    static constexpr qint32 kPackageCaption = 567;
    static constexpr qint32 kNoneText = 555;

    explicit AssociationForm(dialogs::DialogUtilities& utilities);

    int initializeAllControls();
    bool getOKState() const { return m_bOKState; }
    QString getAssocName() const;
    int setAssocName(const QString& name);
    QString getProjectName() const { return {}; }
    int setProjectName(const QString&) { return 0; }
    int clearDocumentTypeItem();
    int clearRequirementTypeItem();
    int clearCalderEnvVarItem();
    int setDocumentTypeItem(const QString& docType);
    int setRequirementTypeItem(const QString& reqType);
    int setCalderEnvVarItem(const QString& path);
    int setDocumentTypeText(const QString& docType);
    int setRequirementTypeText(const QString& reqType);
    int setCalderEnvVarText(const QString& path);
    int setDocumentTypeToItemPosition(int position);
    int setRequirementTypeToItemPosition(int position);
    QString getDocumentTypeText() const;
    QString getRequirementTypeText() const;
    QString getCalderEnvVarText() const;
    int setCalderEnvVarPath(const QString& path);
    QString getCalderEnvVarPath() const;
    virtual QString getFullPath() const;
    int setFullPath(const QString& path, bool fieldChanged);
    int setDocumentName(const QString& name);
    int setRequirementName(const QString& name);
    int setCaption(const QString& text);  // the name label
    int DisableControls();
    int DisableForPackage(bool disableAll);
    // The element kind the caption stands for: 1 model, 2 package, 3 element, else 0.
    int16_t kind() const;
    // Hides the name row and moves the rest up, for a model or a package.
    void hideNameRow();
    // The caption and name label of the kind; the name row hidden for a model or a package.
    void showKind(bool isModel, bool isPackage);
    // The message of a project that could not be used: text 382 with the path and its hints.
    QString noProjectPrompt(const QString& path) const;
    // The path put in the chosen variable's form (nothing for the none entry).
    void applyChosenVariable();
    virtual void txtFullPath_LostFocus() = 0;

    // The controls, for the driver's layout and the tests.
    ui::TextBox& txtFullPath() const { return *m_fullPath; }
    ui::ComboBox& cboDocType() const { return *m_docType; }
    ui::ComboBox& cboReqType() const { return *m_reqType; }
    ui::ComboBox& cboCalderEnvVar() const { return *m_envVar; }
    ui::TextBox& txtDocument() const { return *m_document; }
    ui::TextBox& txtRequirement() const { return *m_requirement; }
    bool controlsDisabled() const { return m_bControlsDisabled; }
    bool fieldChanged() const { return m_bFieldChanged; }

protected:
    void onLoad() override;
    // After loading: the add-in's own start.
    virtual void loaded() {}
    virtual void cmdOk_Click() = 0;
    virtual void cmdCancel_Click() = 0;
    virtual void cmdHelp_Click() = 0;
    virtual void cmdBrowse_Click() = 0;
    // The variable chosen: the path in its variable form (a variable form of another variable
    // expanded first); the none entry: the path expanded again.
    void cboCalderEnvVar_Click();
    // Whether the form has its driver, the folder of a variable through it, and the path with
    // the variable put for the folder through the model side.
    virtual bool hasDriver() const = 0;
    virtual QString variableFolder(const QString& variable) = 0;
    virtual QString substitution(const QString& path, const QString& variable, const QString& folder) = 0;

    // The project file chosen through the file-open service; "" when cancelled.
    QString chooseProjectFile();
    // The path with its leading variable replaced by the value box's text.
    QString pathThroughValue(const QString& path) const;
    QString translatedToUnc(const QString& path) const;
    QString text(qint32 id, const QStringList& values = {}) const;
    // OK's last step: accepted when the requirement type has the back-link attributes or they
    // may be added (then `add`); else told, with the focus on the path.
    void acceptWhenLinkable(bool attributesExist, const std::function<bool()>& mayAdd, const std::function<void()>& add);

    dialogs::DialogUtilities& m_utilities;
    ui::Label* m_name;
    ui::TextBox* m_assocName;
    ui::Frame* m_project;
    ui::Label* m_label2;
    ui::Label* m_label3;
    ui::TextBox* m_fullPath;
    ui::CommandButton* m_browse;
    ui::ComboBox* m_docType;
    ui::ComboBox* m_reqType;
    ui::Frame* m_useCase;
    ui::TextBox* m_document;
    ui::TextBox* m_requirement;
    ui::Frame* m_calderMap;
    ui::ComboBox* m_envVar;
    ui::TextBox* m_envVarPath;
    ui::CommandButton* m_ok;
    ui::CommandButton* m_cancel;
    ui::CommandButton* m_help;
    bool m_bFieldChanged = false;
    bool m_bOverCancel = false;
    bool m_bControlsDisabled = false;
    bool m_bOKState = false;
};

}  // namespace modelling
