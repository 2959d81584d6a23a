#pragma once

#include "modelling/shared/associationdriver.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace morvaneaddin {

struct AddinContext;
class AddinMenuController;
class frmAssociateToVeltra;

// The driver of the project association form: prepares it for the model, a package or one
// element, fills its lists from the project (opened only for that), builds the path-map list and
// hands the user's choices back.
class AgentAssocToVeltraDlg final : public modelling::AssociationDriver {
public:
    static constexpr int16_t kModel = 1;
    static constexpr int16_t kPackage = 2;
    static constexpr int16_t kElement = 3;

    explicit AgentAssocToVeltraDlg(AddinContext& context);
    ~AgentAssocToVeltraDlg() override;
    AgentAssocToVeltraDlg(const AgentAssocToVeltraDlg&) = delete;
    AgentAssocToVeltraDlg& operator=(const AgentAssocToVeltraDlg&) = delete;

    int32_t ClassDebugID() const { return 0; }
    int16_t setParent(AddinMenuController* parent);
    int16_t init();
    // Prepares the form for the kind and shows it modally.
    int16_t associateToVeltraProject(const QString& Name, bool isModel, bool bIsPackage);
    // Opens the project (found elsewhere when its file is gone), fills the type lists and the
    // requirement; 0, or 2 on every failure. The project is not kept open for this model.
    int16_t OpenProjectAndConnect(QString& sProjectsFullPath, int16_t iType, const QString& sProjectGUID,
                                  const QString& sDocTypeGuid, const QString& sReqTypeGuid, const QString& sReqId);
    int16_t getCalderEnvVarPath(const QString& mapName, QString& pathDisplay);
    // The none entry and each variable whose folder begins the project's folder.
    void setCalderEnvVarList();
    void CloseThis();

    frmAssociateToVeltra* window() const { return m_frmAssociate.get(); }

protected:
    modelling::AssociationForm* associationForm() const override;

private:
    AddinContext& m_context;
    std::unique_ptr<frmAssociateToVeltra> m_frmAssociate;
    AddinMenuController* m_oParent = nullptr;
};

}  // namespace morvaneaddin
