#pragma once

#include "calderobject.h"
#include "usecasemap.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace ui {
class TreeNode;
class TreeView;
}  // namespace ui

namespace calderaddin {

struct AddinContext;

// The add-in's only gateway to the modeller: the application, the cached current model, the
// selected use case, the tool properties that carry the links, path-map expansion and
// substitution, external documents and the search for a model by name.
class CalderMediator {
public:
    explicit CalderMediator(AddinContext& context) : m_context(context) {}

    // Upgrade list: model paths marked as upgraded, compared exactly; memory only.
    bool IsCalderUpgrade(const QString& path) const;
    void setCalderUpgrade(const QString& path);
    void RemoveCalderUpgrade(const QString& path);
    const QString& getModelNameOnOpen() const { return m_sModelNameOnOpen; }
    void setModelNameOnOpen(const QString& name) { m_sModelNameOnOpen = name; }

    // Application and model.
    bool setCalderApplication(const CalderObject& application);
    bool getCalderApplication(CalderObject& application) const;
    bool init();
    // 0 with the model; 2 with Nothing when there is none, or untouched on a failure.
    int16_t getCalderModel(CalderObject& model);
    // 2 without an application; a failure reaches the caller.
    int16_t getCalderModelName(QString& name);
    int32_t ClassDebugID() const { return 0; }

    // Selection: always item 1 of the selected use cases.
    bool IsUseCaseSelected();
    int16_t getSelectedCalderUseCase(CalderObject& useCase);
    bool getCalderUseCase(CalderObject& useCase);
    int16_t getCalderUseCaseName(QString& name);
    QString UseCaseUniqueID();
    CalderObject getCalderUseCaseByID(const QString& uniqueId, const CalderObject& model = {});

    // Tool properties of use cases (the seven names only) and of any element.
    int16_t getUseCasePropValue(const CalderObject& useCase, const QString& name, QString& value);
    int16_t setUseCasePropValue(const CalderObject& useCase, const QString& name, const QString& value);
    int16_t getUseCaseMapPropValue(const CalderObject& useCase, std::optional<UseCaseMap>& map);
    int16_t getItemMapPropValue(const CalderObject& item, std::optional<UseCaseMap>& map);

    // The current model's link.
    bool getModelProjectPath(QString& path, QString& guid, QString& docTypeGuid, QString& reqTypeGuid);
    bool setModelProjectPath(const QString& path, const QString& guid, const QString& docTypeGuid,
                             const QString& reqTypeGuid);
    int16_t clearUseCaseMapping(const CalderObject& useCase, bool requirementOnly);

    // Path-map variables.
    int16_t getPathMapping(const QString& mapName, QString& pathDisplay);
    QString getCalderEnvVarExpanded(const QString& projectPath);
    QString getCalderEnvVarSubstitution(const QString& projectPath, const QString& variable, const QString& value);

    // External documents.
    bool AddExternalDocument(const QString& path, const CalderObject& useCase);
    bool RemoveExternalDocument(const QString& path, const CalderObject& useCase);

    // Makes the wanted model current, opening its file when needed; Nothing when it is not found.
    CalderObject getCalderModelByName(const QString& modelName);
    static QString RemoveNonPrintableChars(const QString& text);

    // Package links. The package: the one of the id (getPackageProjectPath only), else the
    // selected package, else the package of the selected use case, or of the use case passed.
    bool getPackageProjectPath(QString& path, QString& guid, QString& docTypeGuid, QString& reqTypeGuid,
                               const CalderObject& useCase, const QString& packageId);
    bool setPackageProjectPath(const QString& path, const QString& guid, const QString& docTypeGuid,
                               const QString& reqTypeGuid, const CalderObject& useCase);
    // The nearest linked package outwards from the selection or the use case.
    bool getNestedPackagePath(QString& path, QString& guid, QString& docTypeGuid, QString& reqTypeGuid,
                              const CalderObject& useCase);
    // Whether the package (else the selected one) directly holds a mapped use case; stale use
    // cases met before the first mapped one are cleared.
    bool PackageHasMappedUseCase(const CalderObject& package);
    bool UseCaseProjectSameAsPackage(const CalderObject& useCase);
    void UpdateModelMapping(const QString& projectPath);
    void UpdatePackageMapping(const QString& projectPath);
    void UpdateUseCaseMapping(const QString& projectPath);
    void SyncUseCaseWithPackage(const CalderObject& package);
    // The class diagrams showing the use case; nothing after a failure.
    std::optional<std::vector<CalderObject>> getClassDiagrams(const CalderObject& model, const CalderObject& useCase);
    CalderObject getPackageById(const QString& packageId);

    // The use-case list dialog's tree: the two roots, their packages and unmapped use cases,
    // without the packages linked to another project that hold mapped use cases.
    void LoadParentsInList(ui::TreeView& tree, const QString& projectGuid);
    bool LoadPackageInList(ui::TreeView& tree, const CalderObject& packages, const QString& projectGuid,
                           const ui::TreeNode* parent);
    bool LoadUseCaseInList(ui::TreeView& tree, const CalderObject& useCases, const ui::TreeNode* parent);
    // A new use case in the package; Nothing with a message when the package is locked or
    // holds that name (case-sensitive).
    CalderObject CreateUseCase(const QString& name, const QString& packageId);
    bool SetUseCaseName(const CalderObject& useCase, const QString& name);
    QString getUnitName(const CalderObject& category);
    bool ModelIsLocked();
    // Whether the modeller's current model is open read-only (held by another process, its file
    // not writable); False without a model.
    bool CurrentModelIsReadOnly();
    bool PackageIsLocked(QString& unitName, const CalderObject& useCase);
    bool ClearPackageMapping(const QString& packageId);
    // The repository project path of the first administration project listing the model.
    QString GetVeltraProjectFromRePo();
    bool HideCalderApp();
    CalderObject getCalderModelByPath(const QString& path);
    int16_t ClearCategoryMapping(const CalderObject& category);

private:
    // Replaces the cache by the application's current model when an application is held.
    void refreshModel();
    int16_t ReadToolProperty(const CalderObject& element, const QString& tool, const QString& name, QString& value);
    int16_t ReadItemToolProperty(const CalderObject& element, const QString& tool, const QString& name, QString& value);
    int16_t WriteToolProperty(const CalderObject& element, const QString& tool, const QString& name,
                              const QString& value);
    int16_t WriteItemToolProperty(const CalderObject& element, const QString& tool, const QString& name,
                                  const QString& value);
    int16_t fillMap(const CalderObject& element, std::optional<UseCaseMap>& map);
    bool BrowseForModelFile(QString& path);
    static bool PathExists(const QString& path);
    CalderObject openModelFile(const QString& path);
    CalderObject searchByFileName(const QString& modelName);
    CalderObject findModel(const QString& wanted, com::DispId currentKey);
    // Takes the application's current model when none is kept.
    void keepModel();
    CalderObject getSelectedCategory();
    CalderObject getSelectedUseCasePackage();
    // The package of the rules: selected, else the use case's (or the selected use case's).
    CalderObject choosePackage(const CalderObject& useCase);
    bool isForeign(const CalderObject& package, const QString& projectGuid);
    void LoadRootPackageInList(const CalderObject& root, ui::TreeView& tree, const QString& projectGuid);
    static bool isLocked(const CalderObject& unit);
    void showLockedPackage(const CalderObject& package);
    QString readLink(const CalderObject& element, const char* name);
    void writeLink(const CalderObject& element, const char* name, const QString& value);
    // Links the package `selected` gives (read inside the guard) to the project and syncs its use cases.
    void mapPackage(const std::function<CalderObject()>& selected, const QString& projectPath);

    AddinContext& m_context;
    CalderObject m_oCalderModel;
    CalderObject m_oCalderApp;
    QString m_sModelNameOnOpen;
    QStringList m_colUpgrades;
};

}  // namespace calderaddin
