#pragma once

#include "modelling/shared/associationdriver.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace calderaddin {

struct AddinContext;
class AddinMenuController;
class frmAssociateToVeltra;

// The driver of the project association form: prepares it for a model, a package or a use case,
// fills its lists from the project (opened only for that), builds the path-map list and hands the
// user's choices back.
class AgentAssocToVeltraDlg final : public modelling::AssociationDriver {
public:

    explicit AgentAssocToVeltraDlg(AddinContext& context);
    ~AgentAssocToVeltraDlg();
    AgentAssocToVeltraDlg(const AgentAssocToVeltraDlg&) = delete;
    AgentAssocToVeltraDlg& operator=(const AgentAssocToVeltraDlg&) = delete;

    int32_t ClassDebugID() const { return 0; }
    int16_t setParent(AddinMenuController* parent);
    int16_t init();
    int16_t associateToVeltraProject(const QString& name, bool isModel, bool bIsPackage);
    int16_t OpenProjectAndConnect(QString& sProjectsFullPath, int16_t iType, QString& sProjectGUID,
                                  QString& sDocTypeGuid, QString& sReqTypeGuid, QString& sReqId);
    int16_t getCalderEnvVarPath(const QString& mapName, QString& pathDisplay);
    void setCalderEnvVarList();
    void CloseThis();

    // The window while the driver has one; for the menu commands' layout and the tests.
    frmAssociateToVeltra* window() const { return m_frmAssociate.get(); }

protected:
    modelling::AssociationForm* associationForm() const override;

private:
    AddinContext& m_context;
    std::unique_ptr<frmAssociateToVeltra> m_frmAssociate;
    AddinMenuController* m_oParent = nullptr;
};

}  // namespace calderaddin
