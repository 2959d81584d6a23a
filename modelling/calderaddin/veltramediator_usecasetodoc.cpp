// VeltraMediator: a use case associated with a document chosen in the desktop, with the use
// case's requirement in it.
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


namespace calderaddin {

using modAddinController::ShowMessage;

namespace {

constexpr int32_t kByKey = 1;
constexpr int32_t kRefreshAll = 30;

constexpr qint32 kAssociateTitle = 330;
constexpr qint32 kInDocumentText = 678;
constexpr qint32 kMovedToText = 679;
constexpr qint32 kNoAttrRightText = 833;
constexpr qint32 kNoRightText = 835;
constexpr qint32 kAttrTitle = 930;
constexpr qint32 kNonTextDataText = 1054;
constexpr qint32 kNonTextDataHint = 1055;

const QString kLineBreak = QStringLiteral("\r\n");

// The property names are plain character constants, while the model's setter takes a QString.
QString prop(const char* name) { return QString::fromLatin1(name); }

}  // namespace

// Links the use case to the document first and to a requirement second. A given oRequirement takes
// precedence; bCreate counts only without one. True can therefore mean that the document alone was
// linked: when no requirement was wanted, none came of the creation, or the user declined the one
// found.
bool VeltraMediator::AssociateUseCaseToDoc(const com::LateBound& oDocument, const CalderObject& oUseCase, bool bCreate,
                                           const com::LateBound& oRequirement) {
    const QString title = m_context.text(kAssociateTitle);
    try {
        CalderMediator& model = *m_context.calderMediator;
        const com::LateBound files(com::createObject(u"VlGeneralServices.Files"));
        // The lock, the availability of the project and mayJoinProject are all tested before the
        // first write, so a refusal by one of them leaves the use case unchanged.
        if (packageLocked(oUseCase, title))
            return false;
        const com::LateBound documentProject = oDocument.object("Project");
        documentProject.call("Refresh", true);
        const QString projectFile = documentProject.get("VLSFilepath").toString();
        const QString projectGuid = documentProject.get("GUID").toString();
        const com::LateBound docType = oDocument.object("DocType");
        const QString docTypeGuid = docType.get("GUID").toString();
        const com::Variant defaultTypeKey = docType.get("DefReqTypeKey");
        const int16_t opened = OpenVeltraProjectThruGUI(projectFile);
        // The project is opened with the path it reports, but the links and recorded actions carry
        // the UNC form, which does not depend on a drive letter of this machine.
        const QString path = files.call("TranslatePathToUNC", projectFile).toString();
        if (opened != kAvailable)
            return false;
        const com::LateBound type = m_oCurrentProject.object("ReqTypes").object("Item", defaultTypeKey, kByKey);
        const QString reqTypeGuid = type.get("GUID").toString();
        const QString useCaseName = oUseCase.get(dispid::kElementName).toString();
        if (!mayJoinProject(oUseCase, projectGuid, title))
            return false;

        // One record serves both the use case and its package, so the two cannot name different
        // projects or types.
        const ProjectLink link{path, projectGuid, docTypeGuid, reqTypeGuid};
        writeProjectLink(oUseCase, link);
        const QString documentGuid = oDocument.get("GUID").toString();
        model.setUseCasePropValue(oUseCase, prop(toolproperty::kDocumentName), oDocument.get("Filename").toString());
        model.setUseCasePropValue(oUseCase, prop(toolproperty::kDocumentGuid), documentGuid);
        model.AddExternalDocument(oDocument.get("FullPath").toString(), oUseCase);
        const QString useCaseId = oUseCase.get(dispid::kElementGetUniqueID).toString();
        CreateDocBackLink(oDocument, useCaseId);
        m_context.projectManager->AddAction(path, documentGuid, kActionTypeDocument, kActionAssociated, useCaseId);
        writePackageLink(oUseCase, link);

        // created picks the recorded action, listed the entry in m_colRequirements. A new
        // requirement has both true, one found outside any document has false and true, one found
        // inside a document has both false.
        bool created = false, listed = false;
        com::LateBound requirement;
        if (!oRequirement && bCreate) {
            created = listed = true;
            getVeltraRequirementByName(useCaseName, m_oCurrentProject, requirement, type);
            if (!requirement) {
                createVeltraRequirementForNewDoc(useCaseName, type.get("Name").toString(), m_oCurrentProject, requirement);
            } else {
                created = false;
                // Declining the requirement still returns true, because the document link written
                // above stands.
                if (!mayLinkAgain(requirement, title))
                    return true;
                if (requirement.get("IsDocBased").toBool()) {
                    listed = false;
                    const QString its = requirement.object("Document").get("Name").toString();
                    const QString target = oDocument.get("Name").toString();
                    if (its.toUpper() != target.toUpper())
                        ShowMessage(m_context.texts().text(kInDocumentText, {its}) + kLineBreak +
                                        m_context.texts().text(kMovedToText, {target}),
                                    modAddinController::kInformation, title);
                }
            }
        } else if (oRequirement) {
            requirement = oRequirement;
            requirement.call("Refresh", kRefreshAll);
            const QString text = requirement.get("Text").toString();
            if (text.toUpper() != useCaseName.toUpper()) {
                // A text with non-text data or control characters is not handed to the name
                // conflict step. The use case already carries the links written above, so
                // UseCaseMapClear runs before the method reports false.
                if (requirement.get("TextContainsNonTextData").toBool() || modAddinController::HasControlChars(text)) {
                    ShowMessage(m_context.text(kNonTextDataText) + kLineBreak + m_context.text(kNonTextDataHint),
                                modAddinController::kExclamation, title);
                    UseCaseMapClear(oUseCase, false);
                    return false;
                }
                QString updated;
                m_context.eventController->ProcessUseCaseNameConflict(
                    requirement, oUseCase, requirement.object("Project").get("VLSFilepath").toString(), true, updated);
                // A non-empty updated text marks the requirement for the list. listed is false on
                // this branch, so it is not appended a second time below.
                if (!updated.isEmpty())
                    m_context.projectManager->m_colRequirements.append(requirement.get("Key").toLong());
            }
        }
        if (!requirement)
            return true;

        if (listed)
            m_context.projectManager->m_colRequirements.append(requirement.get("Key").toLong());
        const com::LateBound requirementType = requirement.object("ReqType");
        // The attributes must exist on the requirement's type before the back link is written.
        // Creating them changes the project's structure, which is why that right is checked first.
        if (!CalderAttrsExist(requirementType)) {
            if (!ProjectStructureRights(path, m_oCurrentProject)) {
                ShowMessage(m_context.texts().text(kNoAttrRightText, {requirement.get("Text").toString()}) + kLineBreak +
                                m_context.text(kNoRightText),
                            modAddinController::kExclamation, m_context.text(kAttrTitle));
                return false;
            }
            CreateCalderAttrs(requirementType);
        }
        // Copies go to the back link call, so the path and requirement used in the lines after it
        // remain the ones settled above.
        com::LateBound linked = requirement;
        QString linkPath = path;
        CreateReqBackLink(linkPath, linked, useCaseId, requirement.object("Project"));
        const QString requirementGuid = requirement.get("GUID").toString();
        model.setUseCasePropValue(oUseCase, prop(toolproperty::kRequirementId), requirementGuid);
        m_context.projectManager->AddAction(path, requirementGuid, kActionTypeRequirement,
                                            created ? kActionCreated : kActionAssociated, useCaseId);
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

}  // namespace calderaddin
