// VeltraMediator: a use case tied to a document of the project (and to a requirement), and a
// document attached to a use case again.
#include "veltramediator.h"

#include "action.h"
#include "addincontext.h"
#include "addineventcontroller.h"
#include "modaddincontroller.h"
#include "morvanemediator.h"
#include "veltramediator_p.h"

#include "com/error.h"

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;
using namespace lookup;
using modAddinController::ShowMessage;

namespace {

constexpr int32_t kRefreshNothing = 0;

// Numbers of texts fetched through m_context.text. The first two serve as message-box titles, the
// others as message bodies.
constexpr qint32 kAssociateTitle = 330;
constexpr qint32 kAttributesTitle = 930;
constexpr qint32 kNoAttributesRightText = 833;
constexpr qint32 kLockedUnitText = 1015;
constexpr qint32 kLockedModelText = 1020;
constexpr qint32 kNotPlainText = 1055;

}  // namespace

// Works in two stages: the document is tied to the use case first, then a requirement. A given
// oReq is used as it is; without one, bCreateReq decides between stopping after the document and
// finding or creating a requirement by the use case's name. True can therefore mean that only the
// document was tied, and False can come after the document was tied. There is no catch here, so
// com errors reach the caller.
bool VeltraMediator::AssociateUseCaseToDoc(const com::LateBound& oDocument, const mc::Ptr<mc::IMorvaneItem>& oUseCase,
                                           bool bCreateReq, com::LateBound oReq) {
    MorvaneMediator& model = *m_context.g_oMorvaneMediator;
    const QString title = m_context.text(kAssociateTitle);
    QString packageName;
    // The lock is tested before anything is changed, because the steps below write properties to
    // the use case and possibly to its package.
    if (model.PackageIsLocked(packageName, oUseCase, {})) {
        QString modelName;
        model.getMorvaneModelName(modelName);
        ShowMessage(m_context.text(kLockedUnitText, packageName) + m_context.text(kLockedModelText, modelName),
                    modAddinController::kExclamation, title);
        return false;
    }
    const com::LateBound project = oDocument.object("Project");
    // Refreshed before its path, GUID and document type are read, so that the values stored in the
    // model are current.
    project.call("Refresh", true);
    QString projectPath = uncOf(project.get("VLSFilepath").toString());
    const QString projectGuid = project.get("GUID").toString();
    const com::LateBound docType = oDocument.object("DocType");
    const com::Variant defaultTypeKey = docType.get("DefReqTypeKey");
    // The requirement type is looked up in m_currentProject, so the project has to be opened
    // before that lookup. Any answer but kDone ends here with nothing written to the use case yet.
    if (OpenVeltraProjectThruGUI(projectPath, projectGuid) != kDone)
        return false;
    // Put through uncOf again after the opening, so that the property, the recorded links and the
    // back link all carry the same form of the path.
    projectPath = uncOf(projectPath);
    const com::LateBound reqType = m_currentProject.object("ReqTypes").object("Item", defaultTypeKey.toLong(), kByKey);

    // A prefix "UC" and a name "Use Case" give "UC: Use Case".
    const QString typeText = reqType.get("ReqPrefix").toString() + QStringLiteral(": ") + reqType.get("Name").toString();
    // One table feeds both the use case and, further down, its package, so the two cannot get
    // different values for the same property.
    const std::pair<mc::PropertyName, QString> projectProps[] = {
        {mc::VeltraProjectPath, projectPath},
        {mc::VELTRAPROJECTGUID, projectGuid},
        {mc::VELTRADOCTYPE, docType.get("GUID").toString()},
        {mc::VELTRAREQTYPE, reqType.get("GUID").toString()},
        {mc::VELTRADOCUMENTNAME, oDocument.get("Filename").toString()},
        {mc::VELTRADOCUMENTGUID, oDocument.get("GUID").toString()},
        {mc::DOCUMENTYPE, docType.get("Name").toString()},
        {mc::REQUIREMENTTYPE, typeText},
        {mc::DOCUMENT_, oDocument.get("Name").toString()},
        {mc::PROJECTNAME, project.get("Name").toString()},
    };
    for (const auto& [property, value] : projectProps)
        model.setElementPropValue(oUseCase, number(property), value);
    // The tie is kept on both sides: an external document on the use case, a back link with the
    // use case's id on the document, and a recorded link under the project's path.
    model.AddExternalDocument(uncOf(oDocument.get("FullPath").toString()), oUseCase);
    const QString useCaseId = oUseCase->GetUniqueID();
    CreateDocBackLink(oDocument, useCaseId);
    recordLink(projectPath, oUseCase, oDocument.get("GUID").toString(), ElementDocument, true);
    // Asked only after the use case has its new project properties, since the question compares
    // the use case with its package.
    if (!model.ElementProjectSameAsPackage(oUseCase)) {
        // The package takes the project's values; documents and requirements stay the use case's.
        const mc::Ptr<mc::IMorvanePkg> package = oUseCase->ParentPackage();
        // A property without a row in the table gives an empty string, so a property added to the
        // list below needs a row above as well.
        const auto valueOf = [&](mc::PropertyName wanted) {
            for (const auto& [property, value] : projectProps)
                if (property == wanted)
                    return value;
            return QString();
        };
        // Seven of the ten values go to the package; the document's file name, GUID and name are
        // left out. A use case without a parent package skips this step.
        if (package)
            for (const mc::PropertyName property : {mc::VeltraProjectPath, mc::VELTRAPROJECTGUID, mc::VELTRADOCTYPE,
                                                    mc::VELTRAREQTYPE, mc::DOCUMENTYPE, mc::REQUIREMENTTYPE, mc::PROJECTNAME})
                package->CreateProperty(property, valueOf(property));
    }

    if (oReq) {
        oReq.call("Refresh", kRefreshNothing);
        const QString name = oReq.get("Name").toString();
        const QString text = oReq.get("Text").toString();
        // Letter case does not count as a difference. When name and text both agree, the
        // plain-text checks and the conflict handling are skipped.
        if (oUseCase->Name().toLower() != name.toLower() || oUseCase->Documentation().toLower() != text.toLower()) {
            const bool nonText = oReq.get("TextContainsNonTextData").toBool();
            const bool textControls = modAddinController::HasControlChars(text, true);
            const bool nameControls = modAddinController::HasControlChars(name, false);
            // One hit is enough to refuse. The document is already tied at this point, so
            // ElementMapClear is called before False is returned.
            if (nonText || textControls || nameControls) {
                ShowMessage(m_context.text(kNotPlainText), modAddinController::kExclamation, title);
                ElementMapClear(oUseCase, false);
                return false;
            }
            if (m_context.g_oAddinEventController) {
                QString chosenName, chosenText;
                m_context.g_oAddinEventController->ProcessUseCaseNameConflict(
                    oReq, oUseCase, uncOf(oReq.object("Project").get("VLSFilepath").toString()), true, chosenName,
                    chosenText);
            }
        }
    } else if (!bCreateReq) {
        // Only the document was asked for, and its tie is complete.
        return true;
    } else {
        // Fills oReq when a requirement of that name is found. The parameter is passed by value,
        // so a requirement found or created here is not handed back to the caller.
        getVeltraRequirementByName(oUseCase->Name(), m_currentProject, oReq, reqType);
        if (oReq) {
            // A model name on the requirement means that it is linked already. Any answer other
            // than Yes keeps the document's tie and returns True without a requirement.
            if (!ModelNameFromReq(oReq).isEmpty() &&
                ShowMessage(m_context.text(kLinkedElsewhereText, oReq.get("Tag", kTagForMessages).toString()) + kLineBreak +
                                m_context.text(kLinkAnywayQuestion),
                            modAddinController::kYesNoQuestion, title) != modAddinController::kAnswerYes)
                return true;
            if (oReq.get("IsDocBased").toBool()) {
                const QString its = oReq.object("Document").get("Name").toString();
                // Only a notice: the requirement stays in its own document and the linking goes
                // on.
                if (its.toLower() != oDocument.get("Name").toString().toLower())
                    ShowMessage(m_context.text(kInDocumentText, its) + kLineBreak + m_context.text(kStaysText),
                                modAddinController::kInformation, title);
            }
        } else {
            // The name is cut to kRequirementNameLength characters, while the documentation is
            // passed on whole.
            createVeltraRequirementForNewDoc(oUseCase->Name().left(kRequirementNameLength), oUseCase->Documentation(),
                                             reqType.get("Name").toString(), m_currentProject, oReq);
        }
        // When none could be created, the document's tie stands and counts as success.
        if (!oReq)
            return true;
    }

    const com::LateBound typeOfReq = oReq.object("ReqType");
    // The attributes belong to the requirement type and have to exist before CreateReqBackLink
    // fills them in. Creating them needs structure rights on the project; without these the method
    // gives up, with the document still tied.
    if (!CalderAttrsExist(typeOfReq)) {
        if (!ProjectStructureRights(projectPath, projectGuid, m_currentProject)) {
            ShowMessage(m_context.text(kNoAttributesRightText, oReq.get("Tag", kTagForMessages).toString()) + kLineBreak +
                            m_context.text(kNoRightText),
                        modAddinController::kExclamation, m_context.text(kAttributesTitle));
            return false;
        }
        CreateCalderAttrs(typeOfReq);
    }
    const QString requirementGuid = oReq.get("GUID").toString();
    const com::LateBound requirementProject = oReq.object("Project");
    CreateReqBackLink(projectPath, oReq, useCaseId, int32_t(oUseCase->IdentifyClass()), requirementProject);
    // Saved after the back link is made, and before the model's side records the requirement.
    SaveDocument(oDocument);
    recordLink(projectPath, oUseCase, requirementGuid, ElementRequirement, true);
    model.setElementPropValue(oUseCase, number(mc::VELTRAREQUIREMENTID), requirementGuid);
    const com::LateBound linked = oReq ? oReq : requirementProject.object("GetRequirement", requirementGuid, kRequirementByGuid,
                                                                          kLookupWeight, 0);
    model.setElementPropValue(oUseCase, number(mc::REQUIREMENT), linked.get("Tag", kTagWithPrefix).toString());
    return true;
}

// Finds the document by name and repeats the three document steps of AssociateUseCaseToDoc:
// external document, back link, recorded link. The project properties of the use case are not
// written here. Returns the document's path; an empty string stands for a project or document not
// found as well as for a com error.
QString VeltraMediator::UndoDisassociateDocument(const QString& sDocName, QString sProjectFullPath,
                                                 const QString& sProjectGUID, const mc::Ptr<mc::IMorvaneItem>& oMorvaneUseCase) {
    try {
        com::LateBound project;
        getVeltraProjectFromPath(sProjectFullPath, sProjectGUID, project);
        if (!project)
            return {};
        // Both lookups come before the first change, so a missing project or document leaves the
        // use case as it was.
        const com::LateBound document = project.object("Document", sDocName, kByName);
        if (!document)
            return {};
        const QString path = uncOf(document.get("FullPath").toString());
        m_context.g_oMorvaneMediator->AddExternalDocument(path, oMorvaneUseCase);
        CreateDocBackLink(document, oMorvaneUseCase->GetUniqueID());
        recordLink(document.object("Project").get("VLSFilepath").toString(), oMorvaneUseCase,
                   document.get("GUID").toString(), ElementDocument, true);
        return path;
    } catch (const com::Error&) {
        return {};
    }
}

}  // namespace morvaneaddin
