#pragma once

#include "calderobject.h"
#include "usecasemap.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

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

    AddinContext& m_context;
    CalderObject m_oCalderModel;
    CalderObject m_oCalderApp;
    QString m_sModelNameOnOpen;
    QStringList m_colUpgrades;
};

}  // namespace calderaddin
