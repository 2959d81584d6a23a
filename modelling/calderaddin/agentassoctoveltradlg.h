#pragma once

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
class AgentAssocToVeltraDlg {
public:
    static constexpr int16_t kDone = 0;
    static constexpr int16_t kSetupFailed = 1;
    static constexpr int16_t kFailed = 2;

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
    int16_t initializeAllControls(bool bDisableControls);
    bool getOKState() const;
    QString getFullPath() const;
    int16_t setFullPath(const QString& sPath, bool bFieldChanged);
    QString getDocType() const;
    QString getReqType() const;
    int16_t setDocumentTypeItem(const QString& docType);
    int16_t setDocumentTypeText(const QString& docType);
    int16_t setRequirementTypeItem(const QString& reqType);
    int16_t setRequirementTypeText(const QString& reqType);
    int16_t setCalderEnvVarItem(const QString& path);
    int16_t setCalderEnvVarText(const QString& path);
    int16_t setCalderEnvVarPath(const QString& path);
    QString getAssocName() const;
    int16_t setAssocName(const QString& name);
    QString getProjectName() const { return {}; }
    int16_t setProjectName(const QString&) { return 0; }
    bool setDocumentName(const QString& sName);
    bool setRequirementName(const QString& sName);
    int16_t setMessageLog(const QString&) { return 0; }
    void CloseThis();

    // The window while the driver has one; for the menu commands' layout and the tests.
    frmAssociateToVeltra* window() const { return m_frmAssociate.get(); }

private:
    AddinContext& m_context;
    std::unique_ptr<frmAssociateToVeltra> m_frmAssociate;
    AddinMenuController* m_oParent = nullptr;
};

}  // namespace calderaddin
