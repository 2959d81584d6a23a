/*
 * Drives the association form from creation to closing. associateToVeltraProject creates the form
 * when needed, sets it up for a model, package or element and shows it. OpenProjectAndConnect
 * finds or opens the project, fills the form's type lists and requirement label from it, then
 * releases it for the current model. setCalderEnvVarList offers the path variables that match the
 * project's folder. These methods share m_frmAssociate, which is null before init and after
 * CloseThis, and they reach the model and the repository through the mediators in the context.
 */
#include "agentassoctoveltradlg.h"

#include "addincontext.h"
#include "addineventcontroller.h"
#include "addinprojectmanager.h"
#include "addinregistrycontroller.h"
#include "frmassociatetoveltra.h"
#include "modaddincontroller.h"
#include "morvanemediator.h"
#include "veltramediator.h"
#include "veltramediator_p.h"

#include "com/activation.h"
#include "com/error.h"
#include "com/latebound.h"
#include "ui/combobox.h"
#include "ui/mousepointer.h"

#include <functional>

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;
using namespace lookup;
using modAddinController::ShowMessage;

namespace {

constexpr int32_t kLookupGuid = 2;
constexpr int32_t kOkOnly = 0;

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

// Fills a type list from the project by position and selects the stored type (when the project
// has it), else the first; `unknown` tells of a stored type the project lacks.
void fillTypes(const com::LateBound& project, const char* collection, const char* single, const QString& storedGuid,
               const std::function<bool()>& exists, ui::ComboBox& list, const std::function<void()>& unknown) {
    const com::LateBound types = project.object(collection);
    const int32_t count = types.get("Count").toLong();
    // The collection counts from 1, so a count of 3 reads items 1, 2 and 3.
    for (int32_t i = 1; i <= count; ++i)
        list.addItem(project.object(single, i, kByName).get("Name").toString());
    QString name;
    if (!storedGuid.isEmpty()) {
        // A type that does not exist and a lookup that raises an error both leave the name empty,
        // so unknown() is called once for either. An empty stored GUID skips the lookup and gives
        // no message.
        try {
            if (exists())
                name = types.object("Item", storedGuid, kTypeByGuid).get("Name").toString();
        } catch (const com::Error&) {
            name.clear();
        }
        if (name.isEmpty())
            unknown();
    }
    // An empty name picks entry 0. A name that is not in the list gives -1, and an empty list
    // fails 0 < 0; in both cases the selection is left alone.
    const int index = name.isEmpty() ? 0 : list.findText(name);
    if (index >= 0 && index < list.listCount())
        list.setListIndex(index);
}

}  // namespace

AgentAssocToVeltraDlg::AgentAssocToVeltraDlg(AddinContext& context) : m_context(context) {}

// Defined here because the header only forward-declares frmAssociateToVeltra, and unique_ptr needs
// the complete type to delete it.
AgentAssocToVeltraDlg::~AgentAssocToVeltraDlg() = default;

modelling::AssociationForm* AgentAssocToVeltraDlg::associationForm() const { return m_frmAssociate.get(); }

// A null parent is refused and the one set earlier stays. The pointer is not owned.
int16_t AgentAssocToVeltraDlg::setParent(AddinMenuController* parent) {
    if (!parent)
        return kSetupFailed;
    m_oParent = parent;
    return kDone;
}

// Calling this again replaces the existing form and destroys the old one, so pointers obtained
// from window() before that no longer hold.
int16_t AgentAssocToVeltraDlg::init() {
    m_frmAssociate = std::make_unique<frmAssociateToVeltra>(m_context);
    m_frmAssociate->load();
    return kDone;
}

int16_t AgentAssocToVeltraDlg::associateToVeltraProject(const QString& Name, bool isModel, bool bIsPackage) {
    // The form is created on first use and kept for later calls until CloseThis drops it.
    if (!m_frmAssociate) {
        if (const int16_t status = init(); status != kDone)
            return status;
    }
    frmAssociateToVeltra& form = *m_frmAssociate;
    MorvaneMediator& model = *m_context.g_oMorvaneMediator;
    form.setMousePointer(ui::MousePointer::Hourglass);
    form.setParent(this);
    form.setCalderEnvVarItem(m_context.text(frmAssociateToVeltra::kNoneText));
    form.setAssocName(Name);
    const auto modelName = [&] {
        QString text;
        model.getMorvaneModelName(text);
        return text;
    };
    // The package flag is tested first, so it decides when both flags are true. With both false,
    // for a single element, no lock is looked up here.
    if (bIsPackage) {
        QString packageName;
        if (model.PackageIsLocked(packageName, {}, {})) {
            ShowMessage(m_context.text(kUnitLockedText, packageName) + m_context.text(kModelOfUnitText, modelName()),
                        modAddinController::kExclamation, m_context.text(kTitle));
            // A lock does not stop the dialog. The user is told, the form is restricted, and it is
            // still shown. The locked model below uses the same DisableForPackage call.
            form.DisableForPackage(true);
        }
    } else if (isModel && model.ModelIsLocked()) {
        ShowMessage(m_context.text(kModelLockedText, modelName()), modAddinController::kExclamation, m_context.text(kTitle));
        form.DisableForPackage(true);
    }
    form.showKind(isModel, bIsPackage);
    setCalderEnvVarList();
    // The hourglass ends before showForm, because the form is modal and the user works in it
    // during that call.
    form.setMousePointer(ui::MousePointer::Default);
    showForm([&] { return model.GetVeltraProjectFromRePo(); }, true);
    return kDone;
}

// The result is kDone or kFailed whichever branch runs; other codes from the mediator are replaced
// before the return. sProjectsFullPath is changed in place, first by expanding its variable and
// then by a search that finds the project elsewhere.
int16_t AgentAssocToVeltraDlg::OpenProjectAndConnect(QString& sProjectsFullPath, int16_t iType,
                                                     const QString& sProjectGUID, const QString& sDocTypeGuid,
                                                     const QString& sReqTypeGuid, const QString& sReqId) {
    int16_t status = kFailed;
    if (!m_context.g_oVeltraMediator || !m_frmAssociate || !m_context.g_oMorvaneMediator)
        return status;
    frmAssociateToVeltra& form = *m_frmAssociate;
    VeltraMediator& mediator = *m_context.g_oVeltraMediator;
    MorvaneMediator& model = *m_context.g_oMorvaneMediator;
    // Declared outside the try block so that the release step at the end still has the project
    // when filling the form fails halfway.
    com::LateBound project;
    form.setMousePointer(ui::MousePointer::Hourglass);
    try {
        sProjectsFullPath = model.getCalderEnvVarExpanded(sProjectsFullPath);
        bool found = true;
        // A bare name without a separator goes to FindProject without a file test, so a file of
        // that name in the current directory is not taken for the project.
        const bool inFolder = sProjectsFullPath.contains(u'\\') || sProjectsFullPath.contains(u'/');
        if (!inFolder || !modAddinController::FileExists(sProjectsFullPath)) {
            // FindProject writes the new location into sProjectsFullPath. The package and element
            // mappings need the old path as well, so it is copied first.
            const QString oldPath = sProjectsFullPath;
            bool browsed = false;
            project = mediator.FindProject(sProjectsFullPath, sProjectGUID, browsed, false);
            found = bool(project);
            if (found) {
                if (iType == kModel)
                    model.UpdateModelMapping(sProjectsFullPath);
                else if (iType == kPackage)
                    model.UpdatePackageMapping(oldPath, sProjectsFullPath);
                else if (iType == kElement)
                    model.UpdateElementMapping(oldPath, sProjectsFullPath, {});
                form.setFullPath(sProjectsFullPath, true);
            }
        } else {
            // Here found stays true even if no project comes back; the null test below handles
            // that case. After a failed search found is false, and the method returns kFailed
            // without a message of its own.
            status = mediator.getVeltraProjectFromPath(sProjectsFullPath, sProjectGUID, project);
        }
        if (found) {
            form.clearDocumentTypeItem();
            form.clearRequirementTypeItem();
            if (!project) {
                // With kReported this message is left out. The status then becomes kFailed, so the
                // caller does not see the mediator's code.
                if (status != VeltraMediator::kReported)
                    ShowMessage(form.noProjectPrompt(sProjectsFullPath), modAddinController::kExclamation,
                                m_context.text(kOpenTitle));
                status = kFailed;
            } else if (project.object("DocTypes").get("Count").toLong() == 0) {
                ShowMessage(m_context.text(kNoDocTypesText, sProjectsFullPath), modAddinController::kExclamation,
                            m_context.text(kOpenTitle));
                status = kFailed;
            } else {
                const QString title = m_context.text(kTitle);
                // An unknown stored type is reported, but the first entry is selected and the call
                // can still end with kDone.
                fillTypes(
                    project, "DocTypes", "DocType", sDocTypeGuid,
                    [&] { return mediator.DocTypeExists(project, sDocTypeGuid, kLookupGuid); }, form.cboDocType(),
                    [&] { ShowMessage(m_context.text(kUnknownDocTypeText), kOkOnly, title); });
                fillTypes(
                    project, "ReqTypes", "ReqType", sReqTypeGuid,
                    [&] { return mediator.ReqTypeExists(project, sReqTypeGuid, kLookupGuid); }, form.cboReqType(),
                    [&] { ShowMessage(m_context.text(kUnknownReqTypeText), kOkOnly, title); });
                com::LateBound requirement;
                // A requirement that cannot be fetched does not fail the call either: the user
                // gets a message and the form shows the none text.
                if (!sReqId.isEmpty()) {
                    try {
                        requirement = project.object("GetRequirement", sReqId, kRequirementByGuid, kLookupWeight, 0);
                    } catch (const com::Error&) {
                        requirement = {};
                    }
                    if (!requirement)
                        ShowMessage(m_context.text(kUnknownRequirementText), kOkOnly, title);
                }
                bool shown = bool(requirement);
                if (requirement) {
                    const mc::Ptr<mc::IMorvaneItem> element = model.getSelectedElement();
                    const QString name = element ? element->Name() : QString();
                    const QString documentation = element ? element->Documentation() : QString();
                    // The refresh comes before the name and text are read, so the comparison below
                    // uses the refreshed values.
                    requirement.call("Refresh", kRefreshAll);
                    // Case is ignored: "Log On" and "log on" count as equal. Without a selected
                    // element both sides are compared with empty strings, but the conflict step
                    // below is skipped because it needs an element.
                    if (requirement.get("Name").toString().toLower() != name.toLower() ||
                        requirement.get("Text").toString().toLower() != documentation.toLower()) {
                        if (requirement.get("TextContainsNonTextData").toBool()) {
                            ShowMessage(m_context.text(kNonTextDataText) + kLineBreak + m_context.text(kNonTextDataLine),
                                        modAddinController::kExclamation, m_context.text(kOpenTitle));
                            // A requirement that differs and holds non-text data is not offered
                            // for conflict handling. The form shows the none text for it, though
                            // the call still ends with kDone.
                            shown = false;
                        } else if (element && m_context.g_oAddinEventController) {
                            QString chosenName, chosenText;
                            m_context.g_oAddinEventController->ProcessUseCaseNameConflict(
                                requirement, element, sProjectsFullPath, false, chosenName, chosenText);
                        }
                    }
                }
                setRequirementName(shown ? requirement.get("Tag", kTagWithPrefix).toString() + QStringLiteral(": ") +
                                               requirement.get("Tag", kTagForMessages).toString()
                                         : m_context.text(frmAssociateToVeltra::kNoneText));
                form.applyChosenVariable();
                status = kDone;
            }
        }
    } catch (const com::Error&) {
        status = kFailed;
    }
    // This model does not keep the project: it is closed unless another model holds it.
    try {
        // Runs after success and after failure. It has its own try block so that an error while
        // releasing does not change the status already decided.
        mc::Ptr<mc::IMorvaneApplication> application;
        model.getMorvaneApplication(application);
        const mc::Ptr<mc::IMorvaneModel> current = application ? application->CurrentModel() : nullptr;
        if (project && current && m_context.g_oAddinProjectManager) {
            const com::LateBound files(com::createObject(u"VlGeneralServices.Files"));
            m_context.g_oAddinProjectManager->RemoveProjectByPath(
                files.call("TranslatePathToUNC", project.get("VLSFilepath")).toString(), current->GetUniqueID());
        }
    } catch (const com::Error&) {
        // Nothing more to release.
    }
    // Reached after success and after a caught error alike, so the hourglass set above does not
    // remain.
    if (m_frmAssociate)
        m_frmAssociate->setMousePointer(ui::MousePointer::Default);
    return status;
}

// mapName carries its leading "$"; both callers in this class pass it that way.
int16_t AgentAssocToVeltraDlg::getCalderEnvVarPath(const QString& mapName, QString& pathDisplay) {
    if (!m_context.g_oMorvaneMediator)
        return kFailed;
    return m_context.g_oMorvaneMediator->getPathMapping(mapName, pathDisplay);
}

void AgentAssocToVeltraDlg::setCalderEnvVarList() {
    if (!m_frmAssociate)
        return;
    frmAssociateToVeltra& form = *m_frmAssociate;
    const QString none = m_context.text(frmAssociateToVeltra::kNoneText);
    QStringList names;
    // Each step swallows its own com::Error, so one variable that cannot be resolved does not stop
    // the rest of the list from being built.
    const auto step = [](const std::function<void()>& run) {
        try {
            run();
        } catch (const com::Error&) {
            // The next step runs.
        }
    };
    step([&] { AddinRegistryController(m_context).GetCalderEnvVariablePaths(names); });
    form.clearCalderEnvVarItem();
    form.setCalderEnvVarItem(none);
    const QString path = form.getFullPath();
    QString candidate = path;
    QString variable;
    // For "$PROJ\sub\a" the variable is "$PROJ". If its folder is "C:\work", the candidate becomes
    // "C:\work\sub\a", so the comparison below works on a real folder and not on the variable's
    // name.
    if (path.startsWith(u'$')) {
        variable = path.left(path.indexOf(u'\\'));
        QString folder;
        step([&] { getCalderEnvVarPath(variable, folder); });
        form.setCalderEnvVarPath(folder);
        candidate = folder + u'\\' + path.mid(path.indexOf(u'\\') + 1);
    } else {
        form.setCalderEnvVarPath(QString());
        form.setCalderEnvVarText(none);
    }
    // Folders compared with either separator, as stored paths come from either system.
    const auto oneSeparator = [](QString p) { return p.replace(u'\\', u'/').toUpper(); };
    const QString folderPart = oneSeparator(modAddinController::GetDirectoryPart(candidate));
    for (const QString& name : names) {
        step([&] {
            const QString entry = u'$' + name;
            QString folder;
            getCalderEnvVarPath(entry, folder);
            // This return leaves only the lambda: the variable without a folder is skipped and the
            // loop goes on.
            if (folder.isEmpty())
                return;
            // The added separator keeps a folder from matching a longer name: "C:/WORK/" does not
            // begin "C:/WORKSHOP/A".
            const QString withSeparator = oneSeparator(folder + u'\\');
            const com::LateBound files(com::createObject(u"VlGeneralServices.Files"));
            const auto unc = [&](const QString& p) { return files.call("TranslatePathToUNC", p).toString().toUpper(); };
            // The prefix test accepts a project in a subfolder. The UNC comparison runs only when
            // that test fails, and it needs the two folders to be equal, which catches one folder
            // reached by a drive letter and by a share.
            if (folderPart.startsWith(withSeparator) || unc(folderPart) == unc(withSeparator))
                form.setCalderEnvVarItem(entry);
        });
    }
    // The text is set after the list is filled, so the variable already in the path is shown even
    // if no entry matched. Its folder was set above and is cleared only when the path has no
    // variable.
    if (!variable.isEmpty()) {
        form.setCalderEnvVarText(variable);
    } else {
        form.setCalderEnvVarText(none);
        form.setCalderEnvVarPath(QString());
    }
}

// The form closes itself before it is destroyed. Afterwards window() returns null, and the next
// associateToVeltraProject creates a new form.
void AgentAssocToVeltraDlg::CloseThis() {
    if (m_frmAssociate) {
        m_frmAssociate->CloseThis();
        m_frmAssociate.reset();
    }
    m_oParent = nullptr;
}

}  // namespace morvaneaddin
