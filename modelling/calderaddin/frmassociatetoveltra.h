#pragma once

#include "modelling/shared/associationform.h"

namespace calderaddin {

struct AddinContext;
class AgentAssocToVeltraDlg;

// The project association form with the add-in's handlers: OK opens the project for good and
// makes sure the requirement type carries the back-link attributes; Cancel puts the open
// projects back; Browse and leaving the path check the project through the driver.
class frmAssociateToVeltra final : public modelling::AssociationForm {
    Q_OBJECT
public:
    static constexpr int32_t kModelHelp = 18;
    static constexpr int32_t kPackageHelp = 26;
    static constexpr int32_t kUseCaseHelp = 22;

    explicit frmAssociateToVeltra(AddinContext& context);

    int setParent(AgentAssocToVeltraDlg* parent);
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
    void validateThroughDriver(const QString& path);

    AddinContext& m_context;
    AgentAssocToVeltraDlg* m_oAgent = nullptr;
};

}  // namespace calderaddin
