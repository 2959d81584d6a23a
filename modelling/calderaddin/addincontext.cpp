/*
 * Builds, hands out and tears down the objects one loaded add-in shares. Activation may run again:
 * what exists is kept, what is missing is made, and the application is handed over anew. Dialogs
 * wait for their first use. Teardown empties the same slots, so a later activation starts from
 * fresh objects, but the texts must then be bound again through loadResources.
 */
#include "addincontext.h"

#include "modelling/shared/addinresources.h"

#include "addineventcontroller.h"
#include "addinmenucontroller.h"
#include "addinprojectmanager.h"
#include "caldermediator.h"
#include "frmnewucbyreq.h"
#include "frmnewusecase.h"
#include "frmusecaseasso.h"
#include "frmusecaselist.h"
#include "veltramediator.h"

namespace calderaddin {

AddinContext::AddinContext() : utilities(modelling::addinUtilitySettings(QStringLiteral("VlCalderAddin"))) {}

// Defined here because the header only declares the classes its unique_ptr members own, and
// deleting them needs the complete types included above.
AddinContext::~AddinContext() = default;

void AddinContext::loadResources(const QString& folder) {
    modelling::bindAddinTexts(utilities.texts(), folder, QLatin1String(kResourceSet), QLatin1String(kResourceLibrary));
}

void AddinContext::activate(const CalderObject& application) {
    if (!calderMediator) {
        calderMediator = std::make_unique<CalderMediator>(*this);
        calderMediator->setCalderApplication(application);
        calderMediator->init();
    }
    if (!veltraMediator)
        veltraMediator = std::make_unique<VeltraMediator>(*this);
    if (!projectManager)
        projectManager = std::make_unique<AddinProjectManager>();
    // Without an application the mediators and the project manager exist, but no controllers are
    // made, and an existing model mediator keeps the application it had.
    if (application.isNothing())
        return;
    if (!menuController)
        menuController = std::make_unique<AddinMenuController>(*this);
    if (!eventController)
        eventController = std::make_unique<AddinEventController>(*this);
    calderMediator->setCalderApplication(application);
    calderMediator->init();
}

namespace {

template <class T>
T& made(std::unique_ptr<T>& form, AddinContext& context) {
    if (!form)
        form = std::make_unique<T>(context);
    return *form;
}

}  // namespace

frmUseCaseList& AddinContext::useCaseListForm() { return made(m_useCaseList, *this); }
frmUseCaseAsso& AddinContext::useCaseAssoForm() { return made(m_useCaseAsso, *this); }
frmNewUseCase& AddinContext::newUseCaseForm() { return made(m_newUseCase, *this); }
frmNewUCByReq& AddinContext::newUCByReqForm() { return made(m_newUCByReq, *this); }

void AddinContext::deactivate() {
    // The dialogs and controllers were built with a reference to this context, so they go before
    // the mediators they can reach through it.
    m_newUCByReq.reset();
    m_newUseCase.reset();
    m_useCaseAsso.reset();
    m_useCaseList.reset();
    eventController.reset();
    menuController.reset();
    calderMediator.reset();
    veltraMediator.reset();
    projectManager.reset();
    g_oCallback = {};
    g_colExpandedPaths.clear();
    utilities.texts().release();
}

QString AddinContext::text(qint32 id) const {
    return modelling::addinText(utilities.texts(), id);
}

}  // namespace calderaddin
