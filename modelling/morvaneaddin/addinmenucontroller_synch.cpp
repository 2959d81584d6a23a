// AddinMenuController: design elements and their requirements kept in step, one or all of a model.
#include "addinmenucontroller.h"

#include "addincontext.h"
#include "addineventcontroller.h"
#include "addinmenucontroller_links_p.h"
#include "modaddincontroller.h"
#include "morvanemediator.h"
#include "veltramediator.h"
#include "veltramediator_p.h"

#include "com/enumerator.h"
#include "com/error.h"

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;
using namespace menulinks;
using namespace lookup;
using modAddinController::ShowMessage;

namespace {

constexpr qint32 kSynchTitle = 461;
constexpr qint32 kGoneText = 1162;
constexpr qint32 kGoneTitle = 1123;
constexpr qint32 kNoWriteRightText = 834;
constexpr qint32 kSummaryText = 1163;
constexpr qint32 kSummaryTitle = 1164;
constexpr qint32 kBadProjectsText = 1165;
const QString kTwoSpaces = QStringLiteral("  ");

// Defined by exclusion: use cases, models and packages are out, and each other kind passes,
// including kinds added later.
bool isDesignElement(mc::ItemKind kind) {
    return kind != mc::ItemKind::UML_USECASE && kind != mc::ItemKind::UML_MODEL && kind != mc::ItemKind::UML_PACKAGE;
}

// The requirement takes the element's name and documentation, saved and read again.
void writeFromElement(AddinContext& context, const com::LateBound& requirement, const Item& element) {
    // Does not check rights itself; both callers ask mayWrite first. Save comes after both
    // assignments so that name and text are stored together, and the refresh comes last to read
    // back the saved state.
    requirement.let("Name", element->Name());
    requirement.let("Text", element->Documentation());
    requirement.call("Save");
    context.g_oVeltraMediator->RefreshReq(requirement);
}

// The element's shown tag follows the requirement's, when it shows one.
void updateShownTag(AddinContext& context, const com::LateBound& requirement, const Item& element) {
    // An element whose tag is empty keeps it empty; the tag is refreshed, not introduced.
    if (!property(context, element, mc::REQUIREMENT).trimmed().isEmpty())
        setProperty(context, element, mc::REQUIREMENT, requirement.get("Tag", kTagWithPrefix).toString());
}

// One design element of the whole model's pass: its requirement in the projects the model names.
void updateTraceability(AddinContext& context, AddinMenuController& menu, const Item& element,
                        AddinEventController::Projects& projects) {
    // Works like SynchElement but without messages, since it runs for each element of a model. It
    // takes projects from the collection filled beforehand and opens none itself.
    const QString guid = property(context, element, mc::VELTRAREQUIREMENTID);
    const QString projectGuid = property(context, element, mc::VELTRAPROJECTGUID);
    // Both GUIDs are needed: one finds the project, the other the requirement in it. An element
    // lacking either has no association to update.
    if (guid.trimmed().isEmpty() || projectGuid.trimmed().isEmpty())
        return;
    com::LateBound project;
    try {
        project = projects.Item(projectGuid);
    } catch (const com::Error&) {
        return;  // a project neither the model nor its packages name
    }
    if (!project)
        return;
    const com::LateBound requirement = requirementByGuid(project, guid, kAllAttributes);
    if (!requirement) {
        // The requirement no longer exists, so the element's mapping to it is removed without a
        // word to the user.
        context.g_oMorvaneMediator->clearElementMapping(element, false);
        return;
    }
    // Refreshed before the rights and the link are read, as both tests depend on its present
    // state.
    requirement.call("Refresh", kRefreshAll);
    if (!mayWrite(context, project, requirement))
        return;
    // A requirement links back to one element. If A and B both store requirement R and R names A,
    // then A's text is written to R, while B loses its reference and gets a new requirement.
    if (linkedItemId(requirement) == element->GetUniqueID()) {
        writeFromElement(context, requirement, element);
        updateShownTag(context, requirement, element);
    } else {
        // Tag and GUID are emptied before the new requirement is made, so the element does not
        // enter that step still naming the other element's requirement.
        setProperty(context, element, mc::REQUIREMENT, QString());
        setProperty(context, element, mc::VELTRAREQUIREMENTID, QString());
        menu.NewElementRequirement(element, true);
    }
}

}  // namespace

// Writes one element's name and documentation to its requirement. The requirement is returned only
// if it was written; missing data, a lost requirement, lack of rights, a foreign link and errors
// all give an empty object. bSilent suppresses just the message about a lost requirement.
com::LateBound AddinMenuController::SynchElement(const Item& oElement, bool bFromReqOpen,
                                                 const com::LateBound& oGivenProject, bool bSilent) {
    if (!m_context.g_oMorvaneMediator || !oElement)
        return {};
    try {
        const QString guid = property(m_context, oElement, mc::VELTRAREQUIREMENTID);
        QString path = property(m_context, oElement, mc::VeltraProjectPath);
        const QString projectGuid = property(m_context, oElement, mc::VELTRAPROJECTGUID);
        // Unlike the pass over the whole model, this needs the path, because the project may have
        // to be opened from it.
        if (guid.trimmed().isEmpty() || path.isEmpty())
            return {};
        const com::LateBound oProject = projectOrFound(m_context, path, projectGuid, oGivenProject, kSynchTitle);
        if (!oProject)
            return {};
        const com::LateBound requirement = requirementByGuid(oProject, guid, kAllAttributes);
        if (!requirement) {
            m_context.g_oMorvaneMediator->clearElementMapping(oElement, false);
            if (!bSilent)
                ShowMessage(m_context.text(kGoneText), modAddinController::kOkOnly, m_context.text(kGoneTitle));
            return {};
        }
        // Without the right to write, the call ends with a message, unless bFromReqOpen is set.
        // Then it goes on: the writing below is skipped, the shown tag is still updated and the
        // result is empty.
        if (!mayWrite(m_context, oProject, requirement) && !bFromReqOpen) {
            ShowMessage(m_context.text(kNoWriteRightText, requirement.get("Tag", kTagForMessages).toString()) +
                            kTwoSpaces + m_context.text(kNoRightText),
                        modAddinController::kExclamation, m_context.text(kSynchTitle));
            return {};
        }
        if (linkedItemId(requirement) != oElement->GetUniqueID()) {
            // Linked back to another element: this one gets a requirement of its own.
            setProperty(m_context, oElement, mc::REQUIREMENT, QString());
            setProperty(m_context, oElement, mc::VELTRAREQUIREMENTID, QString());
            NewElementRequirement({}, true);
            return {};
        }
        com::LateBound result;
        // Asked again because bFromReqOpen lets a requirement without write access come this far.
        if (mayWrite(m_context, oProject, requirement)) {
            writeFromElement(m_context, requirement, oElement);
            result = requirement;
        }
        updateShownTag(m_context, requirement, oElement);
        return result;
    } catch (const com::Error&) {
        return {};
    }
}

// Synchronises the selected element. kTrue means its requirement was really written; an unsuitable
// selection, a refusal and an error all give kFalse.
int16_t AddinMenuController::SynchAssociation() {
    if (!m_context.g_oMorvaneMediator)
        return kFalse;
    try {
        MorvaneMediator& model = *m_context.g_oMorvaneMediator;
        mc::Ptr<mc::IMorvaneApplication> application;
        if (!model.getMorvaneApplication(application) || !application)
            return kFalse;
        const mc::Ptr<mc::IMorvaneModel> current = application->CurrentModel();
        // The selection is checked before GetSelectedItem is asked for, so only a design element
        // reaches SynchElement.
        if (!current || !model.IsDesignElementSelected())
            return kFalse;
        return SynchElement(current->GetSelectedItem(), false, {}, false) ? kTrue : kFalse;
    } catch (const com::Error&) {
        return kFalse;
    }
}

// Updates each design element of the current model and ends with one summary. The result is kFalse
// even on success, so it says nothing about the outcome.
int16_t AddinMenuController::UpdateAllTraceability() {
    if (!m_context.g_oMorvaneMediator)
        return kFalse;
    try {
        AddinEventController::Projects projects;
        QString badPaths;
        MorvaneMediator& model = *m_context.g_oMorvaneMediator;
        mc::Ptr<mc::IMorvaneApplication> application;
        model.getMorvaneApplication(application);
        const mc::Ptr<mc::IMorvaneModel> current = application ? application->CurrentModel() : nullptr;
        if (current) {
            // Has to run before the walk: it fills the projects that updateTraceability looks up
            // by GUID and gathers the paths reported at the end.
            m_context.g_oAddinEventController->CheckValidVeltraProjects(current, projects, badPaths);
            const mc::Ptr<mc::IMorvaneItemCollection> items = current->GetAllItems();
            // Visited through the collection's enumerator: a model may hold more elements than a
            // 16-bit position reaches.
            const com::Ptr<com::EnumVariant> elements =
                items ? items->NewEnum().query<com::EnumVariant>() : com::Ptr<com::EnumVariant>();
            std::vector<com::Variant> next;
            // Fetches one element per call and stops as soon as fewer come back. Without a
            // collection the enumerator is empty and the loop does not start.
            while (elements && elements->next(1, next) == 1) {
                const Item element = next.back().toObject().query<mc::IMorvaneItem>();
                next.clear();
                // An entry that is not a model item gives an empty pointer and is passed over, as
                // are use cases, models and packages.
                if (element && isDesignElement(element->IdentifyClass()))
                    updateTraceability(m_context, *this, element, projects);
            }
        }
        // With no bad paths the summary text stands alone; otherwise the note on bad projects and
        // the paths follow it. It is shown even if there was no current model.
        const QString summary = badPaths.trimmed().isEmpty()
                                    ? m_context.text(kSummaryText)
                                    : m_context.text(kSummaryText) + m_context.text(kBadProjectsText) + badPaths;
        ShowMessage(summary, modAddinController::kExclamation, m_context.text(kSummaryTitle));
        return kFalse;
    } catch (const com::Error& error) {
        // A model too large to walk is told before anything was updated.
        if (error.number() == com::kErrOverflow)
            ShowMessage(error.description(), modAddinController::kExclamation, m_context.text(kSummaryTitle));
        return kFalse;
    }
}

}  // namespace morvaneaddin
