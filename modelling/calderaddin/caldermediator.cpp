#include "caldermediator.h"

#include "addincontext.h"
#include "addinregistrycontroller.h"
#include "calderdispids.h"
#include "modaddincontroller.h"
#include "pathmatcher.h"
#include "toolproperties.h"

#include "modelling/shared/pathmaker.h"

#include "ui/controlerror.h"
#include "ui/fileopenservice.h"
#include "ui/services.h"
#include "win/path.h"

#include <QFileInfo>

namespace calderaddin {

namespace {

namespace id = dispid;
using modAddinController::ShowMessage;

constexpr qint32 kNoVariableEntry = 555;
constexpr qint32 kNoModellerText = 735;
constexpr qint32 kOpenOtherModelText = 740;
constexpr qint32 kOpenOtherModelTitle = 745;
constexpr qint32 kModelFileFilter = 262;
constexpr qint32 kModelFileDialogTitle = 746;
constexpr int32_t kExternalDocumentKind = 1;
constexpr int kModelFileDialogFlags = 0x280004;
constexpr char kModelExtension[] = ".mdl";
const QString kTool = QLatin1String(toolproperty::kTool);

QString propertyName(const char* name) { return QLatin1String(name); }

qsizetype lastSeparator(const QString& path) { return std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/')); }

}  // namespace

bool CalderMediator::IsCalderUpgrade(const QString& path) const {
    return !path.trimmed().isEmpty() && m_colUpgrades.contains(path, Qt::CaseSensitive);
}

void CalderMediator::setCalderUpgrade(const QString& path) {
    if (!path.trimmed().isEmpty() && !IsCalderUpgrade(path))
        m_colUpgrades.append(path);
}

void CalderMediator::RemoveCalderUpgrade(const QString& path) {
    if (!path.trimmed().isEmpty())
        m_colUpgrades.removeOne(path);
}

bool CalderMediator::setCalderApplication(const CalderObject& application) {
    m_oCalderApp = application;
    return true;
}

bool CalderMediator::getCalderApplication(CalderObject& application) const {
    if (m_oCalderApp.isNothing())
        return false;
    application = m_oCalderApp;
    return true;
}

void CalderMediator::refreshModel() {
    if (m_oCalderApp)
        m_oCalderModel = m_oCalderApp.object(id::kApplicationCurrentModel);
}

bool CalderMediator::init() {
    if (m_oCalderApp.isNothing())
        return false;
    try {
        refreshModel();
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

int16_t CalderMediator::getCalderModel(CalderObject& model) {
    try {
        refreshModel();
        model = m_oCalderModel;
        return m_oCalderModel ? 0 : 2;
    } catch (const com::Error&) {
        return 2;
    }
}

int16_t CalderMediator::getCalderModelName(QString& name) {
    if (m_oCalderApp.isNothing())
        return 2;
    refreshModel();
    name = m_oCalderModel.get(id::kElementName).toString();
    return 0;
}

bool CalderMediator::IsUseCaseSelected() {
    try {
        refreshModel();
        return m_oCalderModel && m_oCalderModel.object(id::kModelSelectedUseCases).count() > 0;
    } catch (const com::Error&) {
        return false;
    }
}

int16_t CalderMediator::getSelectedCalderUseCase(CalderObject& useCase) {
    if (m_oCalderApp.isNothing()) {
        useCase = {};
        return 1;
    }
    try {
        const CalderObject selected = m_oCalderModel.object(id::kModelSelectedUseCases);
        if (selected.count() == 0) {
            useCase = {};
            return 2;
        }
        useCase = selected.item(1);
    } catch (const com::Error&) {
        // The caller's reference stays; callers test it for Nothing.
    }
    return 0;
}

bool CalderMediator::getCalderUseCase(CalderObject& useCase) {
    try {
        refreshModel();
        if (m_oCalderModel.isNothing())
            return false;
        const CalderObject first = m_oCalderModel.object(id::kModelSelectedUseCases).item(1);
        useCase = first;
        return bool(first);
    } catch (const com::Error&) {
        return false;
    }
}

int16_t CalderMediator::getCalderUseCaseName(QString& name) {
    try {
        if (!IsUseCaseSelected())
            return 2;
        name = m_oCalderModel.object(id::kModelSelectedUseCases).item(1).get(id::kElementName).toString();
        return 0;
    } catch (const com::Error&) {
        return 2;
    }
}

QString CalderMediator::UseCaseUniqueID() {
    refreshModel();
    if (m_oCalderModel.isNothing())
        return QString();
    const CalderObject selected = m_oCalderModel.object(id::kModelSelectedUseCases);
    if (selected.count() == 0)
        return QString();
    return selected.item(1).call(id::kElementGetUniqueID).toString();
}

CalderObject CalderMediator::getCalderUseCaseByID(const QString& uniqueId, const CalderObject& model) {
    const CalderObject searched = model ? model : m_oCalderModel;
    if (searched.isNothing())
        return {};
    try {
        return searched.object(id::kModelUseCasesOfModel).object(id::kUseCaseCollectionFindByUniqueId, uniqueId);
    } catch (const com::Error&) {
        return {};
    }
}

int16_t CalderMediator::ReadToolProperty(const CalderObject& element, const QString& tool, const QString& name,
                                         QString& value) {
    if (element.isNothing())
        return 1;
    value = element.call(id::kElementGetToolProperty, tool, name).toString();
    return 0;
}

int16_t CalderMediator::ReadItemToolProperty(const CalderObject& element, const QString& tool, const QString& name,
                                             QString& value) {
    return ReadToolProperty(element, tool, name, value);
}

int16_t CalderMediator::WriteToolProperty(const CalderObject& element, const QString& tool, const QString& name,
                                          const QString& value) {
    try {
        return WriteItemToolProperty(element, tool, name, value);
    } catch (const com::Error&) {
        return 1;
    }
}

int16_t CalderMediator::WriteItemToolProperty(const CalderObject& element, const QString& tool, const QString& name,
                                              const QString& value) {
    if (element.isNothing())
        return 1;
    const com::Variant stored =
        element.call(id::kElementSetToolProperty, tool, name, value, QLatin1String(toolproperty::kType));
    return stored.type() == com::VarType::Boolean && stored.toBool() ? 0 : 1;
}

int16_t CalderMediator::getUseCasePropValue(const CalderObject& useCase, const QString& name, QString& value) {
    if (useCase.isNothing() || !toolproperty::isKnown(name))
        return 2;
    ReadToolProperty(useCase, kTool, name, value);
    return 0;
}

int16_t CalderMediator::setUseCasePropValue(const CalderObject& useCase, const QString& name, const QString& value) {
    if (useCase.isNothing() || !toolproperty::isKnown(name))
        return 1;
    return WriteToolProperty(useCase, kTool, name, value);
}

int16_t CalderMediator::fillMap(const CalderObject& element, std::optional<UseCaseMap>& map) {
    if (element.isNothing())
        return 1;
    if (!map)
        map.emplace();
    QString value;
    ReadItemToolProperty(element, kTool, propertyName(toolproperty::kProjectPath), value);
    map->setProjectPropValue(value);
    ReadItemToolProperty(element, kTool, propertyName(toolproperty::kDocumentName), value);
    map->setDocumentPropValue(value);
    ReadItemToolProperty(element, kTool, propertyName(toolproperty::kRequirementId), value);
    map->setRequirementPropValue(value);
    return 0;
}

int16_t CalderMediator::getUseCaseMapPropValue(const CalderObject& useCase, std::optional<UseCaseMap>& map) {
    return fillMap(useCase, map);
}

int16_t CalderMediator::getItemMapPropValue(const CalderObject& item, std::optional<UseCaseMap>& map) {
    return fillMap(item, map);
}

bool CalderMediator::getModelProjectPath(QString& path, QString& guid, QString& docTypeGuid, QString& reqTypeGuid) {
    try {
        refreshModel();
        ReadItemToolProperty(m_oCalderModel, kTool, propertyName(toolproperty::kProjectPath), path);
        ReadItemToolProperty(m_oCalderModel, kTool, propertyName(toolproperty::kProjectGuid), guid);
        ReadItemToolProperty(m_oCalderModel, kTool, propertyName(toolproperty::kDocType), docTypeGuid);
        ReadItemToolProperty(m_oCalderModel, kTool, propertyName(toolproperty::kReqType), reqTypeGuid);
        return !m_oCalderModel.isNothing() && !path.isEmpty();
    } catch (const com::Error&) {
        return false;
    }
}

bool CalderMediator::setModelProjectPath(const QString& path, const QString& guid, const QString& docTypeGuid,
                                         const QString& reqTypeGuid) {
    bool answer = false;
    try {
        refreshModel();
        if (m_oCalderModel.isNothing())
            return false;
        const std::pair<const char*, const QString*> writes[] = {{toolproperty::kProjectPath, &path},
                                                                 {toolproperty::kProjectGuid, &guid},
                                                                 {toolproperty::kDocType, &docTypeGuid},
                                                                 {toolproperty::kReqType, &reqTypeGuid}};
        for (const auto& [name, value] : writes)
            answer = WriteItemToolProperty(m_oCalderModel, kTool, propertyName(name), *value) == 0;
    } catch (const com::Error&) {
        // The answer of the last completed write stands.
    }
    return answer;
}

int16_t CalderMediator::clearUseCaseMapping(const CalderObject& useCase, bool requirementOnly) {
    if (useCase.isNothing())
        return 1;
    if (!requirementOnly) {
        for (const char* name : {toolproperty::kProjectPath, toolproperty::kProjectGuid, toolproperty::kDocumentName,
                                 toolproperty::kDocumentGuid, toolproperty::kDocType, toolproperty::kReqType})
            WriteToolProperty(useCase, kTool, propertyName(name), QString());
    }
    WriteToolProperty(useCase, kTool, propertyName(toolproperty::kRequirementId), QString());
    return 0;
}

int16_t CalderMediator::getPathMapping(const QString& mapName, QString& pathDisplay) {
    if (m_oCalderApp.isNothing())
        return 2;
    try {
        pathDisplay = m_oCalderApp.object(id::kApplicationPathMap).call(id::kPathMapGetActualPath, mapName).toString();
        return pathDisplay.isEmpty() ? 2 : 0;
    } catch (const com::Error&) {
        return 2;
    }
}

QString CalderMediator::getCalderEnvVarExpanded(const QString& projectPath) {
    const QString variable = modelling::PathMaker::getVarName(projectPath);
    if (variable == projectPath)
        return projectPath;
    QString value;
    getPathMapping(variable, value);
    modelling::PathMap map;
    map.SetName(variable);
    map.SetDelimitedPath(value);
    return modelling::PathMaker::ExpandToExisting(projectPath, map, m_context.g_colExpandedPaths);
}

QString CalderMediator::getCalderEnvVarSubstitution(const QString& projectPath, const QString& variable,
                                                    const QString& value) {
    if (variable == m_context.text(kNoVariableEntry))
        return projectPath;
    modelling::PathMap map;
    map.SetName(variable);
    map.SetDelimitedPath(value);
    PathMatcher matcher;
    matcher.AddPathMapObject(map);
    return matcher.CalculateSubstitution(projectPath) ? matcher.GetSimplifiedPath() : projectPath;
}

bool CalderMediator::AddExternalDocument(const QString& path, const CalderObject& useCase) {
    try {
        const CalderObject documents = useCase.object(id::kUseCaseExternalDocuments);
        for (int32_t i = documents.count(); i >= 1; --i) {
            if (documents.item(i).get(id::kExternalDocumentPath).toString().toUpper() == path.toUpper())
                return true;
        }
        useCase.call(id::kUseCaseAddExternalDocument, path, kExternalDocumentKind);
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

bool CalderMediator::RemoveExternalDocument(const QString& path, const CalderObject& useCase) {
    try {
        const CalderObject documents = useCase.object(id::kUseCaseExternalDocuments);
        for (int32_t i = documents.count(); i >= 1; --i) {
            const CalderObject document = documents.item(i);
            if (document.get(id::kExternalDocumentPath).toString().toUpper().contains(path.toUpper())) {
                useCase.call(id::kUseCaseDeleteExternalDocument, document.variant());
                break;
            }
        }
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

QString CalderMediator::RemoveNonPrintableChars(const QString& text) {
    return modAddinController::RemoveNonPrintableChars(text);
}

bool CalderMediator::PathExists(const QString& path) {
    return !path.isEmpty() && QFileInfo::exists(win::Path::normalize(path));
}

CalderObject CalderMediator::openModelFile(const QString& path) {
    return m_oCalderApp.object(id::kApplicationOpenModelFile, win::Path::normalize(path), true);
}

CalderObject CalderMediator::searchByFileName(const QString& modelName) {
    const bool hasExtension = modelName.contains(QLatin1String(kModelExtension), Qt::CaseInsensitive);
    if (!hasExtension)
        return {};
    const QString filePart = modelName.mid(lastSeparator(modelName) + 1);
    QStringList variables;
    AddinRegistryController().GetCalderEnvVariablePaths(variables);
    for (const QString& name : variables) {
        const QString expanded =
            getCalderEnvVarExpanded(u'$' + RemoveNonPrintableChars(name.trimmed()) + u'\\' + filePart);
        if (PathExists(expanded)) {
            if (CalderObject model = openModelFile(expanded))
                return model;
        }
    }
    QString chosen;
    if (BrowseForModelFile(chosen))
        return openModelFile(chosen);
    return {};
}

CalderObject CalderMediator::getCalderModelByName(const QString& modelName) {
    return findModel(modelName, id::kElementName);
}

CalderObject CalderMediator::getCalderModelByPath(const QString& path) { return findModel(path, id::kModelFilePath); }

// The current model when its name (or file path) is the wanted text, case aside; else, after the
// user agreed to leave an open model, the file of the text, then the file name under each
// path-map variable, then a file the user picks.
CalderObject CalderMediator::findModel(const QString& wanted, com::DispId currentKey) {
    CalderObject application;
    if (!getCalderApplication(application)) {
        ShowMessage(m_context.text(kNoModellerText), modAddinController::kOkOnly, QString());
        return {};
    }
    CalderObject candidate;
    try {
        const CalderObject current = application.object(id::kApplicationCurrentModel);
        const QString currentName = current ? current.get(currentKey).toString() : QString();
        if (current && currentName.toLower() == wanted.toLower()) {
            candidate = current;
        } else {
            if (!currentName.isEmpty() &&
                ShowMessage(m_context.text(kOpenOtherModelText), modAddinController::kYesNoQuestion,
                            m_context.text(kOpenOtherModelTitle)) == modAddinController::kAnswerNo)
                return {};
            const QString expanded = getCalderEnvVarExpanded(wanted);
            if (modAddinController::FileExists(expanded))
                candidate = openModelFile(expanded);
            else
                candidate = searchByFileName(wanted);
        }
    } catch (const com::Error&) {
        // The search ends with what it found so far.
    }
    if (candidate)
        m_oCalderModel = candidate;
    return candidate;
}

bool CalderMediator::BrowseForModelFile(QString& path) {
    try {
        ui::FileOpenRequest request;
        request.title = m_context.text(kModelFileDialogTitle);
        request.filter = m_context.text(kModelFileFilter);
        request.fileName = QStringLiteral("*.mdl");
        request.filterIndex = 1;
        request.flags = kModelFileDialogFlags;
        path = ui::Services::current().fileOpen().choose(request, true);
        return !path.isEmpty();
    } catch (const ui::ControlError&) {
        return false;  // cancelled
    } catch (const com::Error&) {
        return false;
    }
}

}  // namespace calderaddin
