// AddinMenuController: the model's, packages' and elements' project associations.
#include "addinmenucontroller.h"

#include "addincontext.h"
#include "addineventcontroller.h"
#include "addinmenucontroller_p.h"
#include "agentassoctoveltradlg.h"
#include "elementmap.h"
#include "modaddincontroller.h"
#include "morvanemediator.h"
#include "veltramediator.h"
#include "veltramediator_p.h"

#include "com/error.h"

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;
using namespace menucommand;
using modAddinController::ShowMessage;

namespace {

// Passed as the second argument of a lookup, these tell the repository how to read the key beside
// it: 2 as a name, 5 as a GUID.
constexpr int32_t kTypeByName = 2;
constexpr int32_t kTypeByGuid = 5;

// Identifiers given to m_context.text, which yields the string to show; those ending in Title
// become the caption of the message box.
constexpr qint32 kModelLockedText = 1025;
constexpr qint32 kNotModifiableText = 1140;
constexpr qint32 kNotModifiableTitle = 255;
constexpr qint32 kModelUntiedText = 756;
constexpr qint32 kModelHadNoneText = 760;
constexpr qint32 kModelTitle = 765;
constexpr qint32 kUnitLockedText = 1015;
constexpr qint32 kUnitLockedModelText = 1020;
constexpr qint32 kPackageUntiedText = 771;
constexpr qint32 kPackageHadNoneText = 775;
constexpr qint32 kPackageTitle = 785;
constexpr qint32 kNoProjectText = 370;
constexpr qint32 kAssociateNowText = 375;
constexpr qint32 kNoProjectTitle = 380;

// A project tie's four stored values.
struct Tie {
    // The mediator's project path getters and setters take the four in this order. All are
    // QString, so a swapped pair compiles unnoticed.
    QString path;
    QString guid;
    QString docType;
    QString reqType;
};

// The GUID of the type the dialog named in the project's collection ("" for no name).
QString typeGuidByName(const com::LateBound& project, const char* collection, const QString& name) {
    if (name.isEmpty())
        return {};
    // An error raised by the lookup counts as "no such type", so a project can still be tied with
    // that type's GUID left empty.
    try {
        const com::LateBound type = project.object(collection).object("Item", name, kTypeByName);
        return type ? type.get("GUID").toString() : QString();
    } catch (const com::Error&) {
        return {};
    }
}

// The dialog's chosen types in the project.
void chosenTypes(const com::LateBound& project, const AgentAssocToVeltraDlg& dialog, Tie& tie) {
    // Fills the two type GUIDs only; path and guid of the tie stay as the caller set them.
    tie.docType = typeGuidByName(project, "DocTypes", dialog.getDocType());
    tie.reqType = typeGuidByName(project, "ReqTypes", dialog.getReqType());
}

// The display values of a tie in the project: its name, "prefix: name" of the requirement type
// and the document type's name; empty where the project has no such type.
struct TieNames {
    QString project;
    QString reqType;
    QString docType;
};
// Returns the type object itself, asked from the project's own member by GUID, where
// typeGuidByName goes through a collection by name. An empty GUID or a failed call gives an empty
// object, which namesOf turns into an empty name.
com::LateBound typeByGuid(const com::LateBound& project, const char* member, const QString& guid) {
    if (guid.isEmpty())
        return {};
    try {
        return project.object(member, guid, kTypeByGuid);
    } catch (const com::Error&) {
        return {};
    }
}
// Takes the GUIDs stored in a tie and reads their present names from the project. A requirement
// type with prefix "UC" and name "Use Case" gives "UC: Use Case". Without a project all three
// names are empty, so storing them wipes what an element showed before.
TieNames namesOf(const com::LateBound& project, const QString& reqTypeGuid, const QString& docTypeGuid) {
    TieNames names;
    if (!project)
        return names;
    names.project = project.get("Name").toString();
    if (const com::LateBound reqType = typeByGuid(project, "ReqType", reqTypeGuid))
        names.reqType = reqType.get("ReqPrefix").toString() + QStringLiteral(": ") + reqType.get("Name").toString();
    if (const com::LateBound docType = typeByGuid(project, "DocType", docTypeGuid))
        names.docType = docType.get("Name").toString();
    return names;
}

// False also when the application cannot be reached or has no current model, so AssociateProject
// shows its "not modifiable" message in those cases too. DisassociateProject makes the same checks
// itself and ends silently there.
bool modelIsModifiable(MorvaneMediator& model) {
    MorvaneMediator::Application application;
    if (!model.getMorvaneApplication(application) || !application)
        return false;
    const MorvaneMediator::Model current = application->CurrentModel();
    return current && current->IsModfiable();
}

}  // namespace

// Lets the user tie a project to the model or to a package: the tie already in force is put into
// the dialog, the choice is read back, opened and stored. isModel wins when both flags are set.
// Returns kCancelled when the dialog was not confirmed, kNoProject when no project came of the
// choice, the code of a failed opening, or the dialog's own result once the tie is stored.
int16_t AddinMenuController::AssociateProject(bool isModel, bool bIsPackage) {
    if (!m_context.g_oMorvaneMediator)
        return kDone;
    MorvaneMediator& model = *m_context.g_oMorvaneMediator;
    int16_t result = kDone;
    AgentAssocToVeltraDlg dialog(m_context);
    try {
        // Tested before the dialog is initialised, so this early return has no dialog to close.
        if (!modelIsModifiable(model)) {
            ShowMessage(m_context.text(kNotModifiableText), modAddinController::kOkOnly,
                        m_context.text(kNotModifiableTitle));
            return kDone;
        }
        dialog.init();
        dialog.setParent(this);
        dialog.initializeAllControls(false);
        QString name;
        Tie tie;
        bool found = false;
        if (isModel) {
            model.getMorvaneModelName(name);
            found = model.getModelProjectPath(tie.path, tie.guid, tie.docType, tie.reqType);
        } else if (bIsPackage) {
            // The nearest package's tie is proposed first and the model's only when there is none.
            // The name is filled on the model paths alone; with a package tie found it goes to the
            // dialog empty.
            found = model.getNestedPackagePath(tie.path, tie.guid, tie.docType, tie.reqType, Item());
            if (!found) {
                model.getMorvaneModelName(name);
                found = model.getModelProjectPath(tie.path, tie.guid, tie.docType, tie.reqType);
            }
        }
        if (found) {
            // A stored path may contain environment variables. The expanded copy serves for
            // opening and for the project name, while the dialog keeps the path as stored, so
            // confirming it does not replace the variables with one machine's folders.
            QString expanded = model.getCalderEnvVarExpanded(tie.path);
            dialog.setFullPath(tie.path, false);
            dialog.setProjectName(getFileName(expanded));
            const int16_t opened =
                dialog.OpenProjectAndConnect(expanded, isModel ? AgentAssocToVeltraDlg::kModel : AgentAssocToVeltraDlg::kPackage,
                                             tie.guid, tie.docType, tie.reqType, QString());
            // An existing tie that cannot be opened ends the command before the user is asked; the
            // tie itself is left as it was.
            if (opened != kDone) {
                dialog.CloseThis();
                return opened;
            }
        }
        // Kept aside rather than returned at once: whether the user confirmed is told by
        // getOKState, and this value becomes the result only after the tie has been written.
        const int16_t shown = dialog.associateToVeltraProject(name, isModel, bIsPackage);
        if (!dialog.getOKState()) {
            result = kCancelled;
        } else {
            Tie chosen;
            chosen.path = dialog.getFullPath();
            com::LateBound project;
            if (!chosen.path.isEmpty())
                m_context.g_oVeltraMediator->getVeltraProjectFromPath(chosen.path, QString(), project);
            // Covers both an empty path, for which no opening was tried, and a path that yielded
            // no project. Nothing is stored in either case.
            if (chosen.path.isEmpty() || !project) {
                result = kNoProject;
            } else {
                chosen.path = dialog.getFullPath();
                chosen.guid = project.get("GUID").toString();
                // The dialog gives type names, the tie stores GUIDs, so the names are looked up in
                // the project just opened.
                chosenTypes(project, dialog, chosen);
                if (isModel) {
                    model.setModelProjectPath(chosen.path, chosen.guid, chosen.docType, chosen.reqType);
                } else {
                    model.setPackageProjectPath(chosen.path, chosen.guid, chosen.docType, chosen.reqType, Item());
                    Tie own;
                    // A model without a tie takes over the one just given to the package, read
                    // back from where it was stored. A tie the model already has is not replaced.
                    if (!model.getModelProjectPath(own.path, own.guid, own.docType, own.reqType) &&
                        model.getPackageProjectPath(own.path, own.guid, own.docType, own.reqType, Item(), QString()))
                        model.setModelProjectPath(own.path, own.guid, own.docType, own.reqType);
                }
                result = shown;
            }
        }
    } catch (const com::Error&) {
        // The result reached so far; what was written stays.
    }
    // Reached after confirming, cancelling and errors alike; the return for a failed opening
    // closes the dialog itself.
    dialog.CloseThis();
    return result;
}

// Removes the model's tie after three checks in turn: no application or model ends silently, a
// model that is not modifiable or is locked gets its message, and only then is the tie touched.
// The result is kDone on each path, so callers learn nothing of the outcome from it.
int16_t AddinMenuController::DisassociateProject() {
    if (!m_context.g_oMorvaneMediator)
        return kDone;
    MorvaneMediator& model = *m_context.g_oMorvaneMediator;
    try {
        MorvaneMediator::Application application;
        if (!model.getMorvaneApplication(application) || !application || !application->CurrentModel())
            return kDone;
        if (!application->CurrentModel()->IsModfiable()) {
            ShowMessage(m_context.text(kNotModifiableText), modAddinController::kOkOnly,
                        m_context.text(kNotModifiableTitle));
        } else if (model.ModelIsLocked()) {
            QString name;
            model.getMorvaneModelName(name);
            ShowMessage(m_context.text(kModelLockedText, name), modAddinController::kExclamation,
                        m_context.text(kModelTitle));
        } else {
            Tie tie;
            // The values read are not used; the call serves to learn whether there is a tie, which
            // decides both the write and the message.
            const bool tied = model.getModelProjectPath(tie.path, tie.guid, tie.docType, tie.reqType);
            // Four empty strings are how a tie is removed. An untied model is not written to.
            if (tied)
                model.setModelProjectPath(QString(), QString(), QString(), QString());
            ShowMessage(m_context.text(tied ? kModelUntiedText : kModelHadNoneText), modAddinController::kOkOnly,
                        m_context.text(kModelTitle));
        }
    } catch (const com::Error&) {
        // Nothing more to do.
    }
    return kDone;
}

// The package counterpart of DisassociateProject: a locked unit is reported and left alone,
// otherwise the tie is emptied if there is one and the user is told which case it was.
int16_t AddinMenuController::DisassociatePackage() {
    if (!m_context.g_oMorvaneMediator)
        return kDone;
    MorvaneMediator& model = *m_context.g_oMorvaneMediator;
    try {
        QString unitName;
        // The call also fills unitName, which the message needs to say what is locked.
        if (model.PackageIsLocked(unitName, Item(), Item())) {
            QString modelName;
            model.getMorvaneModelName(modelName);
            ShowMessage(m_context.text(kUnitLockedText, unitName) + m_context.text(kUnitLockedModelText, modelName),
                        modAddinController::kExclamation, m_context.text(kPackageTitle));
            return kDone;
        }
        Tie tie;
        const bool tied = model.getPackageProjectPath(tie.path, tie.guid, tie.docType, tie.reqType, Item(), QString());
        if (tied)
            model.setPackageProjectPath(QString(), QString(), QString(), QString(), Item());
        ShowMessage(m_context.text(tied ? kPackageUntiedText : kPackageHadNoneText), modAddinController::kOkOnly,
                    m_context.text(kPackageTitle));
    } catch (const com::Error&) {
        // Nothing more to do.
    }
    return kDone;
}

// Finds the project an element belongs to, inheriting or asking when it has none, and stores the
// answer on the element. The reference parameters are outputs. kDone comes with the path;
// kProjectNotFound also comes with a path, the one that could not be opened, so the caller can
// name it. When the element already has its own path, oProject is left as passed in and the caller
// has to open the project.
int16_t AddinMenuController::AssociateElementToProject(const Item& oElement, QString& sProjectPath,
                                                       QString& sProjectGUID, QString& sDocTypeGuid,
                                                       QString& sReqTypeGuid, com::LateBound& oProject) {
    int16_t result = kDone;
    // Emptied first, so that the early returns cannot leave a path from an earlier call.
    sProjectPath.clear();
    if (!m_context.g_oMorvaneMediator || !oElement)
        return kNoProject;
    MorvaneMediator& model = *m_context.g_oMorvaneMediator;
    VeltraMediator& repository = *m_context.g_oVeltraMediator;
    AgentAssocToVeltraDlg dialog(m_context);
    try {
        // Only use cases have a document type here; for other elements that property is neither
        // read nor written.
        const bool useCase = isUseCase(oElement);
        std::shared_ptr<ElementMap> map;
        model.getElementMapPropValue(oElement, map);
        // The element's own path comes from its map; without a map it stays empty and the
        // inherited ties are tried.
        QString path;
        if (map)
            map->getProjectPropValue(path);
        sReqTypeGuid = property(m_context, oElement, mc::VELTRAREQTYPE);
        sProjectGUID = property(m_context, oElement, mc::VELTRAPROJECTGUID);
        if (useCase)
            sDocTypeGuid = property(m_context, oElement, mc::VELTRADOCTYPE);
        // Captures by reference and so stores what the output parameters hold at the moment of the
        // call. They must be filled before it runs.
        const auto writeTie = [&](const QString& tiePath) {
            setProperty(m_context, oElement, mc::VeltraProjectPath, tiePath);
            setProperty(m_context, oElement, mc::VELTRAREQTYPE, sReqTypeGuid);
            setProperty(m_context, oElement, mc::VELTRAPROJECTGUID, sProjectGUID);
            if (useCase)
                setProperty(m_context, oElement, mc::VELTRADOCTYPE, sDocTypeGuid);
        };
        // With an empty project the names are stored empty, which removes names left from a former
        // tie.
        const auto writeNames = [&](const com::LateBound& project) {
            const TieNames names = namesOf(project, sReqTypeGuid, sDocTypeGuid);
            setProperty(m_context, oElement, mc::REQUIREMENTTYPE, names.reqType);
            setProperty(m_context, oElement, mc::PROJECTNAME, names.project);
            if (useCase)
                setProperty(m_context, oElement, mc::DOCUMENTYPE, names.docType);
        };

        if (path.isEmpty()) {
            // Inherited: the controlled unit's, the nearest package's, the model's.
            sDocTypeGuid.clear();
            // The element's own type GUIDs are dropped, since they need not exist in the project
            // that is about to be inherited.
            sReqTypeGuid.clear();
            if (m_context.g_oAddinEventController)
                path = m_context.g_oAddinEventController->getProjectPathFromCtldUnit(oElement, sDocTypeGuid,
                                                                                     sReqTypeGuid, sProjectGUID);
            if (path.isEmpty())
                model.getNestedPackagePath(path, sProjectGUID, sDocTypeGuid, sReqTypeGuid, Item());
            if (path.isEmpty())
                model.getModelProjectPath(path, sProjectGUID, sDocTypeGuid, sReqTypeGuid);
            // Runs even when no source had a path, and then stores an empty one.
            writeTie(path);
            if (!path.trimmed().isEmpty()) {
                com::LateBound project;
                // The inherited tie already written to the element stays, but its display names
                // are not updated, as there is no project to read them from.
                if (repository.GetProject(path, sProjectGUID, project, false, true, false) == kProjectNotFound) {
                    sProjectPath = path;
                    return kProjectNotFound;
                }
                if (project)
                    oProject = project;
                writeNames(project);
                setProperty(m_context, oElement, mc::VeltraProjectPath, path);
                Tie own;
                // A package without a tie of its own receives the inherited one; an existing tie
                // is kept.
                if (!model.getPackageProjectPath(own.path, own.guid, own.docType, own.reqType, oElement, QString()))
                    model.setPackageProjectPath(path, sProjectGUID, sDocTypeGuid, sReqTypeGuid, oElement);
            }
        }

        // A path of blanks counts as none here, although the isEmpty tests above let it through.
        if (path.trimmed().isEmpty()) {
            // None anywhere: the user's choice.
            if (ShowMessage(m_context.text(kNoProjectText) + lookup::kLineBreak + m_context.text(kAssociateNowText),
                            modAddinController::kYesNoQuestion, m_context.text(kNoProjectTitle)) !=
                modAddinController::kAnswerYes)
                return kNoProject;
            // Only the package's GUID is used later, as the project GUID expected when the chosen
            // path is opened.
            Tie package;
            model.getPackageProjectPath(package.path, package.guid, package.docType, package.reqType, oElement,
                                        QString());
            dialog.init();
            dialog.initializeAllControls(false);
            dialog.setParent(this);
            // Both flags are false: the tie is for an element, shown by its name, not for the
            // model or a package.
            dialog.associateToVeltraProject(oElement->Name(), false, false);
            if (!dialog.getOKState()) {
                result = kCancelled;
            } else {
                QString chosen = dialog.getFullPath();
                com::LateBound project;
                if (!chosen.isEmpty())
                    repository.getVeltraProjectFromPath(chosen, package.guid, project);
                if (chosen.isEmpty() || !project) {
                    result = kNoProject;
                } else {
                    chosen = dialog.getFullPath();
                    Tie tie{chosen, project.get("GUID").toString(), QString(), QString()};
                    chosenTypes(project, dialog, tie);
                    // The outputs are set before writeTie and writeNames run, because both read
                    // them.
                    sProjectGUID = tie.guid;
                    sDocTypeGuid = tie.docType;
                    sReqTypeGuid = tie.reqType;
                    oProject = project;
                    Tie own;
                    // Model and package are checked separately and each takes the chosen tie only
                    // if it has none, so one choice can fill both, one or neither.
                    if (!model.getModelProjectPath(own.path, own.guid, own.docType, own.reqType))
                        model.setModelProjectPath(chosen, sProjectGUID, sDocTypeGuid, sReqTypeGuid);
                    if (!model.getPackageProjectPath(own.path, own.guid, own.docType, own.reqType, oElement, QString()))
                        model.setPackageProjectPath(chosen, sProjectGUID, sDocTypeGuid, sReqTypeGuid, oElement);
                    writeTie(chosen);
                    com::LateBound opened;
                    // Opened once more, now by the path and GUID just stored. oProject already
                    // holds the project from the dialog and is replaced only if this call yields
                    // one.
                    if (repository.GetProject(chosen, sProjectGUID, opened, false, true, false) == kProjectNotFound) {
                        sProjectPath = chosen;
                        dialog.CloseThis();
                        return kProjectNotFound;
                    }
                    if (opened)
                        oProject = opened;
                    writeNames(opened);
                    sProjectPath = chosen;
                    result = kDone;
                }
            }
            dialog.CloseThis();
            return result;
        }
        // Reached with the element's own path or an inherited one; the user was not asked.
        sProjectPath = path;
        return kDone;
    } catch (const com::Error&) {
        // Emptying the path keeps a half-made association from being reported through it.
        // Properties and ties written before the error are not taken back.
        dialog.CloseThis();
        sProjectPath.clear();
        return result;
    }
}

}  // namespace morvaneaddin
