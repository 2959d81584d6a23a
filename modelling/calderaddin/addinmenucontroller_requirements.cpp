/*
 * Opens, creates, links and unlinks the requirement that belongs to the use case selected in the
 * model. The commands open the project named by the use case's properties and then work from the
 * requirement GUID stored on the use case; that GUID and the back link on the requirement are the
 * two halves of a link. OpenRequirement hands over to NewRequirement when the GUID is empty or
 * dangling, and showLinkedRequirement serves the three commands that can meet an existing link. A
 * com::Error that reaches a command's outer catch becomes kFalse, so no command reports an
 * exception to its caller.
 */
#include "addinmenucontroller.h"

#include "action.h"
#include "addincontext.h"
#include "addineventcontroller.h"
#include "addinmenucontroller_commands_p.h"
#include "addinprojectmanager.h"
#include "calderdispids.h"
#include "caldermediator.h"
#include "modaddincontroller.h"
#include "toolproperties.h"
#include "veltramediator.h"

namespace calderaddin {

using namespace menucommand;
using namespace modAddinController;

namespace {

// Lookup modes of GetRequirement. They say how its first argument is read, so a GUID string goes
// with 9 and a numeric key with 1.
constexpr int32_t kRequirementByGuid = 9;
constexpr int32_t kRequirementByKey = 1;
constexpr int32_t kWithAttributes = 2;
// Equal in value to kAttributeByLabel but not interchangeable: this one is a load depth for
// GetRequirement, the other tells an attribute lookup that its key is a label.
constexpr int32_t kWithAllAttributes = 4;
constexpr int32_t kAttributeByLabel = 4;
constexpr int32_t kRefreshAll = 30;
constexpr int32_t kSweepRequirement = 2;
// The DisplayReq answer on which NewRequirement takes its new requirement back.
constexpr int16_t kDialogCancelled = 2;
constexpr int32_t kHelpContext = 19;
constexpr char kRequirementPicker[] = "VlRequirementGUI.ReqBrowser";
constexpr char kModelPathLabel[] = "CalderModelPath";
// Win32 message box flags: 1 for OK and Cancel plus 48 for the exclamation icon.
constexpr int kOkCancelExclamation = 49;

// Numbers of the texts read through m_context.text. The tests use many of them as plain literals,
// so a renumbering has to be made there as well.
constexpr qint32 kTextOpenTitle = 510;
constexpr qint32 kTextNewTitle = 460;
constexpr qint32 kTextAssociateTitle = 525;
constexpr qint32 kTextAssociateLockTitle = 340;
constexpr qint32 kTextRemoveTitle = 445;
constexpr qint32 kTextRemoveNoUseCaseTitle = 455;
constexpr qint32 kTextMissing = 506;
constexpr qint32 kTextMissing2 = 507;
constexpr qint32 kTextQuestionTitle = 505;
constexpr qint32 kTextNonText = 1050;
constexpr qint32 kTextNonText2 = 1051;
constexpr qint32 kTextNoType = 490;
constexpr qint32 kTextSameNameFromOpen = 515;
constexpr qint32 kTextSameNameFromOpen2 = 516;
constexpr qint32 kTextSameName = 475;
constexpr qint32 kTextLinkIt = 485;
constexpr qint32 kTextSameNameTitle = 470;
constexpr qint32 kTextNoCreateRight = 832;
constexpr qint32 kTextRights = 835;
constexpr qint32 kTextNotCreated = 500;
constexpr qint32 kTextNoPicker = 545;
constexpr qint32 kTextPickerTitle = 550;
constexpr qint32 kTextPickerCaption = 535;
constexpr qint32 kTextNotFound = 540;
constexpr qint32 kTextNoStructureRight = 833;
constexpr qint32 kTextNoWriteRight = 839;
constexpr qint32 kTextNoRequirement = 450;
constexpr qint32 kTextOtherModel = 1086;
constexpr qint32 kTextRemoved = 440;

// An empty result means that no requirement was found, and the callers test for it before use. The
// default depth is enough to show or link a requirement; unlinking asks for more because it reads
// an attribute value.
com::LateBound requirementOf(const com::LateBound& project, const QString& guid, int32_t depth = kWithAttributes) {
    return project.object("GetRequirement", guid, kRequirementByGuid, depth, int32_t(0));
}

// The file part of a model path ("\" or "/" separated).
QString modelFileName(const QString& path) {
    // An absent separator gives -1, so a bare name starts at 0 and comes back whole. For
    // "C:\models\shop.mdl" the last separator is at 9 and the result, from 10 on, is "shop.mdl"; a
    // path that ends in a separator gives an empty string.
    return path.mid(std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/')) + 1);
}

}  // namespace

// Answers false only when it refuses to show the requirement. OpenRequirement turns that into its
// own result; the other two callers ignore it and answer kFalse either way, because they made no
// new link.
bool AddinMenuController::showLinkedRequirement(const com::LateBound& requirement, const CalderObject& useCase,
                                                const QString& projectPath, qint32 title) {
    // Has to come before Text is read, so that the comparison uses refreshed values.
    requirement.call("Refresh", kRefreshAll);
    const QString name = useCase.get(dispid::kElementName).toString();
    // Letter case is no conflict: "PAY" and "Pay" both become "pay" and the dialog is shown at
    // once.
    if (requirement.get("Text").toString().toLower() != name.toLower()) {
        // Checked only when the names differ, because only then would the text have to be
        // reconciled. A requirement with such content whose text equals the use case's name is
        // still shown.
        if (requirement.get("TextContainsNonTextData").toBool()) {
            ShowMessage(m_context.text(kTextNonText) + kLineBreak + m_context.text(kTextNonText2), kExclamation,
                        m_context.text(title));
            return false;
        }
        QString changed;
        m_context.eventController->ProcessUseCaseNameConflict(requirement, useCase, projectPath, false, changed);
    }
    m_context.veltraMediator->DisplayReq(requirement, useCase);
    return true;
}

// An intact link is shown, while a missing or dangling one becomes a creation. kTrue therefore
// means either that the linked requirement was shown or that NewRequirement made a link.
int16_t AddinMenuController::OpenRequirement() {
    if (!m_context.calderMediator || !m_context.calderMediator->IsUseCaseSelected())
        return kFalse;
    try {
        const CalderObject useCase = selectedUseCase(m_context, kTextOpenTitle);
        if (!useCase)
            return kFalse;
        const QString requirementId = property(m_context, useCase, toolproperty::kRequirementId);
        // The empty object makes NewRequirement fetch the selected use case itself. The dangling
        // case below passes the use case already found and skips that step.
        if (requirementId.isEmpty())
            return NewRequirement(true, CalderObject()) == kTrue ? kTrue : kFalse;
        const OpenedProject opened = openProjectOf(m_context, *this, useCase, kTextOpenTitle);
        if (!opened.project)
            return kFalse;
        const com::LateBound requirement = requirementOf(opened.project, requirementId);
        // The use case still holds the GUID of a requirement that the project no longer has. Any
        // answer but Yes leaves that GUID in place; after Yes, NewRequirement fails to find it
        // again and overwrites it when it links the new one.
        if (!requirement) {
            if (ShowMessage(m_context.text(kTextMissing) + kLineBreak + m_context.text(kTextMissing2), kYesNoQuestion,
                            m_context.text(kTextQuestionTitle)) != kAnswerYes)
                return kFalse;
            return NewRequirement(true, useCase) == kTrue ? kTrue : kFalse;
        }
        return showLinkedRequirement(requirement, useCase, opened.path, kTextOpenTitle) ? kTrue : kFalse;
    } catch (const com::Error&) {
        return kFalse;
    }
}

// An empty oUseCase stands for the selected one. bCalledByOpenReq changes only the wording and
// title of the same-name question. kTrue means that a link was made; a use case already linked has
// its requirement shown, with kFalse as the answer.
int16_t AddinMenuController::NewRequirement(bool bCalledByOpenReq, const CalderObject& oUseCase) {
    if (!m_context.calderMediator)
        return kFalse;
    try {
        CalderMediator& model = *m_context.calderMediator;
        CalderObject useCase = oUseCase;
        if (!useCase) {
            if (!model.IsUseCaseSelected())
                return kFalse;
            useCase = selectedUseCase(m_context, kTextNewTitle);
            if (!useCase)
                return kFalse;
        }
        // The link will be stored on the use case, so a locked package ends the command before a
        // project is opened or a requirement is made.
        if (packageLocked(m_context, useCase, kTextNewTitle))
            return kFalse;
        OpenedProject opened = openProjectOf(m_context, *this, useCase, kTextNewTitle);
        if (!opened.project)
            return kFalse;
        const com::LateBound& project = opened.project;
        const QString linkedId = property(m_context, useCase, toolproperty::kRequirementId);
        if (!linkedId.isEmpty()) {
            com::LateBound linked;
            // A lookup that throws is treated like a dangling link: linked stays empty and the
            // creation goes on. Without this inner catch the outer one would end the command.
            try {
                linked = requirementOf(project, linkedId);
            } catch (const com::Error&) {
            }
            if (linked) {
                showLinkedRequirement(linked, useCase, opened.path, kTextNewTitle);
                return kFalse;
            }
        }
        const QString name = useCase.get(dispid::kElementName).toString();
        // Settled first because the name search, the permission check and the creation below all
        // need the type.
        const com::LateBound type = defaultType(m_context, project, TypeKind::Requirement, opened.reqTypeGuid, useCase);
        if (!type) {
            ShowMessage(m_context.text(kTextNoType), kExclamation, m_context.text(kTextNewTitle));
            return kFalse;
        }
        com::LateBound requirement;
        // A requirement of the same name is offered for linking instead of a second one being
        // made. Declining ends the command, so this path creates no duplicate.
        if (m_context.veltraMediator->getVeltraRequirementByName(name, project, requirement, type) ==
            VeltraMediator::kFound) {
            const QString question =
                bCalledByOpenReq ? textWith(m_context, kTextSameNameFromOpen, name) + kLineBreak +
                                       textWith(m_context, kTextSameNameFromOpen2, name) + kLineBreak +
                                       m_context.text(kTextLinkIt)
                                 : textWith(m_context, kTextSameName, name) + kLineBreak + m_context.text(kTextLinkIt);
            if (ShowMessage(question, kYesNoQuestion,
                            m_context.text(bCalledByOpenReq ? kTextQuestionTitle : kTextSameNameTitle)) != kAnswerYes)
                return kFalse;
            if (!m_context.veltraMediator->AssociateReq(opened.path, requirement, useCase, false) || !requirement)
                return kFalse;
            m_context.veltraMediator->DisplayReq(requirement, useCase);
            return kTrue;
        }
        // Precedes the permission check, which is put to the same project object.
        m_context.veltraMediator->RefreshLoggedInUser(project);
        if (!permitted(project, "OKToCreate", "PermissionsForReqType", type.get("Key").toLong())) {
            ShowMessage(m_context.text(kTextNoCreateRight) + kLineBreak + m_context.text(kTextRights), kExclamation,
                        m_context.text(kTextNewTitle));
            return kFalse;
        }
        if (m_context.veltraMediator->createVeltraRequirement(name, type.get("Name").toString(), project, requirement) !=
            0) {
            ShowMessage(m_context.text(kTextNotCreated), kExclamation, m_context.text(kTextNewTitle));
            return kFalse;
        }
        // The requirement already exists in the project when its dialog opens, so a cancel has to
        // take it out again by key. Neither the use case's properties nor the back link have been
        // written at this point, so nothing else needs undoing.
        if (m_context.veltraMediator->DisplayReq(requirement, useCase) == kDialogCancelled) {
            project.call("Sweep", int32_t(requirement.get("Key").toLong()), kSweepRequirement);
            return kFalse;
        }
        const QString guid = requirement.get("GUID").toString();
        const QString documentGuid = property(m_context, useCase, toolproperty::kDocumentGuid);
        if (!documentGuid.isEmpty()) {
            // Placing the requirement in the use case's document is an extra. An error here is
            // swallowed so that the new requirement still gets linked below, and the document is
            // saved only when the insertion succeeded.
            try {
                if (m_context.veltraMediator->openDocument(opened.path, documentGuid, guid, false, false, useCase) == 0) {
                    com::LateBound document = project.object("Document", documentGuid, int32_t(7));
                    if (document && m_context.veltraMediator->InsertReq(document, requirement, true))
                        m_context.veltraMediator->SaveDocument(document);
                }
            } catch (const com::Error&) {
            }
        }
        // Replaces a dangling GUID if there was one. The same-name path above leaves the linking
        // to AssociateReq; here the properties, the action and the back link are written one by
        // one.
        setProperty(m_context, useCase, toolproperty::kRequirementId, guid);
        // Taken from the requirement after the dialog has closed, not from the type chosen above,
        // so it records the type the requirement has now.
        setProperty(m_context, useCase, toolproperty::kReqType, requirement.object("ReqType").get("GUID").toString());
        m_context.projectManager->AddAction(opened.path, guid, kActionTypeRequirement, kActionCreated,
                                            useCase.get(dispid::kElementGetUniqueID).toString());
        m_context.veltraMediator->CreateReqBackLink(opened.path, requirement,
                                                    useCase.get(dispid::kElementGetUniqueID).toString(), {});
        // A creation is a success.
        return kTrue;
    } catch (const com::Error&) {
        return kFalse;
    }
}

// Links an existing requirement chosen by the user. kTrue means a new link; showing a requirement
// already linked, or leaving the picker without a choice, gives kFalse.
int16_t AddinMenuController::AssociateRequirement() {
    if (!m_context.calderMediator || !m_context.calderMediator->IsUseCaseSelected())
        return kFalse;
    try {
        const CalderObject useCase = selectedUseCase(m_context, kTextAssociateTitle);
        if (!useCase)
            return kFalse;
        if (packageLocked(m_context, useCase, kTextAssociateLockTitle))
            return kFalse;
        const OpenedProject opened = openProjectOf(m_context, *this, useCase, kTextAssociateTitle);
        if (!opened.project)
            return kFalse;
        const com::LateBound& project = opened.project;
        const QString linkedId = property(m_context, useCase, toolproperty::kRequirementId);
        if (!linkedId.isEmpty()) {
            // An empty result is a dangling link, which a choice in the picker can replace. Unlike
            // in NewRequirement, an error thrown here ends the command.
            const com::LateBound linked = requirementOf(project, linkedId);
            if (linked) {
                showLinkedRequirement(linked, useCase, opened.path, kTextAssociateTitle);
                return kFalse;
            }
        }
        const com::LateBound browser = modelling::unshownPicker(project, kRequirementPicker);
        if (!browser) {
            ShowMessage(m_context.text(kTextNoPicker), kOkCancelExclamation, m_context.text(kTextPickerTitle));
            return kFalse;
        }
        // The type restricts the picker; without one the picker lists every type.
        try {
            const com::LateBound type = defaultType(m_context, project, TypeKind::Requirement, opened.reqTypeGuid, useCase);
            if (type)
                browser.set("ReqType", type);
        } catch (const com::Error&) {
        }
        browser.call("RefreshProject");
        browser.let("Caption", textWith(m_context, kTextPickerCaption, useCase.get(dispid::kElementName).toString()));
        browser.let("Multiselect", false);
        browser.let("HelpFile", HelpDir(m_context.texts()) + u'\\' + QLatin1String(kHelpFile));
        browser.let("HelpContextID", kHelpContext);
        SetWindowOnTop(browser.get("Hwnd").toLong());
        // Modal: the chosen keys are read right after this call, so it must not return before the
        // picker is closed. For the same reason everything the picker needs is set above.
        browser.call("Show", true);
        // Holds no value when nothing was chosen, and the command then ends before it has written
        // anything.
        const std::optional<int32_t> key = firstChosenKey(browser.get("RequirementKeys"));
        if (!key)
            return kFalse;
        com::LateBound requirement = project.object("GetRequirement", *key, kRequirementByKey, kWithAttributes, int32_t(0));
        if (!requirement) {
            ShowMessage(m_context.text(kTextNotFound), kOkCancelExclamation, m_context.text(kTextPickerTitle));
            return kFalse;
        }
        const QString text = requirement.get("Text").toString();
        const com::LateBound type = requirement.object("ReqType");
        // A type that already has the Calder attributes skips this block. Otherwise they have to
        // be added, which alters the project's structure and so needs a right of its own, asked
        // for before CreateCalderAttrs runs.
        if (!m_context.veltraMediator->CalderAttrsExist(type)) {
            if (!m_context.veltraMediator->ProjectStructureRights(opened.path, {})) {
                ShowMessage(textWith(m_context, kTextNoStructureRight, text) + kLineBreak + m_context.text(kTextRights),
                            kExclamation, m_context.text(kTextAssociateTitle));
                return kFalse;
            }
            m_context.veltraMediator->CreateCalderAttrs(type);
        }
        m_context.veltraMediator->RefreshLoggedInUser(project);
        // Asks about the chosen requirement's own type, which can differ from the default type
        // when the picker was not restricted.
        if (!permitted(project, "OKToWrite", "PermissionsForReqType", requirement.get("ReqTypeKey").toLong())) {
            ShowMessage(textWith(m_context, kTextNoWriteRight, text) + kLineBreak + m_context.text(kTextRights),
                        kExclamation, m_context.text(kTextAssociateTitle));
            return kFalse;
        }
        if (!m_context.veltraMediator->AssociateReq(opened.path, requirement, useCase, false))
            return kFalse;
        // The dialog's answer is not looked at: the link is already made, and a cancel here does
        // not undo it.
        m_context.veltraMediator->DisplayReq(requirement, useCase);
        return kTrue;
    } catch (const com::Error&) {
        return kFalse;
    }
}

// Ends the link on both sides, and no call here asks for the requirement to be deleted. kTrue is
// answered only when a stored GUID was cleared and its back link handed on for removal.
int16_t AddinMenuController::DisassociateReq() {
    if (!m_context.calderMediator)
        return kFalse;
    try {
        CalderMediator& model = *m_context.calderMediator;
        const CalderObject useCase = selectedUseCase(m_context, kTextRemoveNoUseCaseTitle);
        CalderObject application;
        model.getCalderApplication(application);
        if (!useCase)
            return kFalse;
        if (packageLocked(m_context, useCase, kTextRemoveTitle))
            return kFalse;
        const auto direct = [&](const char* name) {
            return useCase.call(dispid::kElementGetToolProperty, QString::fromLatin1(toolproperty::kTool),
                                QString::fromLatin1(name))
                .toString();
        };
        int16_t result = kFalse;
        const QString requirementId = direct(toolproperty::kRequirementId);
        if (requirementId.isEmpty()) {
            ShowMessage(m_context.text(kTextNoRequirement), kExclamation, m_context.text(kTextRemoveTitle));
        } else {
            QString path = direct(toolproperty::kProjectPath);
            com::LateBound project;
            m_context.veltraMediator->getVeltraProjectFromPath(path, project);
            // Without the project the back link cannot go: nothing is changed.
            if (!project)
                return kFalse;
            // Loaded with all attributes because the model recorded by the back link is read from
            // AttrValues below.
            const com::LateBound requirement = requirementOf(project, requirementId, kWithAllAttributes);
            if (requirement) {
                QString stored;
                // A requirement without this attribute leaves stored empty, and the check below
                // then raises no objection.
                try {
                    const com::LateBound value = requirement.object("AttrValues").object("Item", QString::fromLatin1(kModelPathLabel),
                                                                                       kAttributeByLabel);
                    if (value)
                        stored = value.get("Text").toString();
                } catch (const com::Error&) {
                }
                // The link records the model's name; either its name or its file path is this model.
                const CalderObject current = application.object(dispid::kApplicationCurrentModel);
                const QString modelPath = current.get(dispid::kModelFilePath).toString();
                QString modelName;
                model.getCalderModelName(modelName);
                // Refuses only if the recorded model matches in none of three ways: full path,
                // model name or file name. With "C:\work\shop.mdl" open, "D:\old\shop.mdl" passes
                // on its file name, so a moved model can still be unlinked, while
                // "D:\old\bank.mdl" is refused.
                if (!stored.isEmpty() && stored != modelPath && stored != modelName &&
                    modelFileName(stored) != modelFileName(modelPath)) {
                    ShowMessage(m_context.text(kTextOtherModel) + stored, kOkOnly, QString());
                    // The back link names another model, so RemoveReqBackLink is not reached. Only
                    // the mapping of this use case is cleared, and the command counts as failed.
                    model.clearUseCaseMapping(useCase, true);
                    return kFalse;
                }
            }
            // An empty string is how "not linked" is stored; the other commands test for it with
            // isEmpty.
            setProperty(m_context, useCase, toolproperty::kRequirementId, QString());
            m_context.projectManager->AddAction(path, requirementId, kActionTypeRequirement, kActionRemoved,
                                                useCase.get(dispid::kElementGetUniqueID).toString());
            m_context.veltraMediator->RemoveReqBackLink(requirement);
            ShowMessage(m_context.text(kTextRemoved), kInformation, m_context.text(kTextRemoveTitle));
            result = kTrue;
        }
        // The requirement and the document share one project path, so it is dropped only when no
        // document is named. This also runs when no requirement was linked.
        if (property(m_context, useCase, toolproperty::kDocumentName).isEmpty())
            setProperty(m_context, useCase, toolproperty::kProjectPath, QString());
        return result;
    } catch (const com::Error&) {
        return kFalse;
    }
}

}  // namespace calderaddin
