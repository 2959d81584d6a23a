// AddinEventController: the desktop application's request to show a requirement's element: the
// model and element found from the back link, the element's document and requirement tag
// brought up to date, names settled, and the element shown on the diagram the user picks.
#include "addineventcontroller.h"
#include "addineventcontroller_p.h"

#include "addincontext.h"
#include "addinmenucontroller.h"
#include "formparts.h"
#include "modaddincontroller.h"
#include "morvanemediator.h"
#include "usecasedocumentprops.h"
#include "veltramediator.h"

#include "modelling/shared/selectucdiagform.h"

#include "com/error.h"
#include "ui/textbox.h"
#include "ui/treenode.h"
#include "ui/treeview.h"

namespace morvaneaddin {

using namespace events;

namespace {

// The requirement's tag is read in two forms: 256 for texts shown to the user, 2 for the value
// stored in the element's property. Swapping them would change what is written to the model.
constexpr int32_t kTagForMessages = 256;
constexpr int32_t kTagWithPrefix = 2;
constexpr qint32 kNoModelPathText = 810;
constexpr qint32 kDisplayTitle = 815;
constexpr qint32 kModelNotFoundText = 820;
constexpr qint32 kNoProfileText = 1146;
constexpr qint32 kNotUpgradedText = 1160;
constexpr qint32 kElementMissingText = 310;
constexpr qint32 kElementMissingQuestion = 315;
constexpr qint32 kElementMissingTitle = 316;
constexpr qint32 kDocumentRelinkedText = 1156;
constexpr qint32 kDocumentRemovedText = 1155;

// A value of nothing but spaces counts as blank, and so does a null string.
bool blank(const QString& value) { return value.trimmed().isEmpty(); }

}  // namespace

// A null value picks the text without a parameter; an empty but non-null string still goes through
// the form with one. Callers that have nothing to insert must therefore pass QString().
void AddinEventController::showMessage(qint32 textId, const QString& value, int style) {
    const QString prompt = value.isNull() ? m_context.text(textId) : m_context.text(textId, value);
    modAddinController::ShowMessage(prompt, style, m_context.text(kDisplayTitle));
}

// Makes the use case's recorded document match the requirement's. With the requirement in document
// G2: recorded G2 ends at once, recorded G1 is disassociated before G2 is associated, and a blank
// one is just associated. With a requirement outside any document, a recorded G1 is disassociated
// and a blank one needs nothing.
void AddinEventController::relinkDocument(const com::LateBound& requirement,
                                          const mc::Ptr<mc::IMorvaneItem>& useCase) {
    MorvaneMediator& mediator = *m_context.g_oMorvaneMediator;
    const com::LateBound project = requirement.object("Project");
    const QString recorded = useCase->GetPropertyValue(mc::VELTRADOCUMENTGUID);
    AddinMenuController* menu = m_context.g_oAddinMenuController.get();
    if (requirement.get("IsDocBased").toBool()) {
        const com::LateBound document = requirement.object("Document");
        const QString guid = document.get("GUID").toString();
        // The comparison is exact, case included, and a match returns without a message, so
        // showing an element whose document is up to date stays quiet.
        if (!blank(recorded) && recorded == guid)
            return;
        if (!blank(recorded) && menu)
            menu->disassociateDoc(useCase, true, project);
        // The old association is already off at this point. If the new one is refused, the method
        // ends with no properties written and no message that the document was relinked.
        if (!m_context.g_oVeltraMediator->AssociateDocSilent(project.get("VLSFilepath").toString(), useCase,
                                                             requirement))
            return;
        writeDocumentProperties(mediator, useCase, document);
        showMessage(kDocumentRelinkedText, QString(), modAddinController::kOkOnly);
    } else if (!blank(recorded)) {
        if (menu)
            menu->disassociateDoc(useCase, true, project);
        showMessage(kDocumentRemovedText, QString(), modAddinController::kOkOnly);
    }
}

// Runs its checks from the outside in: path, model, profile, upgrade state, then element. The
// first that fails tells the user and ends with false. True means that the element was selected in
// the model, which showOnDiagram decides at the end.
bool AddinEventController::ProcessdisplayMorvaneUseCase(const com::LateBound& requirement, QString& changedName,
                                                        QString& changedText) {
    // Cleared before the first return, so a caller never reads names left from an earlier call. Of
    // the steps below, only ProcessUseCaseNameConflict is handed these two strings.
    changedName.clear();
    changedText.clear();
    if (!requirement || !m_context.g_oMorvaneMediator || !m_context.g_oVeltraMediator)
        return false;
    try {
        VeltraMediator& veltra = *m_context.g_oVeltraMediator;
        MorvaneMediator& mediator = *m_context.g_oMorvaneMediator;
        const QString elementId = veltra.ElementIDFromReq(requirement);
        const QString modelPath = veltra.ModelNameFromReq(requirement);
        // Called ahead of the checks, so the messages and the question below come after it.
        modAddinController::ShowMorvaneWindowProc(m_context, 0);
        if (modelPath.isEmpty()) {
            showMessage(kNoModelPathText, requirement.get("Tag", kTagForMessages).toString(),
                        modAddinController::kInformation);
            return false;
        }
        const mc::Ptr<mc::IMorvaneModel> model = mediator.getMorvaneModelByPath(modelPath);
        if (!model) {
            showMessage(kModelNotFoundText, modelPath, modAddinController::kInformation);
            return false;
        }
        if (!model->IsProfileApplied()) {
            showMessage(kNoProfileText, QString(), modAddinController::kInformation);
            return false;
        }
        if (model->IsForeign() || model->IsUpgradeRequired()) {
            showMessage(kNotUpgradedText, QString(), modAddinController::kInformation);
            return false;
        }
        mc::Ptr<mc::IMorvaneItem> element = mediator.getMorvaneElementByID(elementId, model);
        if (!element) {
            const QString prompt = m_context.text(kElementMissingText, model->Name()) + kLineBreak +
                                   m_context.text(kElementMissingQuestion);
            // On Yes the requirement loses its link to the missing element, and if it belongs to a
            // document, that document is saved as well. Either answer ends with false, as there is
            // no element to show.
            if (modAddinController::ShowMessage(prompt, modAddinController::kYesNoQuestion,
                                                m_context.text(kElementMissingTitle)) == modAddinController::kAnswerYes) {
                veltra.RemoveReqBackLink(requirement);
                if (const com::LateBound document = documentOfRequirement(requirement))
                    veltra.SaveDocument(document);
            }
            return false;
        }
        // Comes before the tag, name and text are read, so the comparison with the element works
        // on the refreshed requirement.
        requirement.call("Refresh", kRefreshAll);
        // Only a tag the element already carries is brought up to date; an element with a blank
        // one is not given a tag here.
        if (!blank(element->GetPropertyValue(mc::REQUIREMENT))) {
            // Announces the write as the add-in's own. Without it ProcessOnModifiedModElem would
            // take the property event for a user's change and run the re-link. The object has to
            // live until CreateProperty has returned.
            const OwnPropertyWrite write(this);
            element->CreateProperty(mc::REQUIREMENT, requirement.get("Tag", kTagWithPrefix).toString());
        }
        const bool useCase = element->IdentifyClass() == mc::ItemKind::UML_USECASE;
        if (useCase)
            relinkDocument(requirement, element);
        const QString name = requirement.get("Name").toString();
        const QString text = requirement.get("Text").toString();
        // Case is ignored: "Pay bill" against "PAY BILL" is no difference and goes straight on to
        // the diagram. A difference in either the name or the text is enough to enter the branch.
        if (element->Name().toLower() != name.toLower() || element->Documentation().toLower() != text.toLower()) {
            // Elements other than use cases are left to SynchAssociation. A use case goes to the
            // conflict handling, unless the requirement's text holds data that is not text; then
            // the user is only told and both sides keep their wording.
            if (!useCase) {
                if (m_context.g_oAddinMenuController)
                    m_context.g_oAddinMenuController->SynchAssociation();
            } else if (requirement.get("TextContainsNonTextData").toBool()) {
                modAddinController::ShowMessage(m_context.text(kNonTextDataText) + kLineBreak +
                                                    m_context.text(kNonTextDataHint),
                                                modAddinController::kExclamation, m_context.text(kDisplayTitle));
            } else {
                ProcessUseCaseNameConflict(requirement, element,
                                           formparts::uncOf(requirement.object("Project").get("VLSFilepath").toString()),
                                           true, changedName, changedText);
            }
        }
        return showOnDiagram(model, element, requirement.get("Tag", kTagForMessages).toString());
    } catch (const com::Error&) {
        return false;
    }
}

// Shows the element with as little asking as possible. With no diagram it is only selected, with
// one it is also scrolled to, and from two on the user picks. False means the diagrams could not
// be had, the user backed out, or the pick matched none.
bool AddinEventController::showOnDiagram(const mc::Ptr<mc::IMorvaneModel>& model, mc::Ptr<mc::IMorvaneItem> element,
                                         const QString& requirementTag) {
    const std::optional<MorvaneMediator::Diagrams> found = m_context.g_oMorvaneMediator->getClassDiagrams(model, element);
    if (!found)
        return false;
    const MorvaneMediator::Diagrams& diagrams = *found;
    if (diagrams.size() < 2) {
        model->SelectItem(element);
        if (!diagrams.isEmpty())
            diagrams.front()->ScrollToItem(element);
        return true;
    }
    modelling::SelectUCDiagForm form(m_context.utilities);
    // Each node carries the diagram's unique id as its tag next to the visible name. The choice is
    // matched by id below, so two diagrams of the same name are kept apart.
    for (const mc::Ptr<mc::IMorvaneDiagram>& diagram : diagrams)
        form.UCDiagTV()
            .addNode(QString(), ui::TreeView::Relationship::Last, QString(), diagram->Name())
            .setTag(diagram->GetUniqueID());
    form.ReqNameText().setText(requirementTag);
    // Has to come before showModal, which does not return until the form is closed.
    modAddinController::SetWindowOnTop(form.hwnd());
    form.showModal();
    const QString chosen = form.selectedKey();
    // A form closed without OK, or with no diagram chosen, leaves the model's selection as it was.
    if (!form.OKBtnPressed || chosen.isEmpty())
        return false;
    for (const mc::Ptr<mc::IMorvaneDiagram>& diagram : diagrams) {
        if (diagram->GetUniqueID().compare(chosen, Qt::CaseInsensitive) == 0) {
            model->SelectItem(element);
            diagram->ScrollToItem(element);
            return true;
        }
    }
    return false;
}

}  // namespace morvaneaddin
