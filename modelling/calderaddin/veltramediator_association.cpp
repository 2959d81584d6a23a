// VeltraMediator: a use case linked with a requirement and the link taken off again; one saved
// requirement text.
#include "veltramediator.h"

#include "action.h"
#include "addincontext.h"
#include "addineventcontroller.h"
#include "addinprojectmanager.h"
#include "calderdispids.h"
#include "caldermediator.h"
#include "modaddincontroller.h"
#include "toolproperties.h"

#include "com/activation.h"
#include "com/error.h"

#include <array>

namespace calderaddin {

using modAddinController::ShowMessage;

namespace {

// Passed to the requirement's "Refresh" call, which AssociateReq makes before it reads the text it
// compares with the use case name.
constexpr int32_t kRefreshAll = 30;
constexpr int32_t kByPosition = 3;
constexpr int32_t kFirst = 1;

constexpr qint32 kVeltraTitle = 255;
constexpr qint32 kVersionReason = 480;
constexpr qint32 kLinkAnywayQuestion = 677;
constexpr qint32 kLinkedHereText = 700;
constexpr qint32 kRelinkQuestion = 710;
constexpr qint32 kAssociateTitle = 715;
constexpr qint32 kOtherModelText = 720;
constexpr qint32 kNoAttrRightText = 833;
constexpr qint32 kNoRightText = 835;
constexpr qint32 kNoDocTypeText = 850;
constexpr qint32 kAttrTitle = 930;
constexpr qint32 kUnitLockedText = 1015;
constexpr qint32 kModelLockedText = 1020;
constexpr qint32 kOtherProjectQuestion = 1045;
constexpr qint32 kNonTextDataText = 1054;
constexpr qint32 kNonTextDataHint = 1055;

const QString kLineBreak = QStringLiteral("\r\n");

QString prop(const char* name) { return QString::fromLatin1(name); }

}  // namespace

// A true result means the user has already seen the message, so a caller simply stops.
// PackageIsLocked fills unitName through its reference argument, and the model name is fetched
// only once a lock is found, since just the message needs it.
bool VeltraMediator::packageLocked(const CalderObject& useCase, const QString& title) {
    CalderMediator& model = *m_context.calderMediator;
    QString unitName;
    if (!model.PackageIsLocked(unitName, useCase))
        return false;
    QString modelName;
    model.getCalderModelName(modelName);
    ShowMessage(m_context.texts().text(kUnitLockedText, {unitName}) + m_context.texts().text(kModelLockedText, {modelName}),
                modAddinController::kExclamation, title);
    return true;
}

// Compares the project GUID found for the use case's package with the requirement's project. No
// GUID, or one that differs only in case such as "{ab-1}" and "{AB-1}", passes silently. The
// question has to stay last in the chain: the short circuit is what keeps it from appearing when
// the projects already agree.
bool VeltraMediator::mayJoinProject(const CalderObject& useCase, const QString& projectGuid, const QString& title) {
    QString path, guid, docType, reqType;
    m_context.calderMediator->getPackageProjectPath(path, guid, docType, reqType, useCase, QString());
    return guid.isEmpty() || guid.toUpper() == projectGuid.toUpper() ||
           ShowMessage(m_context.texts().text(kOtherProjectQuestion, {useCase.get(dispid::kElementName).toString()}),
                       modAddinController::kYesNoQuestion, title) == modAddinController::kAnswerYes;
}

// Pairs each tool property name with its value, so that writeProjectLink and writePackageLink
// store the same four values under the same names. A property added here reaches both the use case
// and its package.
std::array<std::pair<const char*, QString>, 4> VeltraMediator::ProjectLink::properties() const {
    return {{{toolproperty::kProjectPath, path},
             {toolproperty::kProjectGuid, guid},
             {toolproperty::kDocType, docTypeGuid},
             {toolproperty::kReqType, reqTypeGuid}}};
}

void VeltraMediator::writeProjectLink(const CalderObject& useCase, const ProjectLink& link) {
    for (const auto& [name, value] : link.properties())
        m_context.calderMediator->setUseCasePropValue(useCase, prop(name), value);
}

// Stores the link on the category that owns the use case, unless UseCaseProjectSameAsPackage
// reports that the two already agree. Packages are written through the element's own tool property
// call, which needs the tool and type names that setUseCasePropValue is not given.
void VeltraMediator::writePackageLink(const CalderObject& useCase, const ProjectLink& link) {
    if (m_context.calderMediator->UseCaseProjectSameAsPackage(useCase))
        return;
    const CalderObject package = useCase.object(dispid::kUseCaseOwningCategory);
    for (const auto& [name, value] : link.properties())
        package.call(dispid::kElementSetToolProperty, prop(toolproperty::kTool), prop(name), value, prop(toolproperty::kType));
}

// Runs the lock check and the questions first, then the project link, the attributes, the back
// link and finally the requirement id on the use case. False covers a refusal, a declined question
// and a COM error alike. Steps already carried out stay in place when a later one returns false,
// so a new check belongs before the first write.
bool VeltraMediator::AssociateReq(const QString& sProjectPath, com::LateBound& oRequirement, const CalderObject& oUseCase,
                                  bool bFromRequirement) {
    try {
        CalderMediator& model = *m_context.calderMediator;
        const com::LateBound files(com::createObject(u"VlGeneralServices.Files"));
        // The expanded path is used for the work below, while sProjectPath keeps its variables and
        // is what the message about missing document types shows.
        QString workingPath = model.getCalderEnvVarExpanded(sProjectPath);

        if (packageLocked(oUseCase, m_context.text(kAssociateTitle)))
            return false;
        const QString requirementGuid = oRequirement.get("GUID").toString();
        const QString linkedModel = ModelNameFromReq(oRequirement);
        // An empty model name means there is no earlier link to ask about. Otherwise the same
        // model leads to a look at the linked use case, and another model leads to a plain
        // question whether to link anyway.
        if (!linkedModel.isEmpty()) {
            const QString useCaseModel = oUseCase.object(dispid::kElementModel).get(dispid::kElementName).toString();
            // Model names are compared without case, so "Sales.mdl" and "SALES.MDL" count as the
            // same model.
            if (linkedModel.toUpper() == useCaseModel.toUpper()) {
                CalderObject current;
                const QString linkedId = UseCaseIdFromReq(oRequirement);
                if (model.getCalderModel(current) == 0 && !linkedId.isEmpty()) {
                    const CalderObject linked = model.getCalderUseCaseByID(linkedId);
                    QString linkedRequirement;
                    // The back link may name a use case that can't be found or that no longer
                    // holds a requirement id. In both cases linkedRequirement stays empty and the
                    // user is not asked.
                    if (linked)
                        model.getUseCasePropValue(linked, prop(toolproperty::kRequirementId), linkedRequirement);
                    if (!linkedRequirement.isEmpty()) {
                        if (ShowMessage(m_context.texts().text(kLinkedHereText, {linked.get(dispid::kElementName).toString()}) +
                                            kLineBreak + m_context.text(kRelinkQuestion),
                                        modAddinController::kYesNoQuestion,
                                        m_context.text(kAssociateTitle)) != modAddinController::kAnswerYes)
                            return false;
                        // The old use case gives up its requirement id before the new one receives
                        // it; otherwise two use cases would point at one requirement.
                        model.setUseCasePropValue(linked, prop(toolproperty::kRequirementId), QString());
                    }
                }
            } else if (ShowMessage(m_context.texts().text(kOtherModelText, {linkedModel}) + kLineBreak +
                                       m_context.text(kLinkAnywayQuestion),
                                   modAddinController::kYesNoQuestion,
                                   m_context.text(kAssociateTitle)) != modAddinController::kAnswerYes) {
                return false;
            }
        }

        // Has to come before Text is read, because both the comparison with the use case name and
        // the conflict handling work on that text.
        oRequirement.call("Refresh", kRefreshAll);
        const QString useCaseName = oUseCase.get(dispid::kElementName).toString();
        const QString text = oRequirement.get("Text").toString();
        const com::LateBound project = oRequirement.object("Project");
        // Case is ignored, so "Log in" and "LOG IN" raise no conflict. Matching names also skip
        // the test for non-text data, which matters only when one of the two texts has to be
        // chosen.
        if (text.toUpper() != useCaseName.toUpper()) {
            if (oRequirement.get("TextContainsNonTextData").toBool() || modAddinController::HasControlChars(text)) {
                ShowMessage(m_context.text(kNonTextDataText) + kLineBreak + m_context.text(kNonTextDataHint),
                            modAddinController::kExclamation, m_context.text(kVeltraTitle));
                return false;
            }
            QString agreed;
            const QString projectFile = project.get("VLSFilepath").toString();
            if (!m_context.eventController->ProcessUseCaseNameConflict(oRequirement, oUseCase, projectFile,
                                                                       bFromRequirement, agreed))
                return false;
            // The agreed text is handed on through the project manager only when the link was
            // started from the requirement.
            if (bFromRequirement)
                m_context.projectManager->m_sReqTextChanged = agreed;
        }

        // Only a link started from the requirement writes project details to the use case and its
        // package. In the other direction these properties are left as they are.
        if (bFromRequirement) {
            project.call("Refresh", true);
            QString docTypeGuid;
            // The document type is taken from the first source that has one: the requirement's own
            // document, the nested package, the model, then the project's first type. With an
            // empty package and a model that names type T, T is used and the project's list is not
            // consulted.
            if (oRequirement.get("IsDocBased").toBool()) {
                docTypeGuid = oRequirement.object("Document").object("DocType").get("GUID").toString();
            } else {
                QString path, guid, reqType;
                // The call fills four values, but only docTypeGuid is used here; path, guid and
                // reqType just receive the rest.
                model.getNestedPackagePath(path, guid, docTypeGuid, reqType, oUseCase);
                if (docTypeGuid.isEmpty())
                    model.getModelProjectPath(path, guid, docTypeGuid, reqType);
                if (docTypeGuid.isEmpty()) {
                    // The count is tested first because the fallback asks for the type at position
                    // 1, which a project without document types does not have.
                    if (project.object("DocTypes").get("Count").toLong() == 0) {
                        ShowMessage(m_context.texts().text(kNoDocTypeText, {sProjectPath}), modAddinController::kExclamation,
                                    m_context.text(kVeltraTitle));
                        return false;
                    }
                    docTypeGuid = project.object("DocType", kFirst, kByPosition).get("GUID").toString();
                }
            }
            const QString projectGuid = project.get("GUID").toString();
            const QString reqTypeGuid = oRequirement.object("ReqType").get("GUID").toString();
            // Asked before writeProjectLink, so that answering no leaves the use case's project
            // properties unchanged.
            if (!mayJoinProject(oUseCase, projectGuid, m_context.text(kVeltraTitle)))
                return false;
            // From here on the translated path is the one stored in the link, recorded with the
            // action and used for the back link. An empty path is left out of the translation.
            if (!workingPath.isEmpty())
                workingPath = files.call("TranslatePathToUNC", workingPath).toString();
            const ProjectLink link{workingPath, projectGuid, docTypeGuid, reqTypeGuid};
            writeProjectLink(oUseCase, link);
            writePackageLink(oUseCase, link);
        }

        const com::LateBound type = oRequirement.object("ReqType");
        // Structure rights are asked for only when the attributes are missing. Once a requirement
        // type has them, a user without those rights can still link its requirements.
        if (!CalderAttrsExist(type)) {
            if (!ProjectStructureRights(workingPath, project)) {
                ShowMessage(m_context.texts().text(kNoAttrRightText, {oRequirement.get("Text").toString()}) + kLineBreak +
                                m_context.text(kNoRightText),
                            modAddinController::kExclamation, m_context.text(kAttrTitle));
                return false;
            }
            CreateCalderAttrs(type);
        }
        const QString useCaseId = oUseCase.get(dispid::kElementGetUniqueID).toString();
        // The action is recorded before the back link is tried and taken off again only when that
        // succeeds. If CreateReqBackLink returns false, the entry stays with the project manager.
        m_context.projectManager->AddAction(workingPath, requirementGuid, kActionTypeRequirement, kActionAssociated, useCaseId);
        if (CreateReqBackLink(workingPath, oRequirement, useCaseId, project))
            m_context.projectManager->RemoveActionItem(requirementGuid, kActionTypeRequirement);
        if (oRequirement.get("IsDocBased").toBool())
            AssociateDocSilent(workingPath, oUseCase, oRequirement);
        model.setUseCasePropValue(oUseCase, prop(toolproperty::kRequirementId), requirementGuid);
        // Repeats the type for a link started from the requirement, but is the only place that
        // stores it when the link was started from the use case, since writeProjectLink is skipped
        // then.
        model.setUseCasePropValue(oUseCase, prop(toolproperty::kReqType), oRequirement.object("ReqType").get("GUID").toString());
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

// Records what is being removed, then clears the mapping. The order matters because the path,
// GUIDs and names come from the very properties that clearing is about to work on. With
// bRequirementOnly set, the document's action and its external document entry are left alone.
bool VeltraMediator::UseCaseMapClear(const CalderObject& oUseCase, bool bRequirementOnly) {
    CalderMediator& model = *m_context.calderMediator;
    try {
        QString path;
        model.getUseCasePropValue(oUseCase, prop(toolproperty::kProjectPath), path);
        if (!path.isEmpty()) {
            path = model.getCalderEnvVarExpanded(path);
            com::LateBound project;
            getVeltraProjectFromPath(path, project);
            const QString useCaseId = oUseCase.get(dispid::kElementGetUniqueID).toString();
            if (!bRequirementOnly) {
                QString documentName, documentGuid;
                model.getUseCasePropValue(oUseCase, prop(toolproperty::kDocumentName), documentName);
                model.getUseCasePropValue(oUseCase, prop(toolproperty::kDocumentGuid), documentGuid);
                if (!documentName.isEmpty()) {
                    // Uses the GUID to record the removal, while RemoveExternalDocument finds its
                    // entry by name; an empty name skips both.
                    m_context.projectManager->AddAction(path, documentGuid, kActionTypeDocument, kActionRemoved, useCaseId);
                    model.RemoveExternalDocument(documentName, oUseCase);
                }
            }
            QString requirementGuid;
            model.getUseCasePropValue(oUseCase, prop(toolproperty::kRequirementId), requirementGuid);
            if (!requirementGuid.isEmpty())
                m_context.projectManager->AddAction(path, requirementGuid, kActionTypeRequirement, kActionRemoved, useCaseId);
        }
    } catch (const com::Error&) {
    }
    // A separate try block, so that a COM error while recording the removals does not keep the
    // mapping from being cleared.
    try {
        model.clearUseCaseMapping(oUseCase, bRequirementOnly);
    } catch (const com::Error&) {
    }
    return false;
}

// Holds one text at a time. If "A" is held and the method is called for a requirement with text
// "B", it returns false and "A" stays. Emptiness marks that nothing is held, so an empty
// requirement text leaves the slot free.
bool VeltraMediator::SaveRequirement(const com::LateBound& oRequirement) {
    try {
        if (!m_sSavedReqText.isEmpty())
            return false;
        m_sSavedReqText = oRequirement.get("Text").toString();
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

// Returns false when no text is held. The text and the version reason are both set before "Save",
// so that they go into the same save.
bool VeltraMediator::RestoreRequirement(const com::LateBound& oRequirement) {
    try {
        if (m_sSavedReqText.isEmpty())
            return false;
        oRequirement.let("Text", m_sSavedReqText);
        oRequirement.let("VersionReason", m_context.text(kVersionReason));
        oRequirement.call("Save");
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

}  // namespace calderaddin
