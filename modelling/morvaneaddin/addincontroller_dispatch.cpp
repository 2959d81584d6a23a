// The menu command dispatcher: one row a command, saying what must be selected for it and
// whether it runs on a model that cannot be modified.
#include "addincontroller.h"

#include "addincontext.h"
#include "addineventcontroller.h"
#include "addinmenucontroller.h"
#include "modaddincontroller.h"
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

struct MenuCommand {
    Target target;
    // Runs also on a model that cannot be modified (for any selected element of its target).
    bool onReadOnlyModel;
    int16_t (*run)(AddinMenuController& menu, const Application& app, const Item& element);
};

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

const MenuCommand kNoCommand{Target::None, false, nullptr};

const MenuCommand& commandOf(int32_t eMenu) {
    return eMenu >= mc::GOTO_VELTRA && eMenu <= mc::UPDATE_ALL_NONUC ? kCommands[size_t(eMenu - 1)] : kNoCommand;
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
    if (m_bBusy) {
        showBusy();
        return kNoCommand;
    }
    int16_t result = kNoCommand;
    try {
        const Application app = application();
        if (app && app->CurrentModel()) {
            m_bBusy = true;
            disableShell();
            result = dispatch(eMenu, app);
        }
    } catch (const com::Error&) {
        // The status reached stands.
    }
    endCommand();
    return result;
}

int16_t AddinController::dispatch(int32_t eMenu, const Application& app) {
    MorvaneMediator& mediator = *m_context.g_oMorvaneMediator;
    const MenuCommand& command = commandOf(eMenu);
    const auto run = [&](Target target, const Item& element) {
        return command.target == target && command.run ? command.run(menu(), app, element) : kNoCommand;
    };
    if (!app->CurrentModel()->IsModfiable()) {
        if (!command.onReadOnlyModel) {
            ShowMessage(m_context.text(kTextModelLocked), kOkOnly, m_context.text(kTextModelLockedTitle));
            return kNoCommand;
        }
        // The element's own modifiability is not asked here.
        if (command.target == Target::UseCase) {
            if (const Item useCase = mediator.getSelectedMorvaneUseCase())
                return run(Target::UseCase, useCase);
        } else if (const Item element = mediator.getSelectedElement()) {
            return run(Target::DesignElement, element);
        }
        return kNoCommand;
    }
    if (command.target == Target::Any)
        return command.run(menu(), app, {});
    const auto modifiable = [&](const Item& element, qint32 text, qint32 title) {
        if (element && element->IsModfiable())
            return true;
        ShowMessage(m_context.text(text), kOkOnly, title ? m_context.text(title) : QString());
        return false;
    };
    if (mediator.IsUseCaseSelected()) {
        const Item useCase = mediator.getSelectedMorvaneUseCase();
        return modifiable(useCase, kTextElementLocked, kTextElementLockedTitle) ? run(Target::UseCase, useCase)
                                                                                : kNoCommand;
    }
    if (mediator.IsDesignElementSelected()) {
        const Item element = mediator.getSelectedElement();
        return modifiable(element, kTextElementLocked, kTextElementLockedTitle) ? run(Target::DesignElement, element)
                                                                                : kNoCommand;
    }
    if (mediator.IsPackageSelected()) {
        const Item package = mediator.getSelectedElement();
        return modifiable(package, kTextPackageLocked, kTextPackageLockedTitle) ? run(Target::Package, package)
                                                                                : kNoCommand;
    }
    ShowMessage(m_context.text(kTextNothingSelected), kOkOnly, QString());
    return kNothingSelected;
}

void AddinController::endCommand() {
    if (m_context.g_oAddinEventController)
        m_context.g_oAddinEventController->m_bDontProcessPropsModElement = false;
    refreshDesktop();
    m_bBusy = false;
    enableShell();
    runWaiting();
}

}  // namespace morvaneaddin
