// AddinEventController: the desktop application's request to associate a requirement with a use
// case of its model: the model found or opened, the questions, then the association window.
#include "addineventcontroller.h"
#include "addineventcontroller_p.h"

#include "addincontext.h"
#include "frmusecaselist.h"
#include "modaddincontroller.h"
#include "morvanemediator.h"
#include "repositoryassociation.h"
#include "veltramediator.h"

#include "com/error.h"
#include "ui/commandbutton.h"
#include "ui/frame.h"
#include "ui/windowfunctions.h"

namespace morvaneaddin {

using namespace events;

namespace {

constexpr qint32 kNoUseCaseText = 720;
constexpr qint32 kNoUseCaseQuestion = 677;
constexpr qint32 kNoUseCaseTitle = 930;
constexpr qint32 kLinkedUseCaseText = 700;
constexpr qint32 kLinkedUseCaseQuestion = 710;
constexpr qint32 kLinkedUseCaseTitle = 715;
constexpr qint32 kWindowCaption = 920;
constexpr qint32 kAssociateCaption = 171;
constexpr qint32 kTreeCaption = 901;

}  // namespace

// Only an explicit yes gives true; every other answer counts as a refusal. The prompt arrives as
// finished text, the title as a text id resolved here.
bool AddinEventController::askYesNo(const QString& prompt, qint32 titleId) {
    return modAddinController::ShowMessage(prompt, modAddinController::kYesNoQuestion, m_context.text(titleId)) ==
           modAddinController::kAnswerYes;
}

mc::Ptr<mc::IMorvaneModel> AddinEventController::modelOfPath(const QString& modelPath) {
    MorvaneMediator& mediator = *m_context.g_oMorvaneMediator;
    mc::Ptr<mc::IMorvaneModel> current;
    mediator.getMorvaneModel(current);
    // Only the comparison is guarded: if the current model cannot give its file name, the path is
    // opened instead. An error from openModel itself goes on to the caller.
    try {
        // The current model serves when its own file is the one the back link names.
        if (current && samePath(current->getFileName(), modelPath))
            return current;
    } catch (const com::Error&) {
        // Opened afresh below.
    }
    return mediator.openModel(modelPath);
}

bool AddinEventController::ProcessUseCaseFromReq(const com::LateBound& requirement, bool& launchedMorvane) {
    // Both mediators are dereferenced below without further tests, so this check has to come
    // first.
    if (!requirement || !m_context.g_oMorvaneMediator || !m_context.g_oVeltraMediator)
        return false;
    try {
        MorvaneMediator& mediator = *m_context.g_oMorvaneMediator;
        const QString guid = requirement.get("GUID").toString();
        if (!launchedMorvane)
            ui::winapi::EnumWindows([this](qint32 window) { return modAddinController::ShowMorvaneWindowProc(m_context, window); });
        const QString modelPath = m_context.g_oVeltraMediator->ModelNameFromReq(requirement);
        // An empty path means the requirement names no model. The search and both questions are
        // then skipped and the window opens directly.
        if (!modelPath.isEmpty()) {
            const mc::Ptr<mc::IMorvaneModel> model = modelOfPath(modelPath);
            if (!model)
                return false;
            mc::Ptr<mc::IMorvaneItem> carrier;
            const mc::Ptr<mc::IMorvaneItemCollection> useCases = model->GetAllUseCases();
            const int32_t count = useCases->count();
            // The search ends at the first match: with five use cases and a match at position 2,
            // positions 3 to 5 are not read.
            for (int32_t position = 1; position <= count && !carrier; ++position) {
                const mc::Ptr<mc::IMorvaneItem> useCase = useCases->GetAt(static_cast<int16_t>(position));
                // Declared inside the loop so that a value read from one use case cannot be
                // mistaken for the next one's.
                QString carried;
                mediator.getElementPropValue(useCase, mc::VELTRAREQUIREMENTID, carried);
                // GUID text may differ in letter case between the two applications, so "{AB}" has
                // to match "{ab}".
                if (carried.compare(guid, Qt::CaseInsensitive) == 0)
                    carrier = useCase;
            }
            // The requirement names this model, yet none of its use cases carries the GUID. The
            // user decides whether to go on, and a refusal ends the request before the window is
            // built.
            if (!carrier) {
                if (!askYesNo(m_context.text(kNoUseCaseText, modelPath) + kLineBreak + m_context.text(kNoUseCaseQuestion),
                              kNoUseCaseTitle))
                    return false;
            } else {
                if (!askYesNo(m_context.text(kLinkedUseCaseText, carrier->Name()) + kLineBreak +
                                  m_context.text(kLinkedUseCaseQuestion),
                              kLinkedUseCaseTitle))
                    return false;
                // Reached only after a yes. The GUID and the requirement text are emptied
                // together, so the use case does not keep showing a requirement it no longer
                // points to.
                mediator.setElementPropValue(carrier, QString::number(mc::VELTRAREQUIREMENTID), QString());
                mediator.setElementPropValue(carrier, QString::number(mc::REQUIREMENT), QString());
            }
        }
        // Declared before the window that receives it. Locals are destroyed in reverse order, so
        // the association outlives the window.
        RepositoryAssociation association(m_context);
        frmUseCaseList window(m_context, association);
        // The requirement and the empty document are set before load(), so they are in place while
        // it runs.
        window.m_oRequirement = requirement;
        window.m_oDocument = {};
        window.load();
        // Set after load(), so these captions replace any that loading put there.
        window.setCaption(m_context.text(kWindowCaption));
        window.cmdAssociate().setCaption(m_context.text(kAssociateCaption));
        window.Frame2().setCaption(m_context.text(kTreeCaption));
        window.m_bLaunchedMorvane = launchedMorvane;
        // Has its own handler because the outer one would leave the method, and the window would
        // then not be shown.
        try {
            window.LoadMorvaneModelName();
        } catch (const com::Error&) {
            // The window shows what it could load.
        }
        // Comes after the loading steps, so the button starts disabled whatever they did to it.
        window.cmdApply().setEnabled(false);
        modAddinController::SetWindowOnTop(window.hwnd());
        window.showModal();
        return false;
    } catch (const com::Error&) {
        return false;
    }
}

}  // namespace morvaneaddin
