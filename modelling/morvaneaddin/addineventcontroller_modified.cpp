// AddinEventController: an element's name, documentation and property changes (the add-in's own
// ones absorbed, a user's property change re-linked) and its external documents being opened.
#include "addineventcontroller.h"
#include "addineventcontroller_p.h"

#include "addincontext.h"
#include "addinmenucontroller.h"
#include "modaddincontroller.h"
#include "morvanemediator.h"
#include "veltramediator.h"

#include "modelling/shared/projectdocuments.h"

#include "com/error.h"

namespace morvaneaddin {

using namespace events;

namespace {

constexpr int kYesNo = 4;
constexpr qint32 kNonTextDataTitle = 461;
constexpr qint32 kUpdateOnUndoText = 1136;
constexpr qint32 kUpdateOnUndoTitle = 1137;

// The environment's redraw off for a scope.
class ShellFrozen {
public:
    // A null mediator is allowed and makes the object do nothing, so the caller needs no test of
    // its own.
    explicit ShellFrozen(MorvaneMediator* mediator) : m_mediator(mediator) {
        if (m_mediator)
            m_mediator->DisableShell();
    }
    // Runs on each way out of the scope, exceptions included, so the redraw is not left switched
    // off.
    ~ShellFrozen() {
        if (m_mediator)
            m_mediator->EnableShell();
    }
    // A copy would call EnableShell a second time from its own destructor, turning the redraw on
    // too early.
    ShellFrozen(const ShellFrozen&) = delete;
    ShellFrozen& operator=(const ShellFrozen&) = delete;

private:
    MorvaneMediator* m_mediator;
};

}  // namespace

// Marks the property writes made while this object lives as the add-in's own. Objects may be
// nested: the counter goes 0, 1, 2, and only the step from 0 resets the note that an event was
// seen. A null controller makes it do nothing.
AddinEventController::OwnPropertyWrite::OwnPropertyWrite(AddinEventController* controller) : m_controller(controller) {
    if (!m_controller)
        return;
    if (m_controller->m_ownWritesRunning++ == 0)
        m_controller->m_ownWriteEventSeen = false;
    m_controller->m_bDontProcessPropsModElement = true;
}

AddinEventController::OwnPropertyWrite::~OwnPropertyWrite() {
    // Only the outermost object goes on; an inner one just lowers the counter.
    if (!m_controller || --m_controller->m_ownWritesRunning > 0)
        return;
    // If the event already came during the write, the mark has done its work and is cleared. If
    // none came, the mark stays, and ProcessOnModifiedModElem uses it to absorb one event that
    // arrives late.
    if (m_controller->m_ownWriteEventSeen)
        m_controller->m_bDontProcessPropsModElement = false;
}

// Sorts an element's changes by reason, and only a user's property change reaches the re-link. The
// result is true for a change that is ignored or absorbed and for a re-link that did not end in
// kDone; false means the re-link went through.
bool AddinEventController::ProcessOnModifiedModElem(const mc::Ptr<mc::IMorvaneApplication>& application,
                                                    const mc::Ptr<mc::IMorvaneItem>& element, int32_t reason) {
    if (!application || !element)
        return true;
    switch (reason) {
    case mc::ITEM_NAME:
    case mc::ITEM_UNDONAME:
    case mc::ITEM_REDONAME:
        // Name and documentation events stop here: they are passed to absorb with a counter of
        // their own and are not compared with the requirement.
        absorb(m_iDontProcessNameChanged);
        return true;
    case mc::ITEM_DESCRIPTION:
    case mc::ITEM_UNDODESCRIPTION:
    case mc::ITEM_REDODESCRIPTION:
        absorb(m_iDontProcessTextChanged);
        return true;
    case mc::ITEM_PROPERTIES:
    case mc::ITEM_UNDOPROPERTIES:
    case mc::ITEM_REDOPROPERTIES:
        // While an own write is running, each property event is absorbed, however many one write
        // raises. Noting it here tells the OwnPropertyWrite destructor that no late event has to
        // be waited for.
        if (m_ownWritesRunning > 0) {
            m_ownWriteEventSeen = true;
            m_bDontProcessPropsModElement = false;
            return true;
        }
        // Takes one late event of an own write that has already ended. The mark is cleared at
        // once, so the next property event counts as the user's.
        if (m_bDontProcessPropsModElement) {
            m_bDontProcessPropsModElement = false;
            return true;
        }
        break;
    default:
        return true;
    }
    // After the switch just the three property reasons are left, so anything other than
    // ITEM_PROPERTIES is an undo or a redo.
    const bool undoRedo = reason != mc::ITEM_PROPERTIES;
    // Lives until the return value has been worked out, so the redraw is off for the whole
    // re-link.
    const ShellFrozen frozen(m_context.g_oMorvaneMediator.get());
    // A failed re-link journals nothing: the links the re-link made are journalled by it.
    return ProcessModifiedElementProps(application, element, reason, undoRedo) != kDone;
}

// Hands the element's present link values to the menu controller, which brings the associations in
// line. An element without a project path has nothing to re-link and counts as done.
int16_t AddinEventController::ProcessModifiedElementProps(const mc::Ptr<mc::IMorvaneApplication>&,
                                                          const mc::Ptr<mc::IMorvaneItem>& element, int32_t reason,
                                                          bool undoRedo) {
    try {
        const ElementLinks links = ElementLinks::of(element);
        if (links.projectPath.isEmpty())
            return kDone;
        QString path = links.projectPath;
        com::LateBound project;
        if (m_context.g_oVeltraMediator)
            m_context.g_oVeltraMediator->GetProject(path, links.projectGuid, project, undoRedo, true, false);
        // Covers a missing mediator too, as project then stays empty.
        if (!project)
            return kProjectNotOpened;
        if (AddinMenuController* menu = m_context.g_oAddinMenuController.get()) {
            // Both calls are made even when an id is empty, so a link that the change took away is
            // passed on as well.
            menu->UndoRedoAssociateReq(element, links.requirementId, reason, undoRedo);
            menu->UndoRedoAssociateDoc(element, links.documentGuid, reason, undoRedo);
        }
        return kDone;
    } catch (const com::Error&) {
        return kFailed;
    }
}

// Brings a changed name or documentation of the element into its requirement. The originals are
// filled once the requirement is found. The new values are set only when they differ and the
// method runs to its end, so the caller must pass them in empty to tell a change from none.
int16_t AddinEventController::ProcessModifiedElementNameText(const mc::Ptr<mc::IMorvaneApplication>&,
                                                             const mc::Ptr<mc::IMorvaneItem>& element,
                                                             QString& sOrigName, QString& sOrigText, QString& sNewName,
                                                             QString& sNewText, bool undoRedo) {
    try {
        const ElementLinks links = ElementLinks::of(element);
        if (links.projectPath.isEmpty() || !m_context.g_oVeltraMediator)
            return kProjectNotOpened;
        VeltraMediator& veltra = *m_context.g_oVeltraMediator;
        QString path = links.projectPath;
        com::LateBound project;
        veltra.GetProject(path, links.projectGuid, project, undoRedo, true, false);
        if (!project)
            return kProjectNotOpened;
        const com::LateBound requirement = modelling::requirementByGuid(project, links.requirementId);
        if (!requirement)
            return kRequirementNotFound;
        // Taken before the Refresh, so the comparison at the end also picks up a change that the
        // refresh brought in, not just the one made here.
        sOrigName = requirement.get("Name").toString();
        sOrigText = requirement.get("Text").toString();
        requirement.call("Refresh", kRefreshAll);
        const QString name = element->Name();
        const QString text = element->Documentation();
        // Letter case is ignored, so an element that differs from the requirement in case alone
        // causes no update and no question.
        if (name.toUpper() == requirement.get("Name").toString().toUpper() &&
            text.toUpper() == requirement.get("Text").toString().toUpper())
            return kDone;
        // A text holding more than plain text is not overwritten with the element's documentation.
        // The name is held back along with it, and the user is told.
        if (requirement.get("TextContainsNonTextData").toBool()) {
            modAddinController::ShowMessage(m_context.text(kNonTextDataText) + kLineBreak +
                                                m_context.text(kNonTextDataHint),
                                            modAddinController::kExclamation, m_context.text(kNonTextDataTitle));
            return kDone;
        }
        bool dontUpdate = false;
        // An undo or redo changes the requirement only if the user agrees; any other answer leaves
        // it alone. A direct edit of a use case goes to the conflict handling, and that of another
        // element is written without asking.
        if (undoRedo) {
            if (modAddinController::ShowMessage(m_context.text(kUpdateOnUndoText), kYesNo,
                                                m_context.text(kUpdateOnUndoTitle)) == modAddinController::kAnswerYes)
                veltra.UpdateReq(requirement, name, text, links.projectPath, links.projectGuid, dontUpdate);
        } else if (element->IdentifyClass() == mc::ItemKind::UML_USECASE) {
            // Needed only as arguments here; the outcome is read back from the requirement below.
            QString chosenName;
            QString chosenText;
            ProcessUseCaseNameConflict(requirement, element, links.projectPath, false, chosenName, chosenText);
        } else {
            veltra.UpdateReq(requirement, name, text, links.projectPath, links.projectGuid, dontUpdate);
        }
        const QString nowName = requirement.get("Name").toString();
        const QString nowText = requirement.get("Text").toString();
        // Exact comparison, unlike the test above: a requirement going from "Pay" to "PAY" is
        // reported as a new name.
        if (nowName != sOrigName)
            sNewName = nowName;
        if (nowText != sOrigText)
            sNewText = nowText;
        return kDone;
    } catch (const com::Error&) {
        return kFailed;
    }
}

// Deals with a document being opened from the model. False is returned for project links, for
// reasons other than opening and on failure. True is returned for an open event even when no
// document is opened here, for example when the parent is not a use case.
bool AddinEventController::ProcessOnModifiedExternalDoc(const mc::Ptr<mc::IMorvaneApplication>& application,
                                                        const mc::Ptr<mc::IMorvaneExternalDocument>& document,
                                                        int32_t reason, const mc::Ptr<mc::IMorvaneItem>&) {
    try {
        if (!application || !document || !m_context.g_oMorvaneMediator)
            return false;
        MorvaneMediator& mediator = *m_context.g_oMorvaneMediator;
        mc::Ptr<mc::IMorvaneModel> model;
        mediator.getMorvaneModel(model);
        if (document->Path().contains(kProjectFileMark, Qt::CaseInsensitive))
            return false;
        if (reason != mc::EXTDOC_OPEN)
            return false;
        mc::Ptr<mc::IMorvaneItem> parent;
        // A parent that cannot be read is treated as no parent. Without this inner catch the outer
        // one would turn the case into false.
        try {
            parent = document->ParentItem();
        } catch (const com::Error&) {
            // No parent.
        }
        if (!parent)
            return true;
        // The parent is looked up again by its id in the model the mediator gave, and what is
        // found there is what the menu controller receives.
        const mc::Ptr<mc::IMorvaneItem> element = mediator.getMorvaneElementByID(parent->GetUniqueID(), model);
        if (element && element->IdentifyClass() == mc::ItemKind::UML_USECASE && m_context.g_oAddinMenuController)
            m_context.g_oAddinMenuController->ProcessOpenDocument(application, element);
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

}  // namespace morvaneaddin
