#pragma once

#include "modelling/shared/associationform.h"

namespace morvaneaddin {

struct AddinContext;
class AgentAssocToVeltraDlg;

// The project association form with the add-in's handlers: OK opens the project for good, needs
// the right to change it, a document type and a requirement type carrying the back-link
// attributes; Cancel puts the open projects back; Browse and leaving the path check the project
// through the driver; Help and F1 open the topic of the caption's kind.
class frmAssociateToVeltra final : public modelling::AssociationForm {
    Q_OBJECT
public:
    explicit frmAssociateToVeltra(AddinContext& context);

    int setParent(AgentAssocToVeltraDlg* parent);
    // "" when empty; a path holding "$" as it is; else its UNC form.
    QString getFullPath() const override;
    void txtFullPath_LostFocus() override;
    void CloseThis();

protected:
    void loaded() override;

private:
    void cmdOk_Click() override;
    void cmdCancel_Click() override;
    void cmdHelp_Click() override;
    void cmdBrowse_Click() override;
    bool hasDriver() const override { return m_oAgent != nullptr; }
    QString variableFolder(const QString& variable) override;
    QString substitution(const QString& path, const QString& variable, const QString& folder) override;
    // The project through the driver; False (the path emptied) when it cannot be used.
    bool connectProject(const QString& path);
    void clearProject();

    AddinContext& m_context;
    AgentAssocToVeltraDlg* m_oAgent = nullptr;
};

}  // namespace morvaneaddin
