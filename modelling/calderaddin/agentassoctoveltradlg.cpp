/*
 * Drives the association form from preparation to the filled lists. associateToVeltraProject
 * creates the form if needed, restricts it when the model or package is locked or already linked,
 * builds the path-map list and shows it. While the form exists, OpenProjectAndConnect resolves a
 * path to a project, fills the type lists and the requirement text from it, and closes the project
 * again unless the add-in already held it. Both work on the single form owned here, which exists
 * from init until CloseThis. COM errors while connecting become a failed status, and those while
 * building the path-map list just end it.
 */
#include "agentassoctoveltradlg.h"

#include "addincontext.h"
#include "addineventcontroller.h"
#include "addinprojectmanager.h"
#include "addinregistrycontroller.h"
#include "caldermediator.h"
#include "frmassociatetoveltra.h"
#include "modaddincontroller.h"
#include "veltramediator.h"
#include "calderdispids.h"

#include <functional>

#include "com/error.h"
#include "com/latebound.h"
#include "ui/combobox.h"
#include "ui/label.h"
#include "ui/mousepointer.h"

namespace calderaddin {

using modAddinController::ShowMessage;

namespace {

constexpr int32_t kByPosition = 3;
constexpr int32_t kTypeByGuid = 5;
constexpr int32_t kRequirementByGuid = 9;
constexpr int32_t kRequirementLookupDepth = 2;
constexpr int32_t kRefreshAll = 30;
constexpr int32_t kTagWithPrefix = 2;

constexpr qint32 kTitle = 100;
constexpr qint32 kOpenTitle = 255;
constexpr qint32 kUnitLockedText = 1015;
constexpr qint32 kModelOfUnitText = 1020;
constexpr qint32 kModelLockedText = 1025;
constexpr qint32 kNoDocTypesText = 850;
constexpr qint32 kUnknownDocTypeText = 1080;
constexpr qint32 kUnknownReqTypeText = 1085;
constexpr qint32 kUnknownRequirementText = 1090;
constexpr qint32 kNonTextDataText = 1050;
constexpr qint32 kNonTextDataLine = 1051;

// Values of iType in OpenProjectAndConnect; they decide which mapping is updated when a project
// had to be searched for.
constexpr int16_t kModel = 1;
constexpr int16_t kPackage = 2;
constexpr int16_t kUseCase = 3;

const QString kLineBreak = QStringLiteral("\r\n");

// The GUIDs of the projects the add-in holds open.
QStringList heldProjectGuids(const AddinProjectManager& projects) {
    QStringList guids;
    for (const modelling::AddInProject& entry : projects.projects()) {
        // An entry whose project raises an error is left out, so one bad entry does not stop the
        // others from being collected.
        try {
            guids << entry.VeltraProject().get("GUID").toString();
        } catch (const com::Error&) {
        }
    }
    return guids;
}

// Fills a type list from the project's collection and selects the stored type, else the first.
void fillTypes(const com::LateBound& project, const char* collection, const char* single, const QString& storedGuid,
               ui::ComboBox& list, const std::function<void()>& unknown) {
    const com::LateBound types = project.object(collection);
    // The collection counts from 1, so the loop runs from 1 to Count inclusive.
    const int32_t count = types.get("Count").toLong();
    for (int32_t i = 1; i <= count; ++i)
        list.addItem(project.object(single, i, kByPosition).get("Name").toString());
    // With no stored type the first entry becomes the default; an empty list keeps no selection.
    if (storedGuid.isEmpty()) {
        if (list.listCount() > 0)
            list.setListIndex(0);
        return;
    }
    QString name;
    // A failed lookup and an empty name are treated alike: the unknown callback runs and the
    // filled list stays without a selection made here. Errors outside this block go on to the
    // caller.
    try {
        name = types.object("Item", storedGuid, kTypeByGuid).get("Name").toString();
    } catch (const com::Error&) {
    }
    if (name.isEmpty()) {
        unknown();
        return;
    }
    const int index = list.findText(name);
    if (index >= 0)
        list.setListIndex(index);
}

// Whether the folder begins with the value as a whole folder (either separator, any case).
bool beginsFolder(const QString& folder, const QString& value) {
    // The separator after the value stops partial names from matching: "C:\proj" fits "C:\proj\a"
    // but not "C:\project\a". The bare "C:\proj" does not fit either, so callers must pass a
    // folder with something after its last name.
    return folder.startsWith(value + u'\\', Qt::CaseInsensitive) || folder.startsWith(value + u'/', Qt::CaseInsensitive);
}

}  // namespace

AgentAssocToVeltraDlg::AgentAssocToVeltraDlg(AddinContext& context) : m_context(context) {}

// Defined here because the header only forward-declares the form, and unique_ptr needs the
// complete type to delete it.
AgentAssocToVeltraDlg::~AgentAssocToVeltraDlg() = default;

int16_t AgentAssocToVeltraDlg::setParent(AddinMenuController* parent) {
    // A null parent is refused and the one set before stays.
    if (!parent)
        return kSetupFailed;
    m_oParent = parent;
    return kDone;
}

int16_t AgentAssocToVeltraDlg::init() {
    // An existing form is destroyed and replaced, so anything set on it before is lost. Callers
    // that prepare the form must do so after init.
    m_frmAssociate = std::make_unique<frmAssociateToVeltra>(m_context);
    return kDone;
}

int16_t AgentAssocToVeltraDlg::associateToVeltraProject(const QString& name, bool isModel, bool bIsPackage) {
    if (!m_frmAssociate) {
        if (const int16_t status = init(); status != kDone)
            return status;
    }
    frmAssociateToVeltra& form = *m_frmAssociate;
    form.load();
    form.setMousePointer(ui::MousePointer::Hourglass);
    form.setParent(this);
    form.setAssocName(name);
    CalderMediator& model = *m_context.calderMediator;
    const auto modelName = [&] {
        QString text;
        model.getCalderModelName(text);
        return text;
    };
    // The package flag is tested first, so a call with both flags set gets the package checks and
    // skips the model lock check.
    if (bIsPackage) {
        QString unitName;
        if (model.PackageIsLocked(unitName, {})) {
            ShowMessage(m_context.texts().text(kUnitLockedText, {unitName}) +
                            m_context.texts().text(kModelOfUnitText, {modelName()}),
                        modAddinController::kExclamation, m_context.text(kTitle));
            // The argument tells a locked unit (true) from a package that merely has linked use
            // cases (false). The locked model below uses true as well.
            form.DisableForPackage(true);
        } else if (model.PackageHasMappedUseCase({})) {
            form.DisableForPackage(false);
        }
    } else if (isModel && model.ModelIsLocked()) {
        ShowMessage(m_context.texts().text(kModelLockedText, {modelName()}), modAddinController::kExclamation,
                    m_context.text(kTitle));
        form.DisableForPackage(true);
    }
    form.showKind(isModel, bIsPackage);
    // The list is built from the path the form holds now, so the path must be set before this
    // method is called.
    setCalderEnvVarList();
    // The hourglass ends before the form is shown, so the user does not meet a busy pointer.
    form.setMousePointer(ui::MousePointer::Default);
    showForm([&] { return model.GetVeltraProjectFromRePo(); }, false);
    return kDone;
}

int16_t AgentAssocToVeltraDlg::OpenProjectAndConnect(QString& sProjectsFullPath, int16_t iType, QString& sProjectGUID,
                                                     QString& sDocTypeGuid, QString& sReqTypeGuid, QString& sReqId) {
    // Stays failed unless a later step replaces it, which covers a search that finds no project.
    int16_t status = kFailed;
    if (!m_context.veltraMediator || !m_frmAssociate)
        return status;
    frmAssociateToVeltra& form = *m_frmAssociate;
    VeltraMediator& mediator = *m_context.veltraMediator;
    CalderMediator& model = *m_context.calderMediator;
    AddinProjectManager& projects = *m_context.projectManager;
    com::LateBound project;
    com::LateBound requirement;
    // Taken before anything is opened. Taken later, it could include the project this call opens,
    // which would then never be closed below.
    const QStringList heldBefore = heldProjectGuids(projects);
    form.setMousePointer(ui::MousePointer::Hourglass);
    try {
        // The path is an in-out argument: the caller gets the expanded form back, and every later
        // step uses it.
        sProjectsFullPath = model.getCalderEnvVarExpanded(sProjectsFullPath);
        bool found = true;
        // A bare name such as "shop.vls" has no separator, so it goes to the search without a file
        // check. A path with a folder goes there only when the file does not exist.
        const bool hasFolder = sProjectsFullPath.contains(u'\\') || sProjectsFullPath.contains(u'/');
        if (!hasFolder || !modAddinController::FileExists(sProjectsFullPath)) {
            project = mediator.FindProject(sProjectsFullPath, sProjectGUID);
            if (!project) {
                found = false;
            } else {
                // The project was found by searching, so the mapping of the element in hand is
                // updated with the path. Other values of iType update nothing.
                if (iType == kModel)
                    model.UpdateModelMapping(sProjectsFullPath);
                else if (iType == kPackage)
                    model.UpdatePackageMapping(sProjectsFullPath);
                else if (iType == kUseCase)
                    model.UpdateUseCaseMapping(sProjectsFullPath);
                form.setFullPath(sProjectsFullPath, true);
            }
        } else {
            status = mediator.getVeltraProjectFromPath(sProjectsFullPath, project);
        }
        // After an unsuccessful search the form keeps its lists and no further message appears.
        if (found) {
            form.clearDocumentTypeItem();
            form.clearRequirementTypeItem();
            // Reached without a project only through getVeltraProjectFromPath, since a failed
            // search has cleared found. The prompt is left out when that call returned kUserTold.
            if (!project) {
                if (status != VeltraMediator::kUserTold)
                    ShowMessage(form.noProjectPrompt(sProjectsFullPath), modAddinController::kExclamation,
                                m_context.text(kOpenTitle));
                status = kFailed;
            } else if (project.object("DocTypes").get("Count").toLong() == 0) {
                // Without document types there is nothing to associate with, so the form gets no
                // requirement types either and the call fails.
                ShowMessage(m_context.texts().text(kNoDocTypesText, {sProjectsFullPath}),
                            modAddinController::kExclamation, m_context.text(kOpenTitle));
                status = kFailed;
            } else {
                // An unknown stored type only brings a message; the call can still end with kDone.
                fillTypes(project, "DocTypes", "DocType", sDocTypeGuid, form.cboDocType(), [&] {
                    ShowMessage(m_context.text(kUnknownDocTypeText), modAddinController::kOkOnly, m_context.text(kTitle));
                });
                fillTypes(project, "ReqTypes", "ReqType", sReqTypeGuid, form.cboReqType(), [&] {
                    ShowMessage(m_context.text(kUnknownReqTypeText), modAddinController::kOkOnly, m_context.text(kTitle));
                });
                if (!sReqId.isEmpty()) {
                    // A lookup that throws and one that returns nothing end the same way: a
                    // message, and the "none" text in the form.
                    try {
                        requirement = com::LateBound::of(
                            project.call("GetRequirement", sReqId, kRequirementByGuid, kRequirementLookupDepth, int32_t(0)));
                    } catch (const com::Error&) {
                        requirement = {};
                    }
                    if (!requirement)
                        ShowMessage(m_context.text(kUnknownRequirementText), modAddinController::kOkOnly,
                                    m_context.text(kTitle));
                }
                bool shown = bool(requirement);
                if (requirement) {
                    CalderObject useCase;
                    model.getCalderUseCase(useCase);
                    // Without a use case the name is empty, and the comparison with the
                    // requirement is skipped.
                    const QString useCaseName = useCase ? useCase.get(dispid::kElementName).toString() : QString();
                    // Refreshed before its text is read, so the comparison and the displayed text
                    // use current data.
                    requirement.call("Refresh", kRefreshAll);
                    // Case is ignored: "Order" and "ORDER" raise no conflict.
                    if (!useCaseName.isEmpty() &&
                        useCaseName.toLower() != requirement.get("Text").toString().toLower()) {
                        if (requirement.get("TextContainsNonTextData").toBool()) {
                            ShowMessage(m_context.text(kNonTextDataText) + kLineBreak + m_context.text(kNonTextDataLine),
                                        modAddinController::kExclamation, m_context.text(kOpenTitle));
                            // The requirement exists but is displayed as none, because its text
                            // cannot be matched with the use case name.
                            shown = false;
                        } else {
                            QString updated;
                            m_context.eventController->ProcessUseCaseNameConflict(requirement, useCase, sProjectsFullPath,
                                                                                  false, updated);
                        }
                    }
                }
                // Tag and text are read after the conflict handling, so a text changed there is
                // the one displayed, as "tag: text".
                setRequirementName(shown ? requirement.get("Tag", kTagWithPrefix).toString() + QStringLiteral(": ") +
                                               requirement.get("Text").toString()
                                         : m_context.text(frmAssociateToVeltra::kNoneText));
                form.applyChosenVariable();
                status = kDone;
            }
        }
    } catch (const com::Error&) {
        status = kFailed;
    }
    // Only a project this call opened is closed; one the add-in held before stays open and listed.
    try {
        // Also runs after a caught error, so a project opened before the failure is still closed.
        // Comparing GUIDs recognises a held project even when it was reached by another path.
        if (project && !heldBefore.contains(project.get("GUID").toString())) {
            // The path is read and the list entry removed while the project is still open; closing
            // comes last.
            projects.RemoveProjectByPath(project.get("VLSFilepath").toString());
            project.call("CloseProject");
        }
    } catch (const com::Error&) {
    }
    // Success and caught failure both pass here, so the hourglass does not stay.
    if (m_frmAssociate)
        m_frmAssociate->setMousePointer(ui::MousePointer::Default);
    return status;
}

int16_t AgentAssocToVeltraDlg::getCalderEnvVarPath(const QString& mapName, QString& pathDisplay) {
    if (!m_context.calderMediator)
        return kFailed;
    try {
        m_context.calderMediator->getPathMapping(mapName, pathDisplay);
        // An empty mapping counts as a failure, though pathDisplay is still written.
        return pathDisplay.isEmpty() ? kFailed : kDone;
    } catch (const com::Error&) {
        return kFailed;
    }
}

void AgentAssocToVeltraDlg::setCalderEnvVarList() {
    if (!m_frmAssociate)
        return;
    frmAssociateToVeltra& form = *m_frmAssociate;
    const QString none = m_context.text(frmAssociateToVeltra::kNoneText);
    try {
        form.clearCalderEnvVarItem();
        // Added before the early return below, so the list offers "none" even when no variable can
        // be matched.
        form.setCalderEnvVarItem(none);
        QString path = form.getFullPath();
        QString reference;
        if (path.startsWith(u'$')) {
            // A variable with no folder after it leaves nothing to compare, so the list ends with
            // the "none" entry.
            if (!path.contains(u'\\'))
                return;
            getCalderEnvVarPath(path, reference);
            // beginsFolder wants a separator after the value; without this one, a variable naming
            // exactly this folder would not match.
            reference += u'\\';
        } else {
            form.setCalderEnvVarPath(QString());
            form.setCalderEnvVarText(none);
            reference = modAddinController::GetDirectoryPart(path);
        }
        QStringList names;
        AddinRegistryController(m_context).GetCalderEnvVariablePaths(names);
        for (const QString& name : names) {
            const QString candidate = u'$' + name;
            QString value;
            getCalderEnvVarPath(candidate, value);
            // The emptiness test matters: an empty value plus a separator would match a folder
            // that starts with one, such as "/data".
            if (!value.isEmpty() && beginsFolder(reference, value))
                form.setCalderEnvVarItem(candidate);
        }
        path = form.getFullPath();
        if (path.startsWith(u'$')) {
            // Takes the part before the first backslash: "$WHOLE\a\b.vls" gives "$WHOLE".
            const QString variable = path.left(path.indexOf(u'\\'));
            QString value;
            getCalderEnvVarPath(variable, value);
            form.setCalderEnvVarPath(value);
            form.setCalderEnvVarText(variable);
        } else {
            form.setCalderEnvVarText(none);
            form.setCalderEnvVarPath(QString());
        }
    } catch (const com::Error&) {
    }
}

modelling::AssociationForm* AgentAssocToVeltraDlg::associationForm() const { return m_frmAssociate.get(); }

void AgentAssocToVeltraDlg::CloseThis() {
    // The form is closed before it is destroyed. A second call finds no form and only clears the
    // parent; a later associateToVeltraProject makes a new one.
    if (m_frmAssociate) {
        m_frmAssociate->CloseThis();
        m_frmAssociate.reset();
    }
    m_oParent = nullptr;
}

}  // namespace calderaddin
