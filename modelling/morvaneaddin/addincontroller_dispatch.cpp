// The menu command dispatcher: one row a command, saying what must be selected for it and
// whether it runs on a model that cannot be modified.
#include "addincontroller.h"

#include "addincontext.h"
#include "addineventcontroller.h"
#include "addinmenucontroller.h"
#include "modaddincontroller.h"
#include "menuroute.h"
#include "morvanemediator.h"

#include <array>

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;
using modAddinController::kOkOnly;
using modAddinController::ShowMessage;

namespace {

using Application = AddinController::Application;
using Item = AddinController::Item;

// What a command needs selected: anything (it runs at once), a use case, a design element, a
// package; None: no command.
enum class Target { Any, UseCase, DesignElement, Package, None };

// The routing reads only target and onReadOnlyModel; run is called by dispatch once the route
// allows it. A row with target None can leave run null, because None matches no selected kind and
// its false onReadOnlyModel turns it away earlier on a model that cannot be modified.
struct MenuCommand {
    Target target;
    // Runs also on a model that cannot be modified (for any selected element of its target).
    bool onReadOnlyModel;
    int16_t (*run)(AddinMenuController& menu, const Application& app, const Item& element);
};

// A row is found by its position, the command's value minus one, so the rows must stay in the
// order of the menu's values. A row too many does not compile, but a missing one leaves a zeroed
// entry at the end, which reads as Target::Any with a null run.
constexpr std::array<MenuCommand, mc::UPDATE_ALL_NONUC> kCommands{{
    // GOTO_VELTRA
    {Target::Any, false, [](AddinMenuController& menu, const Application&, const Item&) { return menu.OpenVeltra(); }},
    // MODEL_ASSOCIATE
    {Target::Any, false,
     [](AddinMenuController& menu, const Application&, const Item&) { return menu.AssociateProject(true, false); }},
    // MODEL_DISASSOCIATE
    {Target::Any, false,
     [](AddinMenuController& menu, const Application&, const Item&) { return menu.DisassociateProject(); }},
    // PACKAGE_ASSOCIATE
    {Target::Package, false,
     [](AddinMenuController& menu, const Application&, const Item&) { return menu.AssociateProject(false, true); }},
    // PACKAGE_DISASSOCIATE
    {Target::Package, false,
     [](AddinMenuController& menu, const Application&, const Item&) { return menu.DisassociatePackage(); }},
    // UC_NEW_DOC
    {Target::UseCase, false, [](AddinMenuController& menu, const Application&, const Item&) { return menu.NewDocument(); }},
    // UC_OPEN_REQ
    {Target::UseCase, true,
     [](AddinMenuController& menu, const Application&, const Item&) { return menu.OpenRequirement(); }},
    // UC_OPEN_DOC
    {Target::UseCase, true,
     [](AddinMenuController& menu, const Application& app, const Item& useCase) {
         return menu.ProcessOpenDocument(app, useCase);
     }},
    // UC_ASSOCIATE_REQ
    {Target::UseCase, false,
     [](AddinMenuController& menu, const Application&, const Item&) { return menu.AssociateRequirement(); }},
    // UC_ASSOCIATE_DOC
    {Target::None, false, nullptr},
    // UC_DISASSOCIATE_REQ
    {Target::UseCase, false,
     [](AddinMenuController& menu, const Application&, const Item&) { return menu.DisassociateReq({}, false); }},
    // UC_DISASSOCIATE_DOC
    {Target::None, false, nullptr},
    // NONUC_NEW_REQ
    {Target::DesignElement, false,
     [](AddinMenuController& menu, const Application&, const Item&) { return menu.NewRequirement(false, {}); }},
    // NONUC_OPEN_REQ
    {Target::DesignElement, true,
     [](AddinMenuController& menu, const Application&, const Item&) { return menu.OpenRequirement(); }},
    // NONUC_DISASSOCIATE_REQ
    {Target::DesignElement, false,
     [](AddinMenuController& menu, const Application&, const Item&) { return menu.DisassociateReq({}, false); }},
    // NONUC_UPDATE_REQ
    {Target::DesignElement, true,
     [](AddinMenuController& menu, const Application&, const Item&) { return menu.SynchAssociation(); }},
    // UPDATE_ALL_NONUC
    {Target::Any, false,
     [](AddinMenuController& menu, const Application&, const Item&) { return menu.UpdateAllTraceability(); }},
}};

const MenuCommand kUnknownCommand{Target::None, false, nullptr};

// Both bounds are tested before the cast, since 0 would turn into a huge index. Value 1 gives
// kCommands[0], 17 gives kCommands[16], and 18 gives kUnknownCommand.
const MenuCommand& commandOf(int32_t eMenu) {
    return eMenu >= mc::GOTO_VELTRA && eMenu <= mc::UPDATE_ALL_NONUC ? kCommands[size_t(eMenu - 1)] : kUnknownCommand;
}

// Texts of the dispatcher's messages.
constexpr qint32 kTextElementLocked = 1141;
constexpr qint32 kTextElementLockedTitle = 1142;
constexpr qint32 kTextPackageLocked = 1143;
constexpr qint32 kTextPackageLockedTitle = 255;
constexpr qint32 kTextNothingSelected = 305;
constexpr qint32 kTextModelLocked = 1140;
constexpr qint32 kTextModelLockedTitle = 1166;

}  // namespace

int16_t AddinController::OnSelectedMenuItem(int32_t eMenu) {
    // This must return before endCommand is reached: endCommand would clear the busy mark and end
    // the bracket of the command that is still running.
    if (m_bBusy) {
        showBusy();
        return kNoCommand;
    }
    int16_t result = kNoCommand;
    try {
        const Application app = application();
        if (app && app->CurrentModel()) {
            // The mark is set before dispatch because a message shown by the command lets further
            // calls arrive on this thread, and they must find the controller busy.
            m_bBusy = true;
            disableShell();
            result = dispatch(eMenu, app);
        }
    } catch (const com::Error&) {
        // The status reached stands.
    }
    // Reached after success, after a com::Error and when there was no application or current
    // model. An error inside the command leaves result at 2, since the assignment did not happen.
    endCommand();
    return result;
}

// Decides from its arguments alone, without mediator or application, so every combination can be
// tried as a table. The order of the tests sets which answer wins: the model's lock, then commands
// that need no selection, then the element's lock, then the match of kind and command.
MenuRoute routeMenuCommand(int32_t eMenu, bool modelModifiable, Selected selected, bool elementModifiable) {
    const MenuCommand& command = commandOf(eMenu);
    const MenuRoute run{true, 0, 0, AddinController::kNoCommand};
    const MenuRoute none;
    if (!modelModifiable) {
        // Comes before the command's target is looked at, so even an unknown value such as 18
        // answers 1140 here rather than nothing.
        if (!command.onReadOnlyModel)
            return {false, kTextModelLocked, kTextModelLockedTitle, AddinController::kNoCommand};
        // Only the use-case commands insist on their kind here. The others with onReadOnlyModel,
        // such as NONUC_OPEN_REQ, run for whatever is selected.
        if (command.target == Target::UseCase)
            return selected == Selected::UseCase ? run : none;
        return selected != Selected::Nothing ? run : none;
    }
    if (command.target == Target::Any)
        return run;
    // The lock is tested before the kind: a locked use case with NONUC_NEW_REQ shows 1141, while a
    // modifiable one is passed over silently with status 2.
    const auto ofKind = [&](Target target, qint32 lockedText, qint32 lockedTitle) {
        if (!elementModifiable)
            return MenuRoute{false, lockedText, lockedTitle, AddinController::kNoCommand};
        return command.target == target ? run : none;
    };
    switch (selected) {
    case Selected::UseCase:
        return ofKind(Target::UseCase, kTextElementLocked, kTextElementLockedTitle);
    case Selected::DesignElement:
        return ofKind(Target::DesignElement, kTextElementLocked, kTextElementLockedTitle);
    case Selected::Package:
        return ofKind(Target::Package, kTextPackageLocked, kTextPackageLockedTitle);
    case Selected::Model:
    case Selected::Nothing:
        break;
    }
    return {false, kTextNothingSelected, 0, AddinController::kNothingSelected};
}

// Relies on OnSelectedMenuItem having found an application with a current model; neither that
// model nor the mediator is tested again here.
int16_t AddinController::dispatch(int32_t eMenu, const Application& app) {
    MorvaneMediator& mediator = *m_context.g_oMorvaneMediator;
    const MenuCommand& command = commandOf(eMenu);
    const bool modelModifiable = app->CurrentModel()->IsModfiable();
    // The selection is read as far as the decision needs it.
    Selected selected = Selected::Nothing;
    // Stays empty for the commands that run without a selection, so their run functions must not
    // use it.
    Item element;
    bool elementModifiable = true;
    if (modelModifiable) {
        if (command.target != Target::Any) {
            // The first question answered yes decides the kind, so the order use case, design
            // element, package matters if an element could count as more than one.
            if (mediator.IsUseCaseSelected()) {
                selected = Selected::UseCase;
                element = mediator.getSelectedMorvaneUseCase();
            } else if (mediator.IsDesignElementSelected()) {
                selected = Selected::DesignElement;
                element = mediator.getSelectedElement();
            } else if (mediator.IsPackageSelected()) {
                selected = Selected::Package;
                element = mediator.getSelectedElement();
            }
            // A kind reported without an element behind it counts as locked, which gives the lock
            // message instead of running a command on nothing.
            if (selected != Selected::Nothing)
                elementModifiable = element && element->IsModfiable();
        }
    } else if (command.onReadOnlyModel) {
        // The element's own modifiability is not asked here.
        element = command.target == Target::UseCase ? mediator.getSelectedMorvaneUseCase() : mediator.getSelectedElement();
        // DesignElement here only means that something is selected; for these commands the routing
        // tells it apart from Nothing and no further.
        if (element)
            selected = command.target == Target::UseCase ? Selected::UseCase : Selected::DesignElement;
    }
    const MenuRoute route = routeMenuCommand(eMenu, modelModifiable, selected, elementModifiable);
    if (route.run)
        return command.run(menu(), app, element);
    // A route without text is a silent refusal. Title 0 means that the box gets an empty title, as
    // with message 305.
    if (route.text)
        ShowMessage(m_context.text(route.text), kOkOnly, route.title ? m_context.text(route.title) : QString());
    return route.status;
}

// The order matters. The event controller hears of the end first, if there is one, and the desktop
// is refreshed while commands are still refused. The mark is cleared before runWaiting, because
// the saves kept there wait for exactly that.
void AddinController::endCommand() {
    if (m_context.g_oAddinEventController)
        m_context.g_oAddinEventController->commandEnded();
    refreshDesktop();
    m_bBusy = false;
    enableShell();
    runWaiting();
}

}  // namespace morvaneaddin
