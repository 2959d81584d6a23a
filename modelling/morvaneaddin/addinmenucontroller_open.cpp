// AddinMenuController: an element's requirement opened in its properties dialog, the repository's
// desktop application brought up, and the notice after the document and requirement commands.
#include "addinmenucontroller.h"

#include "addincontext.h"
#include "addineventcontroller.h"
#include "addinmenucontroller_links_p.h"
#include "addinmenucontroller_p.h"
#include "addinregistrycontroller.h"
#include "frmnametextinfo.h"
#include "modaddincontroller.h"
#include "morvanemediator.h"
#include "veltramediator.h"
#include "veltramediator_p.h"

#include "com/error.h"

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;
using namespace menucommand;
using namespace lookup;
using modAddinController::ShowMessage;

namespace {

// Text numbers for messages and captions. Text 1120 is also the prefix under which
// NewElementRequirement creates its fixed type, so both places must keep the same number.
constexpr qint32 kNoElementText = 335;
constexpr qint32 kTitle = 510;
constexpr qint32 kDocumentDroppedText = 1155;
constexpr qint32 kGoneText = 506;
constexpr qint32 kNewOneText = 507;
constexpr qint32 kGoneTitle = 505;
constexpr qint32 kRetiedText = 1156;
constexpr qint32 kNotEditableText = 1139;
constexpr qint32 kOtherElementText = 1145;
constexpr qint32 kNonTextText = 1050;
constexpr qint32 kNonTextNameText = 1051;
constexpr qint32 kDesignPrefixText = 1120;

}  // namespace

// Brings the element's stored ties in line with the repository, then shows the requirement. A
// missing requirement leads to NewRequirement, a wrong document is replaced, and a requirement
// that belongs to another element is let go. Each check relies on the earlier ones, so their order
// matters. kTrue means the dialog was opened, even if it was cancelled, or that a new requirement
// was reported made.
int16_t AddinMenuController::OpenRequirement() {
    if (!m_context.g_oMorvaneMediator || !m_context.g_oVeltraMediator)
        return kFalse;
    MorvaneMediator& model = *m_context.g_oMorvaneMediator;
    VeltraMediator& repository = *m_context.g_oVeltraMediator;
    try {
        if (!model.IsUseCaseSelected() && !model.IsDesignElementSelected())
            return kFalse;
        const Item element = model.getSelectedElement();
        if (!element) {
            ShowMessage(m_context.text(kNoElementText), modAddinController::kExclamation, m_context.text(kTitle));
            return kFalse;
        }
        const bool useCase = isUseCase(element);
        // Read afresh at each call, because the document tie can change during the command. A
        // value of blanks counts as no document.
        const auto hasDocument = [&] { return !property(m_context, element, mc::VELTRADOCUMENTGUID).trimmed().isEmpty(); };
        const QString requirementId = property(m_context, element, mc::VELTRAREQUIREMENTID);
        // A document tie without a requirement is dropped before a new requirement is made. No
        // project is open yet, hence the empty one passed along, and the empty Item makes
        // NewRequirement work on the selection.
        if (requirementId.isEmpty()) {
            if (hasDocument()) {
                disassociateDoc(element, true, com::LateBound());
                ShowMessage(m_context.text(kDocumentDroppedText), modAddinController::kExclamation,
                            m_context.text(kTitle));
            }
            return NewRequirement(true, Item()) == kTrue ? kTrue : kFalse;
        }

        // projectOf has already told the user why there is no project.
        const ElementProject opened = projectOf(m_context, *this, element, kTitle, false);
        if (!opened.project)
            return kFalse;
        const com::LateBound& project = opened.project;
        com::LateBound requirement = menulinks::requirementByGuid(project, requirementId, kLookupWeight);
        // The stored GUID leads nowhere. A design element goes straight to a new requirement,
        // while for a use case the user is asked first.
        if (!requirement) {
            if (!useCase)
                return NewRequirement(true, element) == kTrue ? kTrue : kFalse;
            if (ShowMessage(m_context.text(kGoneText) + kLineBreak + m_context.text(kNewOneText),
                            modAddinController::kYesNoQuestion, m_context.text(kGoneTitle)) ==
                modAddinController::kAnswerYes)
                return NewRequirement(true, element) == kTrue ? kTrue : kFalse;
            // The user declined a new requirement. The document property is tested before the
            // mapping is cleared, so the test sees the value still stored.
            if (hasDocument())
                disassociateDoc(element, true, project);
            model.clearElementMapping(element, false);
            return kFalse;
        }
        requirement.call("Refresh", kRefreshAll);

        // The use case should hold the same document as its requirement. With D2 as the
        // requirement's document, a stored D2 changes nothing, an empty value is tied to D2, and a
        // stored D1 is untied first and then tied to D2.
        if (requirement.get("IsDocBased").toBool()) {
            const com::LateBound document = requirement.object("Document");
            document.call("Refresh");
            if (useCase) {
                const QString stored = property(m_context, element, mc::VELTRADOCUMENTGUID).trimmed();
                const QString own = document.get("GUID").toString();
                if (stored.isEmpty() || stored != own) {
                    if (!stored.isEmpty())
                        disassociateDoc(element, true, project);
                    if (tieToRequirementDocument(m_context, project, element, requirement))
                        ShowMessage(m_context.text(kRetiedText), modAddinController::kOkOnly, m_context.text(kTitle));
                }
            }
            // Text that cannot be edited in the document is just shown. Returning here skips the
            // back link check, the comparison of name and text and the carrying over.
            if (!project.get("DocTextEditEnabled").toBool() || document.get("IsOffline").toBool()) {
                ShowMessage(m_context.text(kNotEditableText), modAddinController::kExclamation, m_context.text(kTitle));
                repository.DisplayReq(requirement, element);
                return kTrue;
            }
        } else if (useCase && hasDocument()) {
            disassociateDoc(element, true, project);
            ShowMessage(m_context.text(kDocumentDroppedText), modAddinController::kOkOnly, m_context.text(kTitle));
        }

        // A design element may keep only a requirement of the fixed type. Any other is detached
        // and a new one started for the selected element; the result is kFalse whatever comes of
        // that.
        if (!useCase && requirement.object("ReqType").get("ReqPrefix").toString() != m_context.text(kDesignPrefixText)) {
            DisassociateReq(element, true);
            NewElementRequirement(Item(), false);
            return kFalse;
        }
        // The link must hold from both sides. If the requirement names no element or a different
        // one, this element gives up its mapping and the requirement is left as it is.
        const QString linkedId = repository.ElementIDFromReq(requirement);
        if (linkedId.trimmed().isEmpty() || linkedId != element->GetUniqueID()) {
            model.clearElementMapping(element, hasDocument());
            ShowMessage(m_context.text(kOtherElementText), modAddinController::kOkOnly, m_context.text(kTitle));
            return kFalse;
        }

        if (element->Name().toLower() != requirement.get("Name").toString().toLower() ||
            element->Documentation().toLower() != requirement.get("Text").toString().toLower()) {
            if (requirement.get("TextContainsNonTextData").toBool()) {
                ShowMessage(m_context.text(kNonTextText) + kLineBreak + m_context.text(kNonTextNameText),
                            modAddinController::kExclamation, m_context.text(kTitle));
                return kFalse;
            }
            // Without the right to write, the && skips the conflict step and the dialog still
            // opens. With the right, an answer of false from that step ends the command.
            if (useCase) {
                QString name, text;
                if (menulinks::mayWrite(m_context, project, requirement) &&
                    !m_context.g_oAddinEventController->ProcessUseCaseNameConflict(requirement, element, opened.path,
                                                                                   false, name, text))
                    return kFalse;
            } else {
                // SynchElement may hand back a different requirement; the dialog and the tag below
                // then use that one.
                const com::LateBound written = SynchElement(element, true, project, false);
                if (written && written.get("GUID").toString() != requirement.get("GUID").toString())
                    requirement = written;
            }
        }

        // The refresh brings in what was changed in the dialog. The right is checked again because
        // carryNameAndText can also write to the requirement: one without a name takes the
        // element's name and is saved.
        if (repository.DisplayReq(requirement, element) != menulinks::kDialogCancelled) {
            requirement.call("Refresh", kRefreshAll);
            if (menulinks::mayWrite(m_context, project, requirement))
                carryNameAndText(m_context, requirement, element, kTitle);
        }
        // The tag is renewed just for an element that already holds one; an empty value stays
        // empty.
        if (!property(m_context, element, mc::REQUIREMENT).trimmed().isEmpty())
            element->CreateProperty(mc::REQUIREMENT, requirement.get("Tag", kTagWithPrefix).toString());
        return kTrue;
    } catch (const com::Error&) {
        return kFalse;
    }
}

// With a project path on the model, that project is opened in the desktop application; otherwise
// the application is started without one. The document and requirement types are received but not
// used.
int16_t AddinMenuController::OpenVeltra() {
    if (!m_context.g_oMorvaneMediator || !m_context.g_oVeltraMediator)
        return kFalse;
    try {
        QString path, guid, docType, reqType;
        if (m_context.g_oMorvaneMediator->getModelProjectPath(path, guid, docType, reqType)) {
            modAddinController::ShowMorvaneWindowProc(m_context, 0);
            // The call returns a status, not a truth value, so it is compared with kDone before
            // becoming kTrue or kFalse.
            return m_context.g_oVeltraMediator->OpenVeltraProjectThruGUI(path, guid) == kDone ? kTrue : kFalse;
        }
        return m_context.g_oVeltraMediator->initGUI(true) ? kTrue : kFalse;
    } catch (const com::Error&) {
        return kFalse;
    }
}

// Shown only while the registry setting allows it. The window is loaded before its handle is used
// and raised before showModal, which does not return until the window closes. An error costs the
// notice and not the command that asked for it.
void AddinMenuController::DisplayNameTextInfoDialog() {
    try {
        if (!AddinRegistryController(m_context).getDisplayNameBookmarkDialog())
            return;
        frmNameTextInfo window(m_context);
        window.load();
        modAddinController::SetWindowOnTop(window.hwnd());
        window.showModal();
    } catch (const com::Error&) {
        // The notice is left out.
    }
}

}  // namespace morvaneaddin
