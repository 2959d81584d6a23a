// AddinMenuController: a use case associated with a requirement, checked again or picked.
#include "addinmenucontroller.h"

#include "addincontext.h"
#include "addineventcontroller.h"
#include "addinmenucontroller_links_p.h"
#include "addinmenucontroller_p.h"
#include "modaddincontroller.h"
#include "morvanemediator.h"
#include "veltramediator.h"
#include "veltramediator_p.h"

#include "modelling/shared/pickers.h"

#include "com/activation.h"
#include "com/error.h"

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;
using namespace menucommand;
using namespace lookup;
using modAddinController::ShowMessage;

namespace {

constexpr char kPicker[] = "VlRequirementGUI.ReqBrowser";
constexpr char kPickerHelpFile[] = "ordal.HLP >(w95sec)";
constexpr int32_t kPickerHelpContext = 19;
// Makes GetRequirement read its first argument as a numeric key, which is what the picker returns,
// and not as a GUID.
constexpr int32_t kRequirementByKey = 1;

constexpr qint32 kNoUseCaseText = 335;
constexpr qint32 kTitle = 525;
constexpr qint32 kLockedTitle = 340;
constexpr qint32 kDocumentDroppedText = 1159;
constexpr qint32 kRetiedText = 1156;
constexpr qint32 kNotInDocumentText = 1155;
constexpr qint32 kNonTextText = 1050;
constexpr qint32 kNonTextNameText = 1051;
constexpr qint32 kNoPickerText = 545;
constexpr qint32 kPickerTitle = 550;
constexpr qint32 kPickerCaptionText = 535;
constexpr qint32 kPickedMissingText = 540;
constexpr qint32 kNoStructureRightText = 833;
constexpr qint32 kNoWriteRightText = 839;
constexpr qint32 kAskForRightsText = 835;

// Whether the requirement's text may be changed where it lives (its document editable and online).
bool editableWhereItLives(const com::LateBound& requirement) {
    // A requirement that is not kept in a document has no document to hinder the change.
    if (!requirement.get("IsDocBased").toBool())
        return true;
    const com::LateBound document = requirement.object("Document");
    // Refreshed before IsOffline is read, so the answer reflects the document's present state.
    document.call("Refresh");
    // Both must hold: the project allows editing document text and this document is not offline.
    return requirement.object("Project").get("DocTextEditEnabled").toBool() && !document.get("IsOffline").toBool();
}

}  // namespace

// The menu's entry: goes on only when the selection is a use case, and returns kDone whatever
// happened.
int16_t AddinMenuController::AssociateRequirement() {
    if (!m_context.g_oMorvaneMediator)
        return kDone;
    try {
        if (m_context.g_oMorvaneMediator->IsUseCaseSelected())
            AssociateRequirementToUC();
    } catch (const com::Error&) {
        // Ends silently.
    }
    return kDone;
}

// Works in two halves. A stored requirement that still exists is checked against the use case's
// document, name and text and then shown; with none stored, or one that is gone, the user picks a
// requirement, rights are checked and the association is made. Outcomes are told by messages,
// since the result is kDone throughout.
int16_t AddinMenuController::AssociateRequirementToUC() {
    if (!m_context.g_oMorvaneMediator || !m_context.g_oVeltraMediator)
        return kDone;
    MorvaneMediator& model = *m_context.g_oMorvaneMediator;
    VeltraMediator& repository = *m_context.g_oVeltraMediator;
    try {
        const Item useCase = model.getSelectedMorvaneUseCase();
        if (!useCase) {
            ShowMessage(m_context.text(kNoUseCaseText), modAddinController::kExclamation, m_context.text(kTitle));
            return kDone;
        }
        // Stands before the first change, because the steps below may rewrite the use case's
        // properties.
        if (packageLocked(m_context, useCase, Item(), kLockedTitle))
            return kDone;
        const QString requirementId = property(m_context, useCase, mc::VELTRAREQUIREMENTID);
        // A document without a requirement is a leftover half of an association. It is dropped and
        // the user told, then the command goes on as for a use case without either.
        if (!property(m_context, useCase, mc::VELTRADOCUMENTGUID).trimmed().isEmpty() &&
            requirementId.trimmed().isEmpty()) {
            // No project is open yet at this point, hence the empty one.
            disassociateDoc(useCase, true, com::LateBound());
            ShowMessage(m_context.text(kDocumentDroppedText), modAddinController::kExclamation, m_context.text(kTitle));
        }
        const ElementProject opened = projectOf(m_context, *this, useCase, kTitle, false);
        // The mapping is cleared only when the project was not found; other failures to open it
        // leave the mapping alone and end at the next test.
        if (opened.status == kProjectNotFound)
            model.clearElementMapping(useCase, false);
        if (!opened.project)
            return kDone;
        const com::LateBound& project = opened.project;
        // Reads the properties when called, not when defined, so it sees what later steps stored.
        // The mapping goes only if both document and requirement are empty; either one is enough
        // to keep it.
        const auto clearUnlessTied = [&] {
            if (useCase->GetPropertyValue(mc::VELTRADOCUMENTGUID).isEmpty() &&
                useCase->GetPropertyValue(mc::VELTRAREQUIREMENTID).isEmpty())
                model.clearElementMapping(useCase, false);
        };

        com::LateBound requirement;
        // An empty GUID and a GUID that finds nothing both leave requirement empty and lead to the
        // picker.
        if (!requirementId.isEmpty())
            requirement = menulinks::requirementByGuid(project, requirementId, kLookupWeight);
        if (requirement) {
            // The association there is: its document, names and texts checked, then shown.
            requirement.call("Refresh", kRefreshAll);
            if (isUseCase(useCase)) {
                const QString stored = property(m_context, useCase, mc::VELTRADOCUMENTGUID).trimmed();
                if (requirement.get("IsDocBased").toBool()) {
                    const QString own = requirement.object("Document").get("GUID").toString();
                    // With document A stored and the requirement now in B, A is dropped, the use
                    // case is tied to B and the user is told. With nothing stored the drop is
                    // skipped and B is tied directly.
                    if (stored.isEmpty() || stored != own) {
                        if (!stored.isEmpty())
                            disassociateDoc(useCase, true, project);
                        if (tieToRequirementDocument(m_context, project, useCase, requirement))
                            ShowMessage(m_context.text(kRetiedText), modAddinController::kOkOnly, m_context.text(kTitle));
                    }
                } else if (!stored.isEmpty()) {
                    // The use case names a document but its requirement is no longer kept in one,
                    // so the document part is removed.
                    disassociateDoc(useCase, true, project);
                    ShowMessage(m_context.text(kNotInDocumentText), modAddinController::kOkOnly, m_context.text(kTitle));
                }
            }
            // Compared without regard to case: "Log in" and "LOG IN" are no conflict.
            if (useCase->Name().toUpper() != requirement.get("Name").toString().toUpper() ||
                useCase->Documentation().toUpper() != requirement.get("Text").toString().toUpper()) {
                // Text holding more than plain text ends the command here, before anything is
                // shown or carried over that could replace it.
                if (requirement.get("TextContainsNonTextData").toBool()) {
                    ShowMessage(m_context.text(kNonTextText) + kLineBreak + m_context.text(kNonTextNameText),
                                modAddinController::kExclamation, m_context.text(kTitle));
                    return kDone;
                }
                QString name, text;
                m_context.g_oAddinEventController->ProcessUseCaseNameConflict(requirement, useCase, opened.path,
                                                                              false, name, text);
            }
            // Asked before the requirement is shown; the answer then decides whether name and text
            // are carried over afterwards.
            const bool editable = editableWhereItLives(requirement);
            repository.DisplayReq(requirement, useCase);
            if (editable)
                carryNameAndText(m_context, requirement, useCase, kTitle);
            return kDone;
        }

        // None yet, or it is gone: the user picks one.
        const com::LateBound component(com::createObject(u"VlRequirementGUI.Application"));
        const com::LateBound picker = modelling::unshownPicker(project, kPicker);
        if (!picker) {
            ShowMessage(m_context.text(kNoPickerText), modAddinController::kExclamation, m_context.text(kPickerTitle));
            DisplayNameTextInfoDialog();
            return kDone;
        }
        // Limits the picker to the project's requirement type. This is a convenience: any error on
        // the way leaves the picker open to all types.
        if (!opened.reqTypeGuid.isEmpty()) {
            try {
                com::LateBound type = project.object("ReqType", opened.reqTypeGuid, kTypeByGuid);
                // The type of the stored GUID may be missing from this project; the package's tie
                // then supplies another.
                if (!type) {
                    QString path, guid, docTypeGuid, reqTypeGuid;
                    model.getPackageProjectPath(path, guid, docTypeGuid, reqTypeGuid, useCase, QString());
                    type = project.object("ReqType", reqTypeGuid, kTypeByGuid);
                }
                // An object is assigned with set, the plain values below with let, following the
                // COM distinction between the two kinds of property assignment.
                picker.set("ReqType", type);
            } catch (const com::Error&) {
                // The picker stays unrestricted.
            }
        }
        picker.call("RefreshProject");
        picker.let("Caption", m_context.text(kPickerCaptionText, useCase->Name()));
        picker.let("Multiselect", false);
        picker.let("HelpFile", modAddinController::OrdalHelpDir(m_context) + u'\\' + QLatin1String(kPickerHelpFile));
        picker.let("HelpContextID", kPickerHelpContext);
        modAddinController::SetWindowOnTop(picker.get("Hwnd").toLong());
        picker.call("Show", true);
        // Multiselect is off, so the first key is the whole choice. It is read after Show has
        // returned.
        const std::optional<int32_t> key = modelling::firstChosenKey(picker.get("RequirementKeys"));
        if (!key) {
            // Nothing was picked: an empty mapping is not left behind, while one that still names
            // a document or requirement is.
            clearUnlessTied();
            return kDone;
        }
        requirement = project.object("GetRequirement", *key, kRequirementByKey, kLookupWeight, 0);
        if (!requirement) {
            ShowMessage(m_context.text(kPickedMissingText), modAddinController::kExclamation,
                        m_context.text(kPickerTitle));
            DisplayNameTextInfoDialog();
            return kDone;
        }
        const QString tag = requirement.get("Tag", kTagForMessages).toString();
        // Used as "return refuse(...)": tells why, clears the mapping and gives the command's
        // result. The tag is read beforehand because each refusal names the requirement.
        const auto refuse = [&](qint32 text) {
            ShowMessage(m_context.text(text, tag) + kLineBreak + m_context.text(kAskForRightsText),
                        modAddinController::kExclamation, m_context.text(kTitle));
            model.clearElementMapping(useCase, false);
            return kDone;
        };
        const com::LateBound type = requirement.object("ReqType");
        // The association needs these attributes on the requirement's type. Creating them changes
        // the project's structure, so that right is asked for only when they are missing, and in
        // the project that owns the requirement.
        if (!repository.CalderAttrsExist(type)) {
            const com::LateBound owner = requirement.object("Project");
            if (!repository.ProjectStructureRights(owner.get("VLSFilepath").toString(), owner.get("GUID").toString(),
                                                   owner))
                return refuse(kNoStructureRightText);
            repository.CreateCalderAttrs(type);
        }
        // Must come before AssociateReq, which is to write to the requirement.
        if (!menulinks::mayWrite(m_context, project, requirement))
            return refuse(kNoWriteRightText);
        if (!repository.AssociateReq(opened.path, requirement, useCase, false)) {
            clearUnlessTied();
            return kDone;
        }
        // Name and text are carried over after the requirement has been shown, as in the first
        // half.
        repository.DisplayReq(requirement, useCase);
        carryNameAndText(m_context, requirement, useCase, kTitle);
        DisplayNameTextInfoDialog();
    } catch (const com::Error&) {
        // Ends silently with what was done.
    }
    return kDone;
}

}  // namespace morvaneaddin
