// AddinMenuController: a new requirement of its own for a use case or another design element.
#include "addinmenucontroller.h"

#include "addincontext.h"
#include "addineventcontroller.h"
#include "addinmenucontroller_links_p.h"
#include "modaddincontroller.h"
#include "morvanemediator.h"
#include "veltramediator.h"
#include "veltramediator_p.h"

#include "com/error.h"

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;
using namespace menulinks;
using namespace lookup;
using modAddinController::ShowMessage;

namespace {

// Numbers of texts fetched with m_context.text, here or in the helpers that take a title number.
// The Text and Question entries make up the body of a message, the Title entries its caption, so
// the two kinds cannot be exchanged.
constexpr qint32 kNewTitle = 460;
constexpr qint32 kNewElementTitle = 525;
constexpr qint32 kLockedElementTitle = 340;
constexpr qint32 kAttributesTitle = 930;
constexpr qint32 kNonTextText = 1050;
constexpr qint32 kNonTextText2 = 1051;
constexpr qint32 kNoTypeText = 490;
constexpr qint32 kSameNameFromOpenText = 515;
constexpr qint32 kSameNameFromOpenText2 = 516;
constexpr qint32 kSameNameFromOpenTitle = 505;
constexpr qint32 kSameNameText = 475;
constexpr qint32 kLinkItQuestion = 485;
constexpr qint32 kSameNameTitle = 470;
constexpr qint32 kNotCreatedText = 500;
// The fixed requirement type of design elements: its prefix, name and description.
constexpr qint32 kElementTypePrefixText = 1120;
constexpr qint32 kElementTypeNameText = 1121;
constexpr qint32 kElementTypeDescriptionText = 1138;

// The two lookups by prefix use different numbers: 4 goes to the project's ReqType call, 1 to
// ReqTypeExists. They belong to separate calls and must not be merged.
constexpr int32_t kTypeByPrefix = 4;
constexpr int32_t kExistsByPrefix = 1;
// ReqTypes.Add: colour, style and first number of the fixed type.
constexpr int32_t kTypeColour = 2;
constexpr int32_t kTypeStyle = 1;
constexpr int32_t kTypeFirstNumber = 1;

// An empty GUID and a failed lookup both give Nothing. The catch matters to NewUCRequirement: if
// the error got out, the command would end before it could try the package's type.
com::LateBound typeByGuid(const com::LateBound& project, const QString& guid) {
    if (guid.isEmpty())
        return {};
    try {
        return project.object("ReqType", guid, kTypeByGuid);
    } catch (const com::Error&) {
        return {};
    }
}

}  // namespace

// The selection decides the branch, not the kind of oElement. Only the use case branch receives
// oElement and bCalledByOpenReq; a com::Error raised on the way becomes kFalse.
int16_t AddinMenuController::NewRequirement(bool bCalledByOpenReq, const Item& oElement) {
    if (!m_context.g_oMorvaneMediator)
        return kFalse;
    try {
        if (m_context.g_oMorvaneMediator->IsUseCaseSelected())
            return NewUCRequirement(bCalledByOpenReq, oElement);
        // The selected design element, not the one given, and not silently.
        return NewElementRequirement({}, false);
    } catch (const com::Error&) {
        return kFalse;
    }
}

// Gives kTrue when the use case ends up tied to a requirement by this call, whether an existing
// one of the same name or a new one. A use case that is already linked just has its requirement
// shown and gets kFalse, as do refusals and cancelled dialogs.
int16_t AddinMenuController::NewUCRequirement(bool bCalledByOpenReq, const Item& oGivenUseCase) {
    if (!m_context.g_oMorvaneMediator || !m_context.g_oVeltraMediator)
        return kFalse;
    MorvaneMediator& model = *m_context.g_oMorvaneMediator;
    VeltraMediator& repository = *m_context.g_oVeltraMediator;
    const QString title = m_context.text(kNewTitle);
    try {
        Item oUseCase = oGivenUseCase;
        if (!oUseCase) {
            if (!model.IsUseCaseSelected())
                return kFalse;
            oUseCase = model.getSelectedMorvaneUseCase();
            if (!oUseCase) {
                ShowMessage(m_context.text(kNoElementText), modAddinController::kExclamation, title);
                return kFalse;
            }
        }
        // Checked before the project is opened or a property is changed. The helper has shown its
        // own message by the time it answers true, so none is added here.
        if (reportLocked(m_context, oUseCase, true, kNewTitle))
            return kFalse;
        menucommand::ElementProject opened = menucommand::projectOf(m_context, *this, oUseCase, kNewTitle, false);
        // Without a path the command ends and the mapping stays as it is. A path whose project
        // could not be opened clears the mapping instead.
        if (opened.path.isEmpty())
            return kFalse;
        if (!opened.project) {
            model.clearElementMapping(oUseCase, false);
            return kFalse;
        }
        QString& path = opened.path;
        const QString& projectGuid = opened.guid;
        const QString& reqTypeGuid = opened.reqTypeGuid;
        const com::LateBound& project = opened.project;

        // A stored GUID is followed first, so that a linked use case does not get a second
        // requirement. When the GUID no longer leads to one, the code falls through and goes on as
        // for an unlinked use case.
        const QString linkedGuid = property(m_context, oUseCase, mc::VELTRAREQUIREMENTID);
        if (!linkedGuid.isEmpty()) {
            const com::LateBound linked = requirementByGuid(project, linkedGuid, kLookupWeight);
            if (linked) {
                linked.call("Refresh", kRefreshAll);
                // Letter case is ignored here, so "Login" against "LOGIN" raises no conflict.
                // carryNameAndText below does count case and so still brings the requirement's
                // spelling over to the use case.
                if (linked.get("Name").toString().toUpper() != oUseCase->Name().toUpper() ||
                    linked.get("Text").toString().toUpper() != oUseCase->Documentation().toUpper()) {
                    // Text holding non-text data stops the command before the conflict step and
                    // before the dialog.
                    if (linked.get("TextContainsNonTextData").toBool()) {
                        ShowMessage(m_context.text(kNonTextText) + kLineBreak + m_context.text(kNonTextText2),
                                    modAddinController::kExclamation, title);
                        return kFalse;
                    }
                    QString name, text;
                    m_context.g_oAddinEventController->ProcessUseCaseNameConflict(linked, oUseCase, path, false, name,
                                                                                  text);
                }
                repository.DisplayReq(linked, oUseCase);
                menucommand::carryNameAndText(m_context, linked, oUseCase, kNewTitle);
                return kFalse;
            }
        }

        const QString name = oUseCase->Name();
        // The type settled with the project comes first, then the one of the use case's package.
        // With neither, no requirement can be made, so the mapping is cleared.
        com::LateBound type = typeByGuid(project, reqTypeGuid);
        if (!type) {
            QString packagePath, packageGuid, packageDocType, packageReqType;
            model.getPackageProjectPath(packagePath, packageGuid, packageDocType, packageReqType, oUseCase, QString());
            type = typeByGuid(project, packageReqType);
        }
        if (!type) {
            ShowMessage(m_context.text(kNoTypeText), modAddinController::kExclamation, title);
            model.clearElementMapping(oUseCase, false);
            return kFalse;
        }

        com::LateBound requirement;
        // A return of 0 means the call succeeded. The requirement is tested as well, because the
        // steps below use it directly.
        if (repository.getVeltraRequirementByName(name, project, requirement, type) == 0 && requirement) {
            // Coming from the open command the question has three lines (515, 516, 485), otherwise
            // two (475, 485). Any answer but Yes ends the command without making a second
            // requirement of that name.
            const QString question =
                bCalledByOpenReq ? m_context.text(kSameNameFromOpenText, name) + kLineBreak +
                                       m_context.text(kSameNameFromOpenText2, name) + kLineBreak +
                                       m_context.text(kLinkItQuestion)
                                 : m_context.text(kSameNameText, name) + kLineBreak + m_context.text(kLinkItQuestion);
            if (ShowMessage(question, modAddinController::kYesNoQuestion,
                            m_context.text(bCalledByOpenReq ? kSameNameFromOpenTitle : kSameNameTitle)) !=
                modAddinController::kAnswerYes)
                return kFalse;
            // An existing requirement is tied by AssociateReq, so this branch writes neither the
            // link properties nor the journal entry itself, unlike the creation further down.
            if (!repository.AssociateReq(path, requirement, oUseCase, false) || !requirement)
                return kFalse;
            repository.DisplayReq(requirement, oUseCase);
            menucommand::carryNameAndText(m_context, requirement, oUseCase, kNewTitle);
            return kTrue;
        }

        // Asked after the same-name offer, since tying an existing requirement does not create
        // one. A user without the right can still take that offer.
        if (!mayCreate(m_context, project, type)) {
            ShowMessage(m_context.text(kNoCreateRightText) + kLineBreak + m_context.text(kNoRightText),
                        modAddinController::kExclamation, title);
            model.clearElementMapping(oUseCase, false);
            return kFalse;
        }
        // The name is cut to kRequirementNameLength while the documentation goes over whole. The
        // type is passed by name here, not by GUID or prefix.
        if (repository.createVeltraRequirement(name.left(kRequirementNameLength), oUseCase->Documentation(),
                                               type.get("Name").toString(), project, requirement) != 0) {
            ShowMessage(m_context.text(kNotCreatedText), modAddinController::kExclamation, title);
            return kFalse;
        }
        // The requirement already exists when its dialog opens, so cancelling has to pass its key
        // to Sweep. Link properties, back link and journal entry come later, which leaves none of
        // them to take back.
        if (repository.DisplayReq(requirement, oUseCase) == kDialogCancelled) {
            project.call("Sweep", int32_t(requirement.get("Key").toLong()), kSweepNew);
            return kFalse;
        }
        // Follows the dialog so that a name or text edited there reaches the use case before the
        // link is written.
        menucommand::carryNameAndText(m_context, requirement, oUseCase, kNewTitle);
        writeLinkProperties(m_context, oUseCase, requirement);

        const QString guid = requirement.get("GUID").toString();
        const QString id = oUseCase->GetUniqueID();
        const QString documentGuid = property(m_context, oUseCase, mc::VELTRADOCUMENTGUID);
        // The back link and its journal entry are written in both branches. A document adds
        // opening and inserting before them and saving after them.
        if (documentGuid.isEmpty()) {
            repository.CreateReqBackLink(path, requirement, id, kUseCaseKind, {});
            journalNewLink(m_context, oUseCase, path, guid);
        } else {
            // Stays Nothing when the document cannot be opened or found. The requirement is then
            // linked without being inserted, and the save at the end is skipped.
            com::LateBound document;
            if (repository.openDocument(path, projectGuid, documentGuid, guid, false, false, oUseCase) == 0) {
                document = project.object("Document", documentGuid, kDocumentByGuid);
                if (document)
                    repository.InsertReq(document, requirement, true);
            }
            repository.CreateReqBackLink(path, requirement, id, kUseCaseKind, {});
            journalNewLink(m_context, oUseCase, path, guid);
            if (document)
                repository.SaveDocument(document);
        }
        // A requirement made and linked is a success.
        return kTrue;
    } catch (const com::Error&) {
        return kFalse;
    }
}

// Works like the use case command but with one fixed requirement type, which it creates when the
// project lacks it. When silent, it shows no message or dialog of its own and saves the new
// requirement directly. An element whose existing link synchronises gives kTrue, while one whose
// requirement is found again by name gives kFalse.
int16_t AddinMenuController::NewElementRequirement(const Item& oGivenElement, bool bSilent) {
    if (!m_context.g_oMorvaneMediator || !m_context.g_oVeltraMediator)
        return kFalse;
    MorvaneMediator& model = *m_context.g_oMorvaneMediator;
    VeltraMediator& repository = *m_context.g_oVeltraMediator;
    // Drops the message when silent; the return values and the clearing of the mapping are the
    // same either way.
    const auto tell = [&](const QString& text, qint32 title) {
        if (!bSilent)
            ShowMessage(text, modAddinController::kExclamation, m_context.text(title));
    };
    try {
        Item oElement = oGivenElement;
        if (!oElement)
            model.getSelectedDesignElement(oElement);
        if (!oElement) {
            tell(m_context.text(kNoElementText), kNewElementTitle);
            return kFalse;
        }
        if (reportLocked(m_context, oElement, false, kLockedElementTitle, bSilent))
            return kFalse;
        // The element's project settled; False (its mapping cleared) when it was not found.
        const auto settleProject = [&](QString& path, QString& projectGuid, com::LateBound& project) {
            // Both GUIDs are received and then dropped, because the type comes from the fixed
            // prefix and no document is involved here.
            QString docTypeGuid, reqTypeGuid;
            if (AssociateElementToProject(oElement, path, projectGuid, docTypeGuid, reqTypeGuid, project) ==
                kProjectNotFound) {
                model.clearElementMapping(oElement, false);
                return false;
            }
            return true;
        };
        QString path, projectGuid;
        com::LateBound project;
        // An empty path ends the command with the mapping untouched; a project that was not found
        // has had it cleared inside the lambda.
        if (!settleProject(path, projectGuid, project) || path.isEmpty())
            return kFalse;
        // Keeps the project already opened, or searches by path and GUID when there is none.
        project = projectOrFound(m_context, path, projectGuid, project, kNewElementTitle, bSilent);
        if (!project) {
            model.clearElementMapping(oElement, false);
            return kFalse;
        }

        // A linked element is synchronised instead of getting another requirement. When
        // SynchElement returns Nothing, the project is settled once more, but just the found or
        // not found answer counts: creation goes on with the first path and project.
        if (!property(m_context, oElement, mc::VELTRAREQUIREMENTID).isEmpty()) {
            const com::LateBound synched = SynchElement(oElement, false, project, true);
            if (synched) {
                if (!bSilent) {
                    repository.DisplayReq(synched, oElement);
                    menucommand::carryNameAndText(m_context, synched, oElement, kNewTitle);
                }
                return kTrue;
            }
            QString againPath, againGuid;
            com::LateBound againProject;
            if (!settleProject(againPath, againGuid, againProject))
                return kFalse;
        }

        const QString name = oElement->Name();
        const QString documentation = oElement->Documentation();
        const QString prefix = m_context.text(kElementTypePrefixText);
        com::LateBound type;
        // This inner try turns a failed lookup into a missing type, so the Add below gets its
        // turn. Add stands outside it: an error there ends the command with kFalse and no message,
        // and text 490 appears when Add returns Nothing without raising.
        try {
            if (repository.ReqTypeExists(project, prefix, kExistsByPrefix))
                type = project.object("ReqType", prefix, kTypeByPrefix);
        } catch (const com::Error&) {
            type = {};
        }
        if (!type) {
            type = com::LateBound::of(project.object("ReqTypes").call(
                "Add", m_context.text(kElementTypeNameText), prefix, kTypeColour, kTypeStyle, kTypeFirstNumber,
                m_context.text(kElementTypeDescriptionText), QString(), false));
        }
        if (!type) {
            tell(m_context.text(kNoTypeText), kNewTitle);
            model.clearElementMapping(oElement, false);
            return kFalse;
        }
        // The structure right is asked for only when the attributes are missing. A user without it
        // can go on as long as the type already has them.
        if (!repository.CalderAttrsExist(type)) {
            if (!repository.ProjectStructureRights(path, projectGuid, project)) {
                tell(m_context.text(kNoStructureRightText, name) + kLineBreak + m_context.text(kNoRightText),
                     kAttributesTitle);
                model.clearElementMapping(oElement, false);
                return kFalse;
            }
            repository.CreateCalderAttrs(type);
        }

        com::LateBound requirement;
        // A matching name is not enough: the back link must hold this element's id. If element A
        // and element B are both called "Order" and the requirement found is linked to B, A skips
        // this branch and goes on to a requirement of its own, without the question a use case
        // would get.
        if (repository.getVeltraRequirementByName(name, project, requirement, type) == 0 && requirement &&
            linkedItemId(requirement) == oElement->GetUniqueID()) {
            // The element's own requirement, found again.
            const com::LateBound ownType = requirement.object("ReqType");
            // The requirement still points at the element, so the element's side is rebuilt from
            // it. The type is stored as prefix, colon and name: prefix "P" and name "Part" give
            // "P: Part". The synchronising follows once these values are in place.
            setProperty(m_context, oElement, mc::VELTRAREQUIREMENTID, requirement.get("GUID").toString());
            setProperty(m_context, oElement, mc::VELTRAREQTYPE, ownType.get("GUID").toString());
            setProperty(m_context, oElement, mc::REQUIREMENT, requirement.get("Tag", kTagWithPrefix).toString());
            setProperty(m_context, oElement, mc::REQUIREMENTTYPE,
                        ownType.get("ReqPrefix").toString() + QStringLiteral(": ") + ownType.get("Name").toString());
            SynchElement(oElement, false, project, false);
            return kFalse;
        }

        if (!mayCreate(m_context, project, type)) {
            tell(m_context.text(kNoCreateRightText) + kLineBreak + m_context.text(kNoRightText), kNewTitle);
            model.clearElementMapping(oElement, false);
            return kFalse;
        }
        // The search by name may have left another element's requirement here, so the variable is
        // emptied before the new one is received.
        requirement = {};
        if (repository.createVeltraRequirement(name.left(kRequirementNameLength), documentation,
                                               type.get("Name").toString(), project, requirement) != 0) {
            tell(m_context.text(kNotCreatedText), kNewTitle);
            return kFalse;
        }
        // Without a dialog there are no user edits to carry back, so saving is enough. Cancelling
        // the dialog clears the mapping too, which the use case command does not do.
        if (bSilent) {
            requirement.call("Save");
        } else if (repository.DisplayReq(requirement, oElement) == kDialogCancelled) {
            project.call("Sweep", int32_t(requirement.get("Key").toLong()), kSweepNew);
            model.clearElementMapping(oElement, false);
            return kFalse;
        } else {
            menucommand::carryNameAndText(m_context, requirement, oElement, kNewTitle);
        }
        // Element side first, then the requirement's back link, then the journal entry. The back
        // link gets the element's own class and the open project, where a use case passes
        // kUseCaseKind and no project.
        writeLinkProperties(m_context, oElement, requirement);
        const QString guid = requirement.get("GUID").toString();
        repository.CreateReqBackLink(path, requirement, oElement->GetUniqueID(),
                                     static_cast<int32_t>(oElement->IdentifyClass()), project);
        journalNewLink(m_context, oElement, path, guid);
        return kTrue;
    } catch (const com::Error&) {
        return kFalse;
    }
}

}  // namespace morvaneaddin
