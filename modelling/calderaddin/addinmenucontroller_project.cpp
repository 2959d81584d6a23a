/*
 * Finds, sets and removes the link between a Calder model, package or use case and a Veltra
 * project. A link travels as one ProjectLink, and an empty path means that there is none, whatever
 * the other fields hold. Both association methods search from the nearest source outwards: the use
 * case itself, its controlled unit, a nested package, then the model. A project picked in the
 * dialog is opened first and stored only after its GUIDs have been read. The commands test the
 * Calder mediator before using it and turn a com::Error into a result code.
 */
#include "addinmenucontroller.h"

#include "addincontext.h"
#include "addineventcontroller.h"
#include "agentassoctoveltradlg.h"
#include "caldermediator.h"
#include "modaddincontroller.h"
#include "toolproperties.h"
#include "calderdispids.h"
#include "veltramediator.h"
#include "veltramediator_p.h"

#include "modelling/shared/addinresources.h"

namespace calderaddin {

using namespace modAddinController;

namespace {

// The kind tells OpenProjectAndConnect what sort of element the dialog is working for.
constexpr int16_t kModelKind = 1;
constexpr int16_t kPackageKind = 2;
constexpr int16_t kUseCaseKind = 3;
// Selectors for the lookups: types are found by the name the dialog returns, documents by the GUID
// stored with the use case.
constexpr int32_t kTypeByName = 2;
constexpr int32_t kDocumentByGuid = 7;
constexpr int32_t kDropDocuments = 12;

constexpr qint32 kTextRefused = 305;
constexpr qint32 kTextNone = 555;
constexpr qint32 kTextDocumentNotFound = 1095;
constexpr qint32 kTextDocumentNotFoundTitle = 100;
constexpr qint32 kTextNoProject = 370;
constexpr qint32 kTextChooseProject = 375;
constexpr qint32 kTextNoProjectTitle = 380;
constexpr qint32 kTextModelLocked = 1025;
constexpr qint32 kTextModelRemoved = 750;
constexpr qint32 kTextSaveToKeep = 755;
constexpr qint32 kTextModelHadNone = 760;
constexpr qint32 kTextModelTitle = 765;
// Both texts make up one message: the first names the locked unit, the second the model.
constexpr qint32 kTextPackageLocked = 1015;
constexpr qint32 kTextPackageLockedModel = 1020;
constexpr qint32 kTextPackageRemoved = 770;
constexpr qint32 kTextPackageHadNone = 775;
constexpr qint32 kTextPackageTitle = 785;

const QString kLineBreak = QStringLiteral("\r\n");

// An element's four project properties.
struct ProjectLink {
    // May contain Calder environment variables. It is stored and shown in that form and expanded
    // only for opening.
    QString path;
    QString guid;
    // Both types are kept as GUIDs. The dialog returns names, which typeGuids translates before
    // they get here.
    QString docType;
    QString reqType;
};

QString property(CalderMediator& model, const CalderObject& useCase, const char* name) {
    QString value;
    model.getUseCasePropValue(useCase, QString::fromLatin1(name), value);
    return value;
}

// Writes all four fields without testing them, so an empty field wipes what the use case had.
// Callers must pass a link that has a path.
void writeUseCase(CalderMediator& model, const CalderObject& useCase, const ProjectLink& link) {
    model.setUseCasePropValue(useCase, QString::fromLatin1(toolproperty::kProjectPath), link.path);
    model.setUseCasePropValue(useCase, QString::fromLatin1(toolproperty::kDocType), link.docType);
    model.setUseCasePropValue(useCase, QString::fromLatin1(toolproperty::kReqType), link.reqType);
    model.setUseCasePropValue(useCase, QString::fromLatin1(toolproperty::kProjectGuid), link.guid);
}

ProjectLink modelLink(CalderMediator& model) {
    ProjectLink link;
    model.getModelProjectPath(link.path, link.guid, link.docType, link.reqType);
    return link;
}

// The mediator gets no use case here, so the result does not depend on the one a command is
// working on.
ProjectLink nestedPackageLink(CalderMediator& model) {
    ProjectLink link;
    model.getNestedPackagePath(link.path, link.guid, link.docType, link.reqType, CalderObject());
    return link;
}

// An empty useCase is allowed; the package commands pass one because they have no use case at
// hand.
ProjectLink packageLinkOf(CalderMediator& model, const CalderObject& useCase) {
    ProjectLink link;
    model.getPackageProjectPath(link.path, link.guid, link.docType, link.reqType, useCase, QString());
    return link;
}

// Gives the model and the use case's package the link where they have none.
void shareWithModelAndPackage(CalderMediator& model, const CalderObject& useCase, const ProjectLink& link) {
    // Each target is tested by itself and an existing link is never replaced. If the model has a
    // path and the package has none, only the package gets the new link.
    if (modelLink(model).path.isEmpty())
        model.setModelProjectPath(link.path, link.guid, link.docType, link.reqType);
    if (packageLinkOf(model, useCase).path.isEmpty())
        model.setPackageProjectPath(link.path, link.guid, link.docType, link.reqType, useCase);
}

QString modelName(CalderMediator& model) {
    QString name;
    model.getCalderModelName(name);
    return name;
}

}  // namespace

// Turns type names into GUIDs. An empty name gives an empty GUID without a lookup, as choosing no
// type is allowed. Both callers run this before they write anything, so a lookup that throws
// leaves the stored links unchanged.
void AddinMenuController::typeGuids(const com::LateBound& project, const QString& docType, const QString& reqType,
                                    QString& docTypeGuid, QString& reqTypeGuid) {
    docTypeGuid = docType.isEmpty()
                      ? QString()
                      : project.object("DocTypes").object("Item", docType, kTypeByName).get("GUID").toString();
    reqTypeGuid = reqType.isEmpty()
                      ? QString()
                      : project.object("ReqTypes").object("Item", reqType, kTypeByName).get("GUID").toString();
}

// Picks its target in a fixed order: isModel wins, then a selected use case, and only then
// bIsPackage. With isModel false and bIsPackage true, a selected use case still makes this a use
// case association. The dialog is filled from the link found, and the link is stored only after
// OK.
int16_t AddinMenuController::AssociateProject(bool isModel, bool bIsPackage) {
    if (!m_context.calderMediator)
        return kDone;
    CalderMediator& model = *m_context.calderMediator;
    AgentAssocToVeltraDlg dialog(m_context);
    int16_t result = kFailed;
    try {
        result = dialog.init();
        result = dialog.setParent(this);
        const bool useCaseSelected = !isModel && model.IsUseCaseSelected();
        const bool forModel = isModel;
        const bool forUseCase = !isModel && useCaseSelected;
        QString associationName;
        ProjectLink link;
        QString requirementId;
        CalderObject useCase;
        int16_t kind = kModelKind;
        if (forModel) {
            result = dialog.initializeAllControls(false);
            associationName = modelName(model);
            link = modelLink(model);
        } else if (forUseCase) {
            kind = kUseCaseKind;
            result = dialog.initializeAllControls(true);
            model.getCalderUseCaseName(associationName);
            if (model.getCalderUseCase(useCase)) {
                // Shown until a document or requirement is found, so the fields are not left
                // blank.
                dialog.setDocumentName(m_context.text(kTextNone));
                dialog.setRequirementName(m_context.text(kTextNone));
                std::optional<UseCaseMap> map;
                // A use case may have no map; the path then stays empty and the search below
                // begins.
                model.getUseCaseMapPropValue(useCase, map);
                if (map)
                    map->getProjectPropValue(link.path);
                link.docType = property(model, useCase, toolproperty::kDocType);
                link.reqType = property(model, useCase, toolproperty::kReqType);
                link.guid = property(model, useCase, toolproperty::kProjectGuid);
                requirementId = property(model, useCase, toolproperty::kRequirementId);
                // The controlled unit returns its path and fills in the other three fields by
                // reference. The later steps replace the whole link, so a path never keeps the
                // types of a source that had no path.
                if (link.path.isEmpty()) {
                    link.path = m_context.eventController->getProjectPathFromCtldUnit(useCase, link.docType,
                                                                                       link.reqType, link.guid);
                    if (link.path.isEmpty())
                        link = nestedPackageLink(model);
                    if (link.path.isEmpty())
                        link = modelLink(model);
                }
            }
        } else {
            // Neither model, use case nor package: the user is told and nothing is written.
            if (!bIsPackage) {
                ShowMessage(m_context.text(kTextRefused), kOkOnly, QString());
                return kRefused;
            }
            kind = kPackageKind;
            result = dialog.initializeAllControls(false);
            link = nestedPackageLink(model);
            // Without a linked package the dialog starts from the model's link and shows the
            // model's name, but the kind stays that of a package.
            if (link.path.isEmpty()) {
                associationName = modelName(model);
                link = modelLink(model);
            }
        }
        if (!link.path.isEmpty()) {
            // The dialog shows the path as stored, while the file name and the opening use the
            // expanded one.
            QString expanded = model.getCalderEnvVarExpanded(link.path);
            result = dialog.setFullPath(link.path, false);
            result = dialog.setProjectName(getFileName(expanded));
            result = dialog.OpenProjectAndConnect(expanded, kind, link.guid, link.docType, link.reqType, requirementId);
            if (forUseCase) {
                const QString documentGuid = property(model, useCase, toolproperty::kDocumentGuid);
                QString documentName;
                if (!documentGuid.isEmpty()) {
                    // A failure here must not stop the dialog. It leaves documentName empty, just
                    // like a document that is not found, and both lead to the same message and the
                    // "none" text.
                    try {
                        com::LateBound project;
                        m_context.veltraMediator->getVeltraProjectFromPath(expanded, project);
                        project.call("DropObjects", kDropDocuments);
                        documentName = project.object("Document", documentGuid, kDocumentByGuid).get("Name").toString();
                    } catch (const com::Error&) {
                    }
                    if (documentName.isEmpty())
                        ShowMessage(m_context.text(kTextDocumentNotFound), kOkOnly, m_context.text(kTextDocumentNotFoundTitle));
                }
                dialog.setDocumentName(documentName.isEmpty() ? m_context.text(kTextNone) : documentName);
            }
        }
        result = dialog.associateToVeltraProject(associationName, isModel, bIsPackage);
        // Only the OK state tells whether the user confirmed; the status returned by the dialog
        // call is replaced in either case.
        if (!dialog.getOKState()) {
            result = kCancelled;
        } else {
            ProjectLink chosen;
            chosen.path = dialog.getFullPath();
            com::LateBound project;
            // The lookup works on a copy, so the path stored later is exactly the one entered in
            // the dialog.
            QString expanded = chosen.path;
            // The mediator is tested again because the dialog has run since the first test. An
            // empty path ends the condition before any attempt to open it.
            if (!m_context.calderMediator || chosen.path.isEmpty() ||
                m_context.veltraMediator->getVeltraProjectFromPath(expanded, project) != 0 || !project) {
                result = kFailed;
            } else {
                // Read from the opened project, so that the stored GUID belongs to the stored
                // path.
                chosen.guid = project.get("GUID").toString();
                typeGuids(project, dialog.getDocType(), dialog.getReqType(), chosen.docType, chosen.reqType);
                if (forUseCase) {
                    CalderObject selected;
                    if (model.getSelectedCalderUseCase(selected) == 0 || selected) {
                        if (!selected) {
                            result = kFailed;
                        } else {
                            writeUseCase(model, selected, chosen);
                            shareWithModelAndPackage(model, selected, chosen);
                            result = kDone;
                        }
                    }
                } else if (bIsPackage) {
                    model.setPackageProjectPath(chosen.path, chosen.guid, chosen.docType, chosen.reqType, CalderObject());
                    // A model without a link takes over the one just given to the package, read
                    // back from there. A model that has a link keeps it.
                    if (modelLink(model).path.isEmpty()) {
                        const ProjectLink package = packageLinkOf(model, CalderObject());
                        model.setModelProjectPath(package.path, package.guid, package.docType, package.reqType);
                    }
                } else {
                    model.setModelProjectPath(chosen.path, chosen.guid, chosen.docType, chosen.reqType);
                }
            }
        }
    } catch (const com::Error&) {
    }
    // Outside the try block, so the dialog is closed after a com::Error as well.
    dialog.CloseThis();
    return result;
}

// Fetches the project quietly when any source has one and asks the user only if none does. Callers
// should go by sProjectPath, as openProjectOf does: the codes differ between declining (kFailed)
// and cancelling the dialog (kCancelled), but the path is empty in both.
int16_t AddinMenuController::AssociateUseCaseToProject(const CalderObject& aUseCase, QString& sProjectPath,
                                                       QString& sProjectGUID, QString& sDocTypeGuid,
                                                       QString& sReqTypeGuid) {
    if (!m_context.calderMediator)
        return kDone;
    CalderMediator& model = *m_context.calderMediator;
    AgentAssocToVeltraDlg dialog(m_context);
    int16_t result = kFailed;
    bool shown = false;
    try {
        ProjectLink link;
        std::optional<UseCaseMap> map;
        model.getUseCaseMapPropValue(aUseCase, map);
        if (map)
            map->getProjectPropValue(link.path);
        result = kDone;
        link.docType = property(model, aUseCase, toolproperty::kDocType);
        link.reqType = property(model, aUseCase, toolproperty::kReqType);
        link.guid = property(model, aUseCase, toolproperty::kProjectGuid);
        if (link.path.isEmpty()) {
            // Without a path of its own the use case's types are dropped, so that they are not
            // combined with a project from another source.
            link.docType.clear();
            link.reqType.clear();
            link.path =
                m_context.eventController->getProjectPathFromCtldUnit(aUseCase, link.docType, link.reqType, link.guid);
            if (link.path.isEmpty())
                link = nestedPackageLink(model);
            if (link.path.isEmpty())
                link = modelLink(model);
            // Only a link that was found is written: an empty one would wipe the use case's types.
            if (!link.path.isEmpty()) {
                // The link found is copied to the use case, so the next call finds it in the first
                // step. The package gets it only if it has none, and the model is left alone here.
                writeUseCase(model, aUseCase, link);
                if (packageLinkOf(model, aUseCase).path.isEmpty())
                    model.setPackageProjectPath(link.path, link.guid, link.docType, link.reqType, aUseCase);
            }
        }
        sProjectGUID = link.guid;
        sDocTypeGuid = link.docType;
        sReqTypeGuid = link.reqType;
        if (!link.path.isEmpty()) {
            sProjectPath = link.path;
        } else {
            if (ShowMessage(m_context.text(kTextNoProject) + kLineBreak + m_context.text(kTextChooseProject),
                            kYesNoQuestion, m_context.text(kTextNoProjectTitle)) != kAnswerYes) {
                sProjectPath.clear();
                return kFailed;
            }
            // The dialog is set up only on this route, so CloseThis at the end depends on this
            // flag.
            shown = true;
            dialog.init();
            dialog.initializeAllControls(false);
            dialog.setParent(this);
            QString name;
            // The use case may be Nothing; the dialog then gets an empty name.
            if (aUseCase)
                name = aUseCase.get(dispid::kElementName).toString();
            dialog.associateToVeltraProject(name, false, false);
            if (!dialog.getOKState()) {
                sProjectPath.clear();
                result = kCancelled;
            } else if (!m_context.calderMediator) {
                sProjectPath.clear();
                result = kFailed;
            } else {
                // Kept apart from sProjectPath, which is handed to the lookup below; the link is
                // stored with the path as entered.
                const QString entered = dialog.getFullPath();
                sProjectPath = entered;
                com::LateBound project;
                if (entered.isEmpty()) {
                    result = kFailed;
                } else if (m_context.veltraMediator->getVeltraProjectFromPath(sProjectPath, project) != 0 || !project) {
                    // Emptied again because callers take a filled path to mean that a project was
                    // found.
                    sProjectPath.clear();
                    result = kFailed;
                } else {
                    ProjectLink chosen{entered, project.get("GUID").toString(), {}, {}};
                    typeGuids(project, dialog.getDocType(), dialog.getReqType(), chosen.docType, chosen.reqType);
                    sProjectGUID = chosen.guid;
                    sDocTypeGuid = chosen.docType;
                    sReqTypeGuid = chosen.reqType;
                    // With no use case there is nothing to write to. The caller still receives the
                    // path and GUIDs of the chosen project, but with kFailed.
                    if (!aUseCase) {
                        result = kFailed;
                    } else {
                        shareWithModelAndPackage(model, aUseCase, chosen);
                        writeUseCase(model, aUseCase, chosen);
                        result = kDone;
                    }
                }
            }
        }
    } catch (const com::Error&) {
    }
    if (shown)
        dialog.CloseThis();
    return result;
}

// Takes what follows the last backslash. In C:\specs\bill.doc that is at index 8, so mid(9) gives
// bill.doc. Without a backslash lastIndexOf returns -1 and mid(0) gives the whole text; a path
// that ends in one gives an empty string. A forward slash does not count as a separator.
QString AddinMenuController::getFileName(const QString& fullPath) {
    return fullPath.mid(fullPath.lastIndexOf(u'\\') + 1);
}

int16_t AddinMenuController::getPathMapping(const QString& mapName, QString& pathDisplay) {
    if (!m_context.calderMediator)
        return kNotFound;
    try {
        return m_context.calderMediator->getPathMapping(mapName, pathDisplay);
    } catch (const com::Error&) {
        // A failed call looks the same to the caller as a variable without a path.
        return kNotFound;
    }
}

// Only the model's link counts here, not that of a package or use case. With a path the project is
// opened and status 0 means success; without one just the desktop application is started.
bool AddinMenuController::OpenVeltra() {
    if (!m_context.calderMediator)
        return false;
    try {
        const ProjectLink link = modelLink(*m_context.calderMediator);
        if (!link.path.isEmpty()) {
            raiseCalderWindow();
            return m_context.veltraMediator->OpenVeltraProjectThruGUI(link.path) == 0;
        }
        return m_context.veltraMediator->initGUI();
    } catch (const com::Error&) {
        return false;
    }
}

// Returns kDone on every route, also when the model is locked or a call fails, so the user learns
// the outcome from the message alone.
int16_t AddinMenuController::DisassociateProject() {
    if (!m_context.calderMediator)
        return kDone;
    CalderMediator& model = *m_context.calderMediator;
    try {
        const QString title = m_context.text(kTextModelTitle);
        // Tested before anything is read or changed, so a locked model keeps its link.
        if (model.ModelIsLocked()) {
            ShowMessage(modelling::addinText(m_context.texts(), kTextModelLocked, {modelName(model)}), kExclamation, title);
            return kDone;
        }
        if (!modelLink(model).path.isEmpty()) {
            // Four empty strings remove the link. No package or use case is written, so those with
            // a path of their own still find their project.
            model.setModelProjectPath(QString(), QString(), QString(), QString());
            ShowMessage(m_context.text(kTextModelRemoved) + kLineBreak + m_context.text(kTextSaveToKeep), kOkOnly, title);
        } else {
            ShowMessage(m_context.text(kTextModelHadNone), kOkOnly, title);
        }
    } catch (const com::Error&) {
    }
    return kDone;
}

// Works like DisassociateProject, but for the package the mediator picks when it gets no use case.
// It too returns kDone whatever happens.
int16_t AddinMenuController::DisassociatePackage() {
    if (!m_context.calderMediator)
        return kDone;
    CalderMediator& model = *m_context.calderMediator;
    try {
        const QString title = m_context.text(kTextPackageTitle);
        QString unitName;
        // Fills in unitName, which the message needs; the lock may lie on a unit whose name the
        // user has to be told.
        if (model.PackageIsLocked(unitName, CalderObject())) {
            ShowMessage(modelling::addinText(m_context.texts(), kTextPackageLocked, {unitName}) +
                            modelling::addinText(m_context.texts(), kTextPackageLockedModel, {modelName(model)}),
                        kExclamation, title);
            return kDone;
        }
        // Asked first so that the user hears whether a link was removed or there was none.
        if (!packageLinkOf(model, CalderObject()).path.isEmpty()) {
            model.setPackageProjectPath(QString(), QString(), QString(), QString(), CalderObject());
            ShowMessage(m_context.text(kTextPackageRemoved) + kLineBreak + m_context.text(kTextSaveToKeep), kOkOnly, title);
        } else {
            ShowMessage(m_context.text(kTextPackageHadNone), kOkOnly, title);
        }
    } catch (const com::Error&) {
    }
    return kDone;
}

}  // namespace calderaddin
