#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace modelling {

class AssociationForm;

// What both add-ins' association drivers hand through to their form; each does nothing (0, an
// empty text, False) without a form.
class AssociationDriver {
public:
    static constexpr int16_t kDone = 0;
    static constexpr int16_t kSetupFailed = 1;
    static constexpr int16_t kFailed = 2;

    virtual ~AssociationDriver() = default;

    // Empties the form; True switches it to the read-only view.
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

protected:
    virtual AssociationForm* associationForm() const = 0;
    // Shows the form modally (on top when asked), first with the repository's project of the model
    // checked when its path is empty.
    void showForm(const std::function<QString()>& repositoryProject, bool onTop);
};

}  // namespace modelling
